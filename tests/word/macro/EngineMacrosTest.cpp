// Every macro that the fill engine and the designer generate (GeneratedMacroTexts.h) compiles
// and runs: against a word processor of lenient fake objects, with its data files in place,
// no line of it may log an error. What the language itself does in them (reading the data
// files, writing the scan files, the calls it makes) is checked for some of them; what the
// calls do to a document belongs to the word processor's own tests.
#include "GeneratedMacroTexts.h"
#include "MacroConstants.h"
#include "MacroTestSupport.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString WorkFile(const QString &name)
{
    return TestWorkDir() + "/" + name;
}

QString Filled(const QString &text)
{
    // Each brace token in a generated text stands for a file path. Here it becomes an absolute
    // path in the test's work folder, so the macros read and write real files.
    QString t = text;
    t.replace("{LoaderRequest}", WorkFile("mervoltd.mdt"));
    t.replace("{MacroText}", WorkFile("mervolt.txt"));
    t.replace("{FormScan}", WorkFile("tmp.tmp"));
    t.replace("{FormData}", WorkFile("mervolt.mdt"));
    t.replace("{TableScan}", WorkFile("tmpt.tmp"));
    t.replace("{TableData}", WorkFile("mervoltt.mdt"));
    t.replace("{Blank}", WorkFile("blank.doc"));
    t.replace("{Out}", WorkFile("result.doc"));
    return t;
}

// The data files the macros read, as the engine writes them.
void WriteDataFiles(const QString &macro)
{
    // This is the loader request: the macro name and module name that the WordBasic loader test
    // expects to see in its ToolsMacro call.
    WriteBytes(WorkFile("mervoltd.mdt"), "mervoltscanf\r\nMervoltScanFModule\r\n");
    // This three-line macro is what the loader types line by line with Insert.
    WriteBytes(WorkFile("mervolt.txt"), "Sub Main\r\nInsert \"x\"\r\nEnd Sub\r\n");
    // The fill form test expects these values to come back as SetSelRange(5, 7), Insert("value
    // "), SetSelRange(20, 23), and the 0xFE byte typed as U+00FE.
    WriteBytes(WorkFile("mervolt.mdt"), "5, 7, 0\r\nvalue  \r\n20, 23, 1\r\n\xfe\r\n");
    QByteArray table = "1,0,10\r\n"; // scan request
    // The macro name has no dialect suffix here. Only "fill table" and "delete table" get their
    // own table data; every other macro gets the scan request.
    if (macro == "fill table")
        table = "1,2,2,0,1\r\n0\r\n0\r\nab\r\n-1\r\n1\r\n0\r\ncd\r\n-1\r\n";
    else if (macro == "delete table")
        table = "1,0\r\n";
    WriteBytes(WorkFile("mervoltt.mdt"), table);
}

// Answers that let the macros' loops end: nothing is found, no table, no REF field.
void AnswerAnEmptyDocument(TMacroFixture &f)
{
    const Variant zero(qint64(0));
    // A lenient fake answers unknown members with objects, which would never end a search or move
    // loop. Numeric zero makes each loop see no match and no movement.
    for (const char *name : {"EditFindFound", "CmpBookmarks", "SelInfo", "GetSelStartPos", "CharLeft",
                             "CharRight", "NextCell"})
        f.WordBasic->Answer(name, zero);
    f.WordBasic->Answer("Selection$", Variant("x@1"));
    f.WordBasic->Answer("GetBookmark$", Variant(""));
    f.WordBasic->Answer("GetText$", Variant(""));
    // Child creates the object on first use and keeps it. Answers set here are therefore seen by
    // the macro through the same path, and member names are matched without regard to case.
    auto selection = f.Application->Child("Selection");
    selection->Child("Find")->Answer("Found", Variant(false));
    selection->Answer("Information", Variant(false));
    for (const char *name : {"Start", "End", "Move", "MoveLeft", "MoveRight"})
        selection->Answer(name, zero);
    selection->Answer("Text", Variant("x@1"));
    auto document = f.Application->Child("ActiveDocument");
    auto range = document->Child("Bookmarks")->Child("Item")->Child("Range");
    range->Answer("Start", zero);
    range->Answer("End", zero);
    range->Answer("Text", Variant(""));
    document->Child("Range")->Answer("Text", Variant(""));
    document->Child("Styles")->Answer("Count", zero);
    // This component name is the one in the Run line that the VBA go test expects,
    // "MervoltModule.mervolt".
    f.Application->Child("NormalTemplate")->Child("VBProject")->Child("VBComponents")->Answer(
        "Name", Variant("MervoltModule"));
}

struct TMacroCase {
    QString Name;
    TMacroDialect Dialect;
    QString Text;
};

// The table insertion of n fields in one row (with or without the column width) or inverted.
QString InsertTableText(const TMacroTextToRun &m, int n, bool inverted, bool width)
{
    // Worked example: n=4, not inverted, with width, in WordBasic. Placeholders become
    // "@1\t@2\t@3\t@4". Conversion becomes "TableInsertTable
    // .ConvertFrom=1,.NumColumns=4,.NumRows=1,.InitialColWidth=100", {Count} becomes 4, and {Last}
    // becomes 3.
    const bool vba = m.Dialect == TMacroDialect::Vba;
    QStringList placeholders;
    for (int k = 1; k <= n; ++k)
        placeholders << QString("@%1").arg(k);
    // An inverted table turns the layout into a column: 32 fields give 1 column and 32 rows. The
    // width is then always added.
    const int columns = inverted ? 1 : n, rows = inverted ? n : 1;
    QString conversion = vba ? QString(".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=%1, NumRows:=%2")
                             : QString("TableInsertTable .ConvertFrom=1,.NumColumns=%1,.NumRows=%2");
    conversion = conversion.arg(columns).arg(rows);
    if (inverted || width)
        conversion += vba ? ",InitialColumnWidth:=100" : ",.InitialColWidth=100";
    // Path tokens are filled first, and the table tokens are replaced on the resulting string.
    return Filled(m.Text)
        .replace("{Placeholders}", placeholders.join('\t'))
        .replace("{Conversion}", conversion)
        .replace("{Count}", QString::number(n))
        .replace("{Last}", QString::number(n - 1));
}

// Every text, the table insertion in each of its layouts.
QList<TMacroCase> MacroCases()
{
    QList<TMacroCase> cases;
    for (const TMacroTextToRun &m : MacroTextsToRun()) {
        const QString dialect = m.Dialect == TMacroDialect::Vba ? " (VBA)" : " (WordBasic)";
        // Every text other than "insert table" yields one case. "insert table" yields four, one
        // per layout.
        if (m.Name != QLatin1String("insert table")) {
            cases.append({m.Name + dialect, m.Dialect, Filled(m.Text)});
            continue;
        }
        cases.append({"insert table of 4 fields" + dialect, m.Dialect, InsertTableText(m, 4, false, true)});
        cases.append({"insert table of 6 fields" + dialect, m.Dialect, InsertTableText(m, 6, false, false)});
        cases.append({"insert table of 1 field" + dialect, m.Dialect, InsertTableText(m, 1, false, true)});
        cases.append({"insert inverted table" + dialect, m.Dialect, InsertTableText(m, 32, true, true)});
    }
    return cases;
}

TEST(EngineMacros, EveryTextCompiles)
{
    // The total number of cases is pinned, so a text added or lost among the generated ones shows
    // up here.
    ASSERT_EQ(MacroCases().size(), 32);
    for (const TMacroCase &m : MacroCases()) {
        SCOPED_TRACE(m.Name.toStdString());
        try {
            const TMacroModulePtr module = TMacroEngine::Compile(m.Dialect, m.Name, m.Text);
            // Each text must compile to exactly one Sub.
            EXPECT_EQ(module->Subs().size(), 1u);
        } catch (const EMacroError &e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
}

TEST(EngineMacros, WordKnowsEveryConstantTheyUse)
{
    // This catches every word starting with "wd", with a word boundary before it, anywhere in the
    // texts. Each one must be a constant the word processor knows.
    const QRegularExpression name("\\bwd[A-Za-z]+");
    int found = 0;
    for (const TMacroTextToRun &m : MacroTextsToRun())
        for (const QRegularExpressionMatch &match : name.globalMatch(m.Text)) {
            qint64 value = 0;
            EXPECT_TRUE(FindWordConstant(match.captured(), &value)) << match.captured().toStdString();
            ++found;
        }
    // The lower bound guards against the regular expression quietly matching nothing.
    EXPECT_GT(found, 100);
}

TEST(EngineMacros, EveryTextRunsWithoutALoggedError)
{
    for (const TMacroCase &m : MacroCases()) {
        SCOPED_TRACE(m.Name.toStdString());
        // " (" cuts off the dialect suffix. For example, "fill table (VBA)" becomes "fill table",
        // so the matching data file is written. Each insert table layout gets the default scan
        // request.
        WriteDataFiles(m.Name.section(" (", 0, 0));
        // A new fixture is built per case, so calls and log lines from one case never reach the
        // next.
        TMacroFixture fixture(true);
        AnswerAnEmptyDocument(fixture);
        try {
            fixture.Engine.Run(TMacroEngine::Compile(m.Dialect, m.Name, m.Text));
        } catch (const EMacroError &e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        // An empty log list means no line of the macro logged an error. Every text must also have
        // made at least one recorded call.
        EXPECT_EQ(fixture.LogText(), QStringList());
        EXPECT_GT(fixture.Calls->size(), 0);
    }
}

const TMacroTextToRun &Text(const char *name, TMacroDialect dialect)
{
    for (const TMacroTextToRun &m : MacroTextsToRun())
        if (m.Dialect == dialect && m.Name == QLatin1String(name))
            return m;
    // If a name or dialect pair is missing from the texts, this throws, and the calling test fails
    // on the exception.
    throw Exception(QString("no macro text %1").arg(name));
}

QStringList RunText(const char *name, TMacroDialect dialect)
{
    // The data files are rewritten for this macro before it runs, because earlier runs may have
    // left other table data.
    WriteDataFiles(name);
    TMacroFixture fixture(true);
    AnswerAnEmptyDocument(fixture);
    fixture.Engine.Run(TMacroEngine::Compile(dialect, name, Filled(Text(name, dialect).Text)));
    EXPECT_EQ(fixture.LogText(), QStringList());
    // This returns a copy of the recorded call lines for the test to search.
    return *fixture.Calls;
}

TEST(EngineMacros, TheWordBasicLoaderTypesTheMacroTextIntoTheNamedMacro)
{
    const QStringList calls = RunText("loader", TMacroDialect::WordBasic);
    // The exact sequence is checked, including its order. The quotes inside each typed line are
    // recorded unescaped.
    EXPECT_EQ(calls, QStringList({"ScreenUpdating(0)", "ToolsMacro(Name=\"mervoltscanf\", Edit=1, Show=3)",
                                  "EditSelectAll()", "EditClear()", "Insert(\"Sub Main\r\")",
                                  "Insert(\"Insert \"x\"\r\")", "Insert(\"End Sub\r\")", "FileClose(1)",
                                  "ScreenUpdating(1)"}));
}

TEST(EngineMacros, TheVbaGoMacroRunsTheBatchModuleByName)
{
    const QStringList calls = RunText("go", TMacroDialect::Vba);
    // The path in the AddFromFile line is the filled {MacroText} path.
    EXPECT_TRUE(calls.contains("NormalTemplate.VBProject.VBComponents.CodeModule.AddFromFile(\""
                               + WorkFile("mervolt.txt") + "\")"))
        << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.contains("Run(Macroname=\"MervoltModule.mervolt\")")) << calls.join('\n').toStdString();
}

TEST(EngineMacros, TheFillMacrosTypeTheValuesOfTheDataFiles)
{
    const QStringList form = RunText("fill form", TMacroDialect::WordBasic);
    EXPECT_TRUE(form.contains("SetSelRange(5, 7)"));
    EXPECT_TRUE(form.contains("Insert(\"value  \")"));
    EXPECT_TRUE(form.contains("SetSelRange(20, 23)"));
    EXPECT_TRUE(form.contains("FormatFont(Font=\"WingDings\")"));
    EXPECT_TRUE(form.contains("Insert(\"\u00fe\")"));
    const QStringList vba = RunText("fill form", TMacroDialect::Vba);
    EXPECT_TRUE(vba.contains("ActiveDocument.Range(Start=20, End=23)"));
    EXPECT_TRUE(vba.contains("Selection.TypeText(Text=\"\u00fe\")"));
    // Both dialects must type each table value once.
    for (const TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        const QStringList table = RunText("fill table", dialect);
        const QString typed = dialect == TMacroDialect::Vba ? "Selection.TypeText(Text=\"%1\")" : "Insert(\"%1\")";
        EXPECT_EQ(table.filter(typed.arg("ab")).size(), 1);
        EXPECT_EQ(table.filter(typed.arg("cd")).size(), 1);
    }
}

TEST(EngineMacros, TheScanMacrosWriteTheirFiles)
{
    for (const TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        // The scan file is removed first, so the existence check proves that this run wrote it.
        QFile::remove(WorkFile("tmp.tmp"));
        RunText("scan form", dialect);
        EXPECT_TRUE(QFileInfo::exists(WorkFile("tmp.tmp")));
        // Nothing is ever found in the fake document, so the form scan writes an empty file.
        EXPECT_EQ(ReadBytes(WorkFile("tmp.tmp")), QByteArray());
        // The fake document has no table: the table scan writes only the table number and 0.
        RunText("scan table", dialect);
        EXPECT_EQ(ReadBytes(WorkFile("tmpt.tmp")), QByteArray(" 1             0\r\n"));
    }
}

} // namespace
