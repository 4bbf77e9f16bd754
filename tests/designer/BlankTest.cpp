/*
 * Sets up the parameterized blank-builder fixture and its helpers. SetUp registers a wordhost for
 * the dialect chosen by the test parameter and makes the main window. The window helpers each open
 * a new report-parameters window through NewWindow, fill its grid rows with the current folder and
 * table names, and name the blank and "result.doc". WordCall, MoveCursorTo, TypeInWord and
 * SavedBlank reach the word processor through WordObj, and IsWordBasic picks between a flat
 * WordBasic command and a walk down Application members. TearDown releases the insert windows and
 * WordObj, ends the wordhosts and checks the error log, all before the base teardown runs.
 */
#include "BlankTest.h"

#include "Insert.h"
#include "InsertMD.h"
#include "InsertT.h"
#include "StringGrid.h"
#include "TableWriter.h"
#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

void BlankInWord::SetUp()
{
    DesignerTest::SetUp();
    // The two flags are always opposite, so each run registers exactly one of the two dialects,
    // the one that GetParam selects.
    WriteWordRegistry(!WordBasic(), WordBasic());
    MakeMain();
}

void BlankInWord::TearDown()
{
    delete InsertForm;
    delete InsertTForm;
    delete InsertMDForm;
    // The connection is dropped here, before EndWordHosts ends the hosts it points at.
    WordObj = Variant();
    EndWordHosts();
    ExpectNoUnexpectedErrorsLogged();
    DesignerTest::TearDown();
}

QString BlankInWord::Here(const QString &name)
{
    // Resolved against the process's current folder, so the word processor is handed a full path
    // rather than one relative to its own folder.
    return QDir::current().absoluteFilePath(name);
}

TFp &BlankInWord::FormWindow(const QString &blank, const QString &table)
{
    TFp &window = NewWindow();
    // Column 0 is left empty, column 1 takes the folder and column 2 the table, so a form window
    // reads one table of the current folder.
    SetRow(window, 1, {"", QDir::currentPath(), table});
    window.PattNameEdit->setText(blank);
    window.FileOutNameEdit->setText("result.doc");
    return window;
}

TFp &BlankInWord::ColumnarWindow(const QString &blank, const QStringList &tables)
{
    TFp &window = NewWindow();
    // click(), unlike setChecked, also emits clicked, so whatever the window ties to that signal
    // runs as it would for a user's choice.
    window.rbT1->click();
    window.SetTableCount(int(tables.size()));
    // Rows are numbered from 1 and take the list in order, e.g. {"a.dbf", "b.dbf"} gives row 1
    // {"1", folder, "a.dbf", "", "", "", "No"} and row 2 {"2", folder, "b.dbf", ...}; column 6 is
    // the Invert cell.
    for (int r = 1; r <= tables.size(); ++r)
        SetRow(window, r, {QString::number(r), QDir::currentPath(), tables[r - 1], "", "", "", "No"});
    window.PattNameEdit->setText(blank);
    window.FileOutNameEdit->setText("result.doc");
    return window;
}

TFp &BlankInWord::MasterDetailWindow(const QString &blank, const QString &master, const QString &detail)
{
    TFp &window = NewWindow();
    window.rbT2->click();
    SetRow(window, 1, {"", QDir::currentPath(), master});
    SetRow(window, 2, {"", QDir::currentPath(), detail, "", "", "", "No"});
    // Row 4 holds the relation: master field F1, the operator "=", detail field F1.
    SetRow(window, 4, {"", "F1", "=", "F1"});
    window.PattNameEdit->setText(blank);
    window.FileOutNameEdit->setText("result.doc");
    return window;
}

void BlankInWord::BuildBlank()
{
    Main->AdjustofReport1Click();
    // Flushed so the events the click posted are handled before the test looks at the insert
    // windows.
    Flush();
}

Variant BlankInWord::WordCall(const QString &wordBasic, const QString &application, const TCallArgs &args)
{
    const TAutoObjectPtr word = WordObj.ToObject();
    // In WordBasic only `wordBasic` is used and called on the connection itself.
    if (IsWordBasic)
        return word->Call(wordBasic, args);
    TAutoObjectPtr target = word;
    const QStringList path = application.split('.');
    // Every dotted part but the last is fetched as a property of the object before it, and the
    // last is called: "ActiveDocument.SaveAs" gets ActiveDocument, then calls SaveAs on it.
    for (int i = 0; i + 1 < path.size(); ++i)
        target = target->Get(path[i]).ToObject();
    return target->Call(path.back(), args);
}

void BlankInWord::MoveCursorTo(int position)
{
    const TAutoObjectPtr word = WordObj.ToObject();
    if (IsWordBasic) {
        // A negative position goes to the end, any other to the start; e.g. 5 goes to the start
        // and then five characters right, behind "Dear ".
        word->Call(position < 0 ? "EndOfDocument" : "StartOfDocument");
        if (position > 0)
            word->Call("CharRight", TCallArgs({position}));
        return;
    }
    const TAutoObjectPtr selection = word->Get("Selection").ToObject();
    selection->Call(position < 0 ? "EndKey" : "HomeKey", Named({{"Unit", 6}}));
    if (position > 0)
        selection->Call("MoveRight", Named({{"Unit", 1}, {"Count", position}}));
}

void BlankInWord::TypeInWord(const QString &text)
{
    if (IsWordBasic)
        WordCall("Insert", "", TCallArgs({text}));
    else
        WordCall("", "Selection.TypeText", Named({{"Text", text}}));
}

TBlankDocument BlankInWord::SavedBlank(const QString &path)
{
    if (IsWordBasic)
        WordCall("FileSaveAs", "", TCallArgs({path}));
    else
        WordCall("", "ActiveDocument.SaveAs", Named({{"FileName", path}}));
    // Reads back the very file just saved, so the result shows what the word processor wrote and
    // not what the test put there.
    return ReadBlankDocument(path);
}

QStringList FieldNames(int count)
{
    QStringList names;
    // FieldNames(3) gives F1, F2, F3; a count of zero or less gives an empty list.
    for (int i = 1; i <= count; ++i)
        names << "F" + QString::number(i);
    return names;
}

void WriteRecords(const QString &path, const QStringList &fields, const QList<QStringList> &records)
{
    QList<TWriteField> columns;
    for (const QString &field : fields)
        columns << TWriteField{field, 'C', 10};
    QList<TWriteRecord> rows;
    for (const QStringList &record : records) {
        TWriteRecord row;
        for (const QString &value : record)
            row << value;
        rows << row;
    }
    WriteDbaseTable(path, columns, rows);
}

