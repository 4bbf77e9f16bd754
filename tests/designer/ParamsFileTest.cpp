// The report parameters file: what a save writes for each kind, byte for byte, what reading
// restores, and the edges of the INI rules (keys a save leaves alone, SQL line keys, quoted and
// indented values, numbers that are no numbers, unknown kinds, missing keys and files).
#include "DesignerTest.h"

#include "IniFile.h"
#include "StringGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QToolButton>

namespace {

using ParamsFile = DesignerTest;
using ParamsFileReading = DesignerTest;

// Puts CR LF after every line, the last one included, so Lines({"a", "b"}) gives "a\r\nb\r\n".
// Saves are compared byte for byte against this text.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray text;
    for (const char *line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// Name, size, character set, style as a number and color, separated by spaces. Two fonts look the
// same in a Snapshot only when all five of these agree.
QString FontText(const TFont &font)
{
    return QString("%1 %2 %3 %4 %5").arg(font.Name()).arg(font.Size()).arg(font.CharSet())
        .arg(int(font.Style())).arg(font.Color());
}

// What a window shows and holds, for comparing a window before a save with one that read it.
QStringList Snapshot(const TFp &window)
{
    // The first entry holds the kind, the table count as the edit shows it, and the grid's size.
    // The table count is text, so an out-of-range count that was cut on reading would show here.
    QStringList state;
    state << QString("kind %1 count %2 rows %3 cols %4")
                 .arg(window.ReportKind()).arg(window.eNT->text())
                 .arg(window.sg1->RowCount()).arg(window.sg1->ColCount());
    // Row 0 is left out. Each later row gives its cells joined by "|" and its SQL lines joined by
    // "/", or "none" when the row has no line list.
    for (int r = 1; r < window.sg1->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < window.sg1->ColCount(); ++c)
            cells << window.sg1->Cells(c, r);
        const QStringList *sql = window.sg1->RowLines(r);
        state << cells.join("|") + " sql " + (sql ? sql->join("/") : "none");
    }
    state << "blank " + window.PattNameEdit->text() << "result " + window.FileOutNameEdit->text();
    state << QString("align %1 out %2 fonts %3 policy %4 word %5 report %6")
                 .arg(window.FieldsAlignValue()).arg(window.OutFileValue())
                 .arg(window.FontChoice()).arg(window.OverAppValue())
                 .arg(window.chbShowWord->isChecked()).arg(window.chbShowRpt->isChecked());
    state << QString("buttons %1 %2").arg(Shown(window.sbFFont)).arg(Shown(window.sbTFont));
    // Font values are compared only when the window uses chosen fonts (FontChoice 1). The table
    // font counts only for a master-detail report, the one kind that writes a [Table Font]
    // section.
    if (window.FontChoice() == 1) {
        state << "fields font " + FontText(window.FieldsFont());
        if (window.ReportKind() == rtMasterDetail)
            state << "table font " + FontText(window.TableFont());
    }
    return state;
}

// Bold with underline in red: the form and master-detail files expect Bold=1, Underline=1 and
// Color=255 from it.
TFont FieldsFont()
{
    TFont font;
    font.SetName("Arial");
    font.SetSize(12);
    font.SetCharSet(0);
    font.SetStyle(fsBold | fsUnderline);
    font.SetColor(clRed);
    return font;
}

// Character set 204, italic with strike-out, and clWindowText, which the master-detail file writes
// as Color=-2147483640.
TFont DetailFont()
{
    TFont font;
    font.SetName("Courier New");
    font.SetSize(10);
    font.SetCharSet(204);
    font.SetStyle(fsItalic | fsStrikeOut);
    font.SetColor(clWindowText);
    return font;
}

} // namespace

// Builds one filled-in window per report kind and drives save and open through the main window.
// Each dialog answer is queued on Responder before the call that asks for it.
class ParamsFileKinds : public DesignerTest {
protected:
    // "Save As" on the window into `name` in the work folder; the path.
    QString SaveAs(TFp &window, const QString &name)
    {
        // The queued path answers the save dialog. The window is shown first so that the main
        // window's Save As works on it.
        const QString path = TestWorkDir() + "/" + name;
        Responder->ThenFile(path);
        Main->ShowChild(&window);
        Main->Saveas1Click();
        return path;
    }

    // Opens `path` in a new window, as "&Open" does.
    TFp &Open(const QString &path)
    {
        // The queued path answers the open dialog. Flush runs before the active child is taken, so
        // the window the open made is the one returned.
        Responder->ThenFile(path);
        Main->Open1Click();
        Flush();
        return *Main->ActiveMDIChild();
    }

    void ChooseFont(QToolButton *button, const TFont &font)
    {
        // The queued font is what the font dialog returns when the button is clicked.
        Responder->ThenFont(font);
        button->click();
    }

    TFp &FormWindow()
    {
        // One table whose first cell is empty, with records 2 to 10. It has two SQL lines, one
        // with double quotes, which are written as they stand. Clicking chbShowRpt unchecks it, so
        // the file has Show Report=0.
        TFp &window = NewWindow();
        SetRow(window, 1, {"", "DBDEMOS", "customer.db", "", "2", "10"});
        SetSql(window, 1, {"select *", "from \"customer.db\""});
        window.PattNameEdit->setText("/b/letter.doc");
        window.FileOutNameEdit->setText("/r/out.doc");
        window.rb2->click();
        window.rb7->click();
        window.rb5->click();
        ChooseFont(window.sbFFont, FieldsFont());
        window.chbShowRpt->click();
        window.rbR2->click();
        return window;
    }

    TFp &ColumnarWindow()
    {
        TFp &window = NewWindow();
        // rbT1 makes the report columnar (Report Type=1). The table count is set before rows 1 and
        // 2 are filled.
        window.rbT1->click();
        window.SetTableCount(2);
        SetRow(window, 1, {"1", "DBDEMOS", "orders.db", "", "1", "0", "Yes"});
        // Empty record numbers are written as empty keys. Only this row has SQL, so only section
        // [2] gets SQL keys. "Yes" and "No" in the last cell become Inverted Table=1 and 0.
        SetRow(window, 2, {"3", "/data", "items.dbf", "", "", "", "No"});
        SetSql(window, 2, {"select * from items"});
        window.PattNameEdit->setText("table.doc");
        window.FileOutNameEdit->setText("tables.doc");
        window.rbR1->click();
        return window;
    }

    TFp &MasterDetailWindow()
    {
        TFp &window = NewWindow();
        // rbT2 makes the report master-detail. Rows 1 and 2 hold the master and detail tables, and
        // row 4 holds the condition. Its ">" is written as Relation=3.
        window.rbT2->click();
        SetRow(window, 1, {"Master", "DBDEMOS", "customer.db", "", "1", "0"});
        SetSql(window, 1, {"select * from customer"});
        SetRow(window, 2, {"Detail", "DBDEMOS", "orders.db", "", "", "", "Yes"});
        SetSql(window, 2, {"select * from orders", "where Qty > 1"});
        SetRow(window, 4, {"Condition", "CustNo", ">", "CustNo"});
        window.PattNameEdit->setText("md.doc");
        window.FileOutNameEdit->setText("mdout.doc");
        window.rb3->click();
        window.chbShowWord->click();
        window.rbR1->click();
        window.rb5->click();
        ChooseFont(window.sbFFont, FieldsFont());
        // Both font buttons are used, so the file gets both a [Fields Font] and a [Table Font]
        // section.
        ChooseFont(window.sbTFont, DetailFont());
        return window;
    }
};

TEST_F(ParamsFileKinds, AFormReportIsWrittenKeyByKeyAndReadBack)
{
    MakeMain();
    TFp &window = FormWindow();
    const QStringList before = Snapshot(window);
    const QString path = SaveAs(window, "form.rep");
    // A successful Save As clears the modified flag and the new state, and puts the path in the
    // title and in lblTitle.
    EXPECT_FALSE(window.Modified());
    EXPECT_FALSE(window.IsNew());
    EXPECT_EQ(window.windowTitle(), path);
    EXPECT_EQ(window.lblTitle->text(), path);
    const TPrompt &dialog = Responder->LastPrompt();
    EXPECT_EQ(dialog.Kind, TPromptKind::SaveDialog);
    EXPECT_EQ(dialog.Title, "Parameters File");
    EXPECT_EQ(dialog.Filter, "Parameters File (*.rep)|*.rep");
    EXPECT_EQ(dialog.DefaultExt, "rep");
    // An untitled window offers its own title, Noname00.rep, as the file name.
    EXPECT_EQ(dialog.FileName, "Noname00.rep");
    // A form report keeps its single table and its SQL lines in the main section. It writes
    // [Fields Font] because the fonts were chosen (Use Document Fonts=0).
    EXPECT_EQ(ReadBytes(path), Lines({
        "[Report parameters]", "Report Type=0", "Number Of Tables=1",
        "Database Name=DBDEMOS", "Table Name=customer.db", "First Record Number=2",
        "Last Record Number=10", "Output File Numbers=1", "SQL count=2", "SQL[0]=select *",
        "SQL[1]=from \"customer.db\"", "Document Template Name=/b/letter.doc",
        "Output File Name=/r/out.doc", "Fields Alignment=1", "Use Document Fonts=0",
        "Show Winword=1", "Show Report=0", "OverApp=2",
        "[Fields Font]", "Font Name=Arial", "Font Size=12", "CharSet=0", "Bold=1", "Italic=0",
        "Underline=1", "StrikeOut=0", "Color=255"}));
    // An untitled window's Save As puts the path on top of the reopen list.
    EXPECT_EQ(Main->ReopenItems().front()->text(), "&0. " + path);

    // Opening makes a new window rather than reusing the saved one. An equal Snapshot means every
    // cell, SQL line, choice and font came back.
    TFp &read = Open(path);
    EXPECT_NE(&read, &window);
    EXPECT_EQ(Snapshot(read), before);
    EXPECT_FALSE(read.Modified());
}

TEST_F(ParamsFileKinds, AColumnarReportWritesOneSectionPerTable)
{
    MakeMain();
    TFp &window = ColumnarWindow();
    const QStringList before = Snapshot(window);
    const QString path = SaveAs(window, "columnar.rep");
    // The general keys stay in the main section. Each table then gets a numbered section, and its
    // Number In Document comes from the row's first cell. No font section is written, since Use
    // Document Fonts=1.
    EXPECT_EQ(ReadBytes(path), Lines({
        "[Report parameters]", "Report Type=1", "Number Of Tables=2",
        "Document Template Name=table.doc", "Output File Name=tables.doc", "Fields Alignment=0",
        "Use Document Fonts=1", "Show Winword=1", "Show Report=1", "OverApp=1",
        "[1]", "Database Name=DBDEMOS", "Table Name=orders.db", "First Record Number=1",
        "Last Record Number=0", "Number In Document=1", "Inverted Table=1",
        "[2]", "Database Name=/data", "Table Name=items.dbf", "First Record Number=",
        "Last Record Number=", "Number In Document=3", "Inverted Table=0", "SQL count=1",
        "SQL[0]=select * from items"}));
    EXPECT_EQ(Snapshot(Open(path)), before);
}

TEST_F(ParamsFileKinds, AMasterDetailReportKeepsItsRowsInTheMainSection)
{
    MakeMain();
    TFp &window = MasterDetailWindow();
    const QStringList before = Snapshot(window);
    const QString path = SaveAs(window, "md.rep");
    EXPECT_EQ(window.Relation(), GT);
    // Master and detail keys carry their own prefixes in the main section, while their SQL goes to
    // sections [1] and [2]. The master's records 1 and 0 are written as numbers and the detail's
    // empty ones as empty keys.
    EXPECT_EQ(ReadBytes(path), Lines({
        "[Report parameters]", "Report Type=2", "Main Form Database Name=DBDEMOS",
        "Main Form Table Name=customer.db", "Main Form First Record Number=1",
        "Main Form Last Record Number=0", "Detail Table Database Name=DBDEMOS",
        "Detail Table Name=orders.db", "Detail Table First Record Number=",
        "Detail Table Last Record Number=", "Inverted Table=1", "Master Field=CustNo",
        "Detail Field=CustNo", "Relation=3", "Document Template Name=md.doc",
        "Output File Name=mdout.doc", "Fields Alignment=2", "Output File Numbers=0",
        "Use Document Fonts=0", "Show Winword=0", "Show Report=1", "OverApp=1",
        "[1]", "SQL count=1", "SQL[0]=select * from customer",
        "[2]", "SQL count=2", "SQL[0]=select * from orders", "SQL[1]=where Qty > 1",
        "[Fields Font]", "Font Name=Arial", "Font Size=12", "CharSet=0", "Bold=1", "Italic=0",
        "Underline=1", "StrikeOut=0", "Color=255",
        "[Table Font]", "Font Name=Courier New", "Font Size=10", "CharSet=204", "Bold=0",
        "Italic=1", "Underline=0", "StrikeOut=1", "Color=-2147483640"}));
    TFp &read = Open(path);
    EXPECT_EQ(Snapshot(read), before);
    EXPECT_EQ(read.Relation(), EQ); // the reader leaves the relation to validation
}

TEST_F(ParamsFileKinds, FilesReadTheSameAfterAnEditorAndWithLineFeedsOnly)
{
    MakeMain();
    TFp &window = MasterDetailWindow();
    const QStringList before = Snapshot(window);
    const QString path = SaveAs(window, "md.rep");
    // An editor that keeps CR LF writes the text back as it was, plus a final empty line.
    QByteArray bytes = ReadBytes(path);
    // An editor's extra final line is added first, and then every CR LF is turned into LF. Both
    // files must read back the same.
    WriteBytes(path, bytes + "\r\n");
    EXPECT_EQ(Snapshot(Open(path)), before);
    bytes.replace("\r\n", "\n");
    WriteBytes(path, bytes);
    EXPECT_EQ(Snapshot(Open(path)), before);
}

TEST_F(ParamsFileKinds, SaveWritesTheTitledFileAndSaveAsRenamesTheFirstReopenEntry)
{
    MakeMain();
    TFp &window = ColumnarWindow();
    const QString first = SaveAs(window, "first.rep");
    // Changing a cell leaves the window titled, so Save writes to first.rep without a dialog.
    window.sg1->SetCells(2, 1, "changed.db");
    Main->Save1Click();
    EXPECT_FALSE(window.Modified());
    EXPECT_TRUE(ReadBytes(first).contains("Table Name=changed.db"));

    // With a second entry in the reopen list, Save As must rename the front entry to the new path
    // rather than add one, so the list keeps two entries.
    Main->AddToReopenList("/other.rep");
    const QString second = SaveAs(window, "second.rep");
    EXPECT_EQ(window.windowTitle(), second);
    EXPECT_EQ(Main->ReopenItems().front()->text(), "&0. " + second);
    EXPECT_EQ(Main->ReopenItems().size(), 2);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(ParamsFile, AFailedValidationBeepsAndWritesNothing)
{
    MakeMain();
    TFp &window = NewWindow();
    const QString path = TestWorkDir() + "/never.rep";
    // The Ok answers the validation message. The empty window has no table name, so validation
    // fails and no file appears.
    Responder->ThenButton(mrOk);
    Main->Saveas1Click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Table name or path does not defined");
    EXPECT_EQ(Responder->Beeps(), 1);
    EXPECT_FALSE(QFile::exists(path));
    // Save on an untitled window only beeps.
    SetRow(window, 1, {"", "DB", "t.db"});
    window.SaveParams();
    EXPECT_EQ(Responder->Beeps(), 2);
    // A cancelled dialog: no beep, nothing written, still untitled.
    Responder->ThenCancel();
    window.SaveParamsAs();
    EXPECT_EQ(Responder->Beeps(), 2);
    EXPECT_TRUE(window.IsNew());
    EXPECT_EQ(window.windowTitle(), "Noname00.rep");
}

TEST_F(ParamsFile, SqlLineKeysLoseTheirBracketFromLineHundredAndLongTextsAreRefused)
{
    MakeMain();
    TFp &window = NewWindow();
    SetRow(window, 1, {"", "DB", "t.db"});
    QStringList lines;
    // 150 lines take the index past 99, the last index written with a closing bracket.
    for (int i = 0; i < 150; ++i)
        lines << QString("line %1").arg(i);
    SetSql(window, 1, lines);
    const QString path = TestWorkDir() + "/sql.rep";
    Responder->ThenFile(path);
    window.SaveParamsAs();
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Report parameters", "SQL[0]", ""), "line 0");
    EXPECT_EQ(ini.ReadString("Report parameters", "SQL[99]", ""), "line 99");
    // From index 100 the key is written without its closing bracket, as "SQL[100". The reader
    // still returns all 150 lines.
    EXPECT_EQ(ini.ReadString("Report parameters", "SQL[100", ""), "line 100");
    EXPECT_EQ(ini.ReadString("Report parameters", "SQL[149", ""), "line 149");
    EXPECT_FALSE(ini.ValueExists("Report parameters", "SQL[100]"));
    OpenParamsWindow(path, true);
    ASSERT_NE(Main->ActiveMDIChild()->sg1->RowLines(1), nullptr);
    EXPECT_EQ(*Main->ActiveMDIChild()->sg1->RowLines(1), lines);

    const QByteArray saved = ReadBytes(path);
    QStringList many = lines;
    for (int i = 150; i < 1001; ++i)
        many << QString("line %1").arg(i);
    SetSql(window, 1, many);
    // The window is marked modified so that SaveParams goes on to write. The refusal beeps, shows
    // the Error caption and leaves both the file and the modified flag as they were.
    window.SetModified(true);
    Responder->ThenButton(mrOk);
    window.SaveParams();
    EXPECT_EQ(Responder->LastPrompt().Text,
              "The SQL text of table 1 has 1001 lines; a report parameters file holds at most "
              "1000 lines of SQL text for a table");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Error");
    EXPECT_EQ(Responder->Beeps(), 1);
    EXPECT_TRUE(window.Modified());
    EXPECT_EQ(ReadBytes(path), saved);
    // Exactly 1000 lines are accepted, and the last key is "SQL[999".
    many.removeLast();
    SetSql(window, 1, many);
    window.SaveParams();
    EXPECT_FALSE(window.Modified());
    EXPECT_EQ(TIniFile(path).ReadString("Report parameters", "SQL[999", ""), "line 999");
}

TEST_F(ParamsFile, ASaveLeavesTheKeysItDoesNotWrite)
{
    const QString path = TestWorkDir() + "/kept.rep";
    // This file has five tables, master-detail keys, five SQL lines and a [Fields Font] section.
    // The save below writes less than all of this.
    WriteBytes(path, Lines({
        "[Report parameters]", "Report Type=1", "Number Of Tables=5",
        "Main Form Database Name=OLD", "Main Form Table Name=old.db",
        "[1]", "Database Name=A", "Table Name=a.db", "SQL count=5", "SQL[0]=s0", "SQL[1]=s1",
        "SQL[2]=s2", "SQL[3]=s3", "SQL[4]=s4",
        "[4]", "Database Name=D", "Table Name=d.db", "[5]", "Database Name=E", "Table Name=e.db",
        "[Fields Font]", "Font Name=Old Face"}));
    MakeMain();
    OpenParamsWindow(path, true);
    TFp &window = *Main->ActiveMDIChild();
    // Six rows: the header row and five tables.
    EXPECT_EQ(window.sg1->RowCount(), 6);
    window.SetTableCount(3);
    SetRow(window, 2, {"2", "B", "b.db"});
    SetRow(window, 3, {"3", "C", "c.db"});
    SetSql(window, 1, {"t0", "t1", "t2"});
    // The save rewrites only the keys it writes. The table count becomes 3 while sections [4] and
    // [5] stay, and "SQL count" becomes 3 while SQL[3] stays. The Main Form keys and the old font
    // name also stay.
    window.SaveParams();
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Report parameters", "Number Of Tables", 0), 3);
    EXPECT_EQ(ini.ReadString("4", "Table Name", ""), "d.db");
    EXPECT_EQ(ini.ReadString("5", "Table Name", ""), "e.db");
    EXPECT_EQ(ini.ReadString("Report parameters", "Main Form Table Name", ""), "old.db");
    EXPECT_EQ(ini.ReadInteger("1", "SQL count", 0), 3);
    EXPECT_EQ(ini.ReadString("1", "SQL[3]", ""), "s3");
    EXPECT_EQ(ini.ReadString("Fields Font", "Font Name", ""), "Old Face");

    // Reading goes by the counts, so the leftover sections and SQL keys are ignored: three tables
    // and three lines.
    TFp &read = *(OpenParamsWindow(path, true), Main->ActiveMDIChild());
    EXPECT_EQ(read.sg1->RowCount(), 4);
    EXPECT_EQ(*read.sg1->RowLines(1), (QStringList{"t0", "t1", "t2"}));
    // A row whose SQL was removed writes no SQL keys: the stored text comes back.
    read.sg1->SetRowLines(1, nullptr);
    // Column 3 shows the first SQL line, so it is cleared together with the line list.
    read.sg1->SetCells(3, 1, "");
    read.SaveParams();
    OpenParamsWindow(path, true);
    EXPECT_EQ(*Main->ActiveMDIChild()->sg1->RowLines(1), (QStringList{"t0", "t1", "t2"}));
    // A form save over it keeps the columnar sections and is read as a form.
    TFp &form = *Main->ActiveMDIChild();
    // rbT0 switches to a form report. The form layout leaves the numbered sections untouched, and
    // reading still goes by Report Type.
    form.rbT0->click();
    form.SaveParams();
    OpenParamsWindow(path, true);
    EXPECT_EQ(Main->ActiveMDIChild()->ReportKind(), rtForm);
    EXPECT_EQ(TIniFile(path).ReadString("5", "Table Name", ""), "e.db");
}

TEST_F(ParamsFile, AReadOnlyFileGivesTheWritersErrorAndKeepsTheWindowModified)
{
    const QString path = TestWorkDir() + "/locked.rep";
    WriteBytes(path, Lines({"[Report parameters]", "Report Type=0", "Database Name=DB",
                            "Table Name=t.db"}));
    // The file is made read-only for everyone so that the write fails.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    MakeMain();
    OpenParamsWindow(path, true);
    TFp &window = *Main->ActiveMDIChild();
    window.PattNameEdit->setText("new.doc");
    ASSERT_TRUE(window.Modified());
    Responder->ThenButton(mrOk);
    Main->Save1Click();
    // The writer's message names the path and uses the Stop icon. The failed write leaves the
    // window modified.
    EXPECT_EQ(Responder->LastPrompt().Text, "Unable to write to " + path + ".");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    EXPECT_TRUE(window.Modified());
    // Closing with Yes: the save fails, the error is shown and the window stays open.
    Responder->ThenButton(mrYes).ThenButton(mrOk);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(Main->MDIChildCount(), 1);
    // Write permission comes back and the flag is cleared; without this the file would stay
    // read-only and the window modified after the test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    window.SetModified(false);
}

// A save is written as one piece: a value the code page cannot hold, met late in the save,
// leaves every key of the file as it was.
TEST_F(ParamsFile, ASaveThatFailsOnTheWayLeavesTheFileAsItWas)
{
    const QString path = TestWorkDir() + "/piece.rep";
    const QByteArray before = Lines({"[Report parameters]", "Report Type=0", "Database Name=DB",
                                     "Table Name=t.db", "Output File Name=old.doc"});
    WriteBytes(path, before);
    MakeMain();
    OpenParamsWindow(path, true);
    TFp &window = *Main->ActiveMDIChild();
    // This change comes early in the save, before the output file name. The file staying byte for
    // byte the same shows that nothing was written in part.
    window.sg1->SetCells(2, 1, "u.db");
    // This character has no place in windows-1252, and the error names that code page.
    window.FileOutNameEdit->setText("\u6f22.doc");
    Responder->ThenButton(mrOk);
    Main->Save1Click();
    EXPECT_TRUE(Responder->LastPrompt().Text.contains("windows-1252")) << Responder->LastPrompt().Text.toStdString();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(window.Modified());
    // With a name the code page can hold, the same save writes both changed keys and clears the
    // modified flag.
    window.FileOutNameEdit->setText("new.doc");
    Main->Save1Click();
    EXPECT_EQ(TIniFile(path).ReadString("Report parameters", "Table Name", ""), "u.db");
    EXPECT_EQ(TIniFile(path).ReadString("Report parameters", "Output File Name", ""), "new.doc");
    EXPECT_FALSE(window.Modified());
}

TEST_F(ParamsFile, TheCloseQuestionsYesSavesAndAFailedSaveKeepsTheWindow)
{
    const QString path = TestWorkDir() + "/close.rep";
    WriteBytes(path, Lines({"[Report parameters]", "Database Name=DB", "Table Name=t.db"}));
    MakeMain();
    OpenParamsWindow(path, true);
    TFp &window = *Main->ActiveMDIChild();
    // An empty table name makes validation fail when the window closes. The flag is set so that
    // the close asks its question.
    window.sg1->SetCells(2, 1, "");
    window.SetModified(true);
    // Validation fails: its message and the beep, and the window stays with its changes.
    Responder->ThenButton(mrYes).ThenButton(mrOk);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(Responder->LastPrompt().Text, "Table name or path does not defined");
    window.sg1->SetCells(2, 1, "u.db");
    Responder->ThenButton(mrYes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(TIniFile(path).ReadString("Report parameters", "Table Name", ""), "u.db");
    // An untitled window answers Yes through Save As.
    TFp &untitled = NewWindow();
    SetRow(untitled, 1, {"", "DB", "v.db"});
    untitled.SetModified(true);
    // Yes leads an untitled window to the save dialog, which the queued path answers.
    Responder->ThenButton(mrYes).ThenFile(TestWorkDir() + "/untitled.rep");
    EXPECT_TRUE(untitled.close());
    EXPECT_TRUE(QFile::exists(TestWorkDir() + "/untitled.rep"));
}

// --- reading ---

TEST_F(ParamsFileReading, ValuesAreTrimmedUnquotedAndCut)
{
    const QString path = TestWorkDir() + "/values.rep";
    const QByteArray longValue(3000, 'v');
    // Section and key names match whatever their case, and spaces around "=" are dropped. Double
    // or single quotes are removed with the spaces inside them kept, and unquoted leading spaces
    // are dropped.
    WriteBytes(path, Lines({"[report PARAMETERS]", "report type = 0",
                            "Database Name=\"  quoted  \"", "Table Name='t.db'",
                            "SQL count=2", "SQL[0]=   select *", "SQL[1]=from t"})
                         + "Document Template Name=" + longValue + "\r\n");
    MakeMain();
    OpenParamsWindow(path, true);
    const TFp &window = *Main->ActiveMDIChild();
    EXPECT_EQ(window.sg1->Cells(1, 1), "  quoted  ");
    EXPECT_EQ(window.sg1->Cells(2, 1), "t.db");
    EXPECT_EQ(*window.sg1->RowLines(1), (QStringList{"select *", "from t"}));
    // Column 3 shows the first SQL line.
    EXPECT_EQ(window.sg1->Cells(3, 1), "select *");
    // A 3000-character value is cut to 2047 characters.
    EXPECT_EQ(window.PattNameEdit->text(), QString(2047, 'v'));
}

TEST_F(ParamsFileReading, NumbersOfTablesAndOtherNumbers)
{
    struct Case {
        const char *Value;
        QString Shown;
        int Rows;
    };
    // Each case gives the raw value, the count shown and the rows expected (count plus header). 12
    // is cut to 10, and 0 leaves only the header. "0x3" is read as hexadecimal 3, and "three"
    // falls back to 1.
    const Case cases[] = {{"12", "10", 11}, {"0", "0", 1}, {"0x3", "3", 4}, {"three", "1", 2}};
    MakeMain();
    for (const Case &c : cases) {
        const QString path = TestWorkDir() + "/count.rep";
        QByteArray file = Lines({"[Report parameters]", "Report Type=1"});
        file += "Number Of Tables=" + QByteArray(c.Value) + "\r\n";
        // All 12 sections exist in each case, so the last row read shows which section the count
        // reached.
        for (int s = 1; s <= 12; ++s)
            file += "[" + QByteArray::number(s) + "]\r\nTable Name=t" + QByteArray::number(s) + "\r\n";
        WriteBytes(path, file);
        OpenParamsWindow(path, true);
        TFp &window = *Main->ActiveMDIChild();
        EXPECT_EQ(window.eNT->text(), c.Shown) << c.Value;
        EXPECT_EQ(window.sg1->RowCount(), c.Rows) << c.Value;
        if (c.Rows > 1) {
            EXPECT_EQ(window.sg1->Cells(2, c.Rows - 1), "t" + QString::number(c.Rows - 1));
        }
        // Saving ten tables writes Number Of Tables=10 and leaves section [12] alone.
        if (QString(c.Value) == "12") {
            for (int r = 1; r <= 10; ++r)
                SetRow(window, r, {"", "DB", "t" + QString::number(r)});
            window.SaveParams();
            EXPECT_EQ(TIniFile(path).ReadInteger("Report parameters", "Number Of Tables", 0), 10);
            EXPECT_EQ(TIniFile(path).ReadString("12", "Table Name", ""), "t12");
        }
        // The flag is cleared so that close asks no question. Flush runs before the next case
        // writes the same path.
        window.SetModified(false);
        window.close();
        Flush();
    }
}

TEST_F(ParamsFileReading, AnUnknownKindIsReportedThenReadAndSavedAsItIs)
{
    const QString path = TestWorkDir() + "/seven.rep";
    WriteBytes(path, Lines({"[Report parameters]", "Report Type=7", "Database Name=NOT READ",
                            "Document Template Name=b.doc", "Output File Name=o.doc",
                            "Use Document Fonts=0", "Show Winword=1",
                            "[Fields Font]", "Font Name=Arial", "Font Size=11"}));
    MakeMain();
    // The window is made directly rather than through Open, so the return value of ReadParamsFile
    // can be checked.
    TFp &window = *new TFp(Main->ClientArea);
    Responder->ThenButton(mrOk);
    // An unknown kind is reported, yet the read succeeds and keeps 7. Table keys such as Database
    // Name are not read, while the general keys and [Fields Font] are.
    EXPECT_TRUE(window.ReadParamsFile(path));
    EXPECT_EQ(Responder->LastPrompt().Text, "Unknownen report type!");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    EXPECT_EQ(window.ReportKind(), 7);
    EXPECT_EQ(window.sg1->Cells(1, 1), "");
    EXPECT_EQ(window.PattNameEdit->text(), "b.doc");
    EXPECT_EQ(window.FontChoice(), 1);
    EXPECT_EQ(window.FieldsFont().Name(), "Arial");
    EXPECT_EQ(window.FieldsFont().Size(), 11);
    EXPECT_TRUE(window.chbShowWord->isChecked());
    EXPECT_FALSE(window.Modified());

    SetRow(window, 1, {"", "DB", "t.db"});
    // The window gets a title, so SaveParams writes there without a dialog.
    window.SetTitle(TestWorkDir() + "/seven-saved.rep");
    window.SaveParams();
    // Kind 7 is saved with the form layout. Keys missing from the font section get their defaults,
    // CharSet=204 and Color=0.
    EXPECT_EQ(ReadBytes(TestWorkDir() + "/seven-saved.rep"), Lines({
        "[Report parameters]", "Report Type=7", "Number Of Tables=1", "Database Name=DB",
        "Table Name=t.db", "First Record Number=", "Last Record Number=",
        "Document Template Name=b.doc", "Output File Name=o.doc", "Fields Alignment=0",
        "Use Document Fonts=0", "Show Winword=1", "Show Report=0", "OverApp=0",
        "[Fields Font]", "Font Name=Arial", "Font Size=11", "CharSet=204", "Bold=0", "Italic=0",
        "Underline=0", "StrikeOut=0", "Color=0"}));
}

TEST_F(ParamsFileReading, MissingKeysGiveTheirDefaults)
{
    const QString path = TestWorkDir() + "/bare.rep";
    WriteBytes(path, "[Report parameters]\r\n");
    MakeMain();
    OpenParamsWindow(path, true);
    const TFp &window = *Main->ActiveMDIChild();
    // With no keys at all, the report is a form with first record 1 and last record 0.
    EXPECT_EQ(window.ReportKind(), rtForm);
    EXPECT_EQ(window.sg1->Cells(4, 1), "1");
    EXPECT_EQ(window.sg1->Cells(5, 1), "0");
    // Unlike a new window: both Show boxes unchecked and the fonts chosen.
    EXPECT_FALSE(window.chbShowWord->isChecked());
    EXPECT_FALSE(window.chbShowRpt->isChecked());
    EXPECT_EQ(window.FontChoice(), 1);
    EXPECT_TRUE(Shown(window.sbFFont));
    TFont defaults;
    defaults.SetCharSet(204);
    defaults.SetColor(clBlack);
    // The fields font equals a default TFont with character set 204 and black color.
    EXPECT_EQ(window.FieldsFont(), defaults);
    EXPECT_EQ(window.FieldsFont().Name(), "MS Sans Serif");
}

TEST_F(ParamsFileReading, MasterDetailRelationInvertAndValuesOutOfRange)
{
    const QString path = TestWorkDir() + "/md.rep";
    WriteBytes(path, Lines({"[Report parameters]", "Report Type=2", "Relation=4",
                            "Inverted Table=yes", "Fields Alignment=5", "Output File Numbers=5",
                            "OverApp=7", "[Table Font]", "Font Name=Detail Face", "Color=0x000000FF"}));
    MakeMain();
    OpenParamsWindow(path, true);
    const TFp &window = *Main->ActiveMDIChild();
    // Relation=4 is shown as ">=". Since ">" is written as 3, the numbers follow the list of
    // operators.
    EXPECT_EQ(window.sg1->Cells(2, 4), ">=");
    // "yes" is no whole number: the Boolean's default.
    EXPECT_EQ(window.sg1->Cells(6, 2), "No");
    // Out-of-range values are kept as read: alignment 5 and OverApp 7. Output File Numbers=5
    // becomes 1 in a master-detail report, but stays 5 in the form file below. rb7 is checked in
    // both.
    EXPECT_EQ(window.FieldsAlignValue(), 5);
    EXPECT_EQ(window.OutFileValue(), 1);
    EXPECT_TRUE(window.rb7->isChecked());
    EXPECT_EQ(window.OverAppValue(), 7);
    EXPECT_EQ(window.TableFont().Name(), "Detail Face");
    // The hexadecimal color 0x000000FF is read as 255, that is clRed.
    EXPECT_EQ(window.TableFont().Color(), clRed);
    EXPECT_TRUE(Shown(window.sbTFont));

    WriteBytes(path, Lines({"[Report parameters]", "Report Type=0", "Output File Numbers=5",
                            "Relation=9"}));
    OpenParamsWindow(path, true);
    EXPECT_EQ(Main->ActiveMDIChild()->OutFileValue(), 5);
    EXPECT_TRUE(Main->ActiveMDIChild()->rb7->isChecked());
}

TEST_F(ParamsFileReading, AMissingFileLeavesTheWindowAsItWas)
{
    MakeMain();
    TFp &window = NewWindow();
    // The window is changed so that a failed read can be seen to leave the kind, the template name
    // and the modified flag alone.
    window.rbT1->click();
    window.PattNameEdit->setText("kept.doc");
    Responder->ThenButton(mrOk);
    // A missing file makes the read return false and shows a Stop message with the Attention
    // caption.
    EXPECT_FALSE(window.ReadParamsFile(TestWorkDir() + "/gone.rep"));
    EXPECT_EQ(Responder->LastPrompt().Text, "The file \"" + TestWorkDir() + "/gone.rep\" was not found");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Attention");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    EXPECT_EQ(window.ReportKind(), rtColumnar);
    EXPECT_EQ(window.PattNameEdit->text(), "kept.doc");
    EXPECT_TRUE(window.Modified());
    window.SetModified(false);
}
