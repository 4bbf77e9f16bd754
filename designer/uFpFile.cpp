// The report parameters file of the window: an INI file written key by key into the existing
// file (keys a save does not write keep their values) and read back into the controls.
//
// Sections: "Report parameters" (the kind, the common keys, the form kind's data source and
// every master-detail key but the SQL lines), "1" to "N" (the columnar kind's sources; for the
// master-detail kind "1" and "2" hold the SQL lines of the master and detail rows), "Fields Font"
// and "Table Font". A row's SQL text is "SQL count" and one key per line, SQL[0], SQL[1] ...
// made of "SQL[", the line's number and "]" cut to seven characters. So only the first 1000
// lines have keys of their own, and a longer text is refused rather than written over itself.
#include "uFp.h"

#include "GridColumns.h"

#include "IniFile.h"
#include "MessageBoxes.h"
#include "StringGrid.h"
#include "main.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString MainSection = "Report parameters";
const QString FieldsFontSection = "Fields Font";
const QString TableFontSection = "Table Font";
constexpr int SqlLinesWithKeys = 1000; // lines 1000 and on would share the keys of 100 to 999

QString SqlKey(int line)
{
    return ("SQL[" + QString::number(line) + "]").left(7);
}

// The grid's inverted column shows "Yes" or "No"; the writers store true only for the exact text
// "Yes", so a value read back shows the same text.
QString InvertedText(bool inverted)
{
    return inverted ? "Yes" : "No";
}

} // namespace

// --- saving ---

void TFp::SaveParams()
{
    // An untitled window has no file to write to, so Save refuses it as it refuses parameters that
    // fail the partial check or SQL too long for the file; Save As is the way out. SqlFitsTheFile
    // shows its own message before this beep.
    if (FIsNew || !CheckParams(false) || !SqlFitsTheFile()) {
        MessageBeep(0);
        return;
    }
    // The path is the caption's, so the keys go into the file the window was opened from or last
    // saved as.
    WriteParamsTo(FilePath());
    SetModified(false);
}

void TFp::SaveParamsAs()
{
    if (!CheckParams(false) || !SqlFitsTheFile()) {
        MessageBeep(0);
        return;
    }
    SaveRepSaveDialog.SetTitle("Parameters File");
    SaveRepSaveDialog.SetFilter("Parameters File (*.rep)|*.rep");
    SaveRepSaveDialog.SetDefaultExt("rep");
    // The dialog starts at the current path, which for an untitled window is its "NonameNN.rep"
    // name.
    SaveRepSaveDialog.SetFileName(FilePath());
    if (!SaveRepSaveDialog.Execute())
        return;
    const QString path = SaveRepSaveDialog.FileName();
    // The caption takes the chosen path first; it is the file path that later plain Saves use.
    SetTitle(path);
    WriteParamsTo(path);
    // An untitled window's first save adds its path to the reopen list; an already named window
    // instead rewrites the text of the list's front item with the new path.
    if (MainForm) {
        if (FIsNew) {
            MainForm->AddToReopenList(path);
        } else if (!MainForm->ReopenItems().isEmpty()) {
            MainForm->ReopenItems().front()->setText("&0. " + path);
        }
    }
    // From here the window has a file of its own, so plain Save accepts it.
    FIsNew = false;
    SetModified(false);
}

bool TFp::SqlFitsTheFile()
{
    // The rows whose SQL goes into the file: both master-detail rows, every columnar row up to the
    // count field (three tables check rows 1 to 3), or the form kind's one row.
    const int rows = FKind == rtMasterDetail ? 2 : FKind == rtColumnar ? TableCount() : 1;
    for (int r = 1; r <= rows; ++r) {
        const QStringList *sql = sg1->RowLines(r);
        // A row with no SQL lines passes; one with 1001 lines stops the save before any key is
        // written.
        if (sql && sql->size() > SqlLinesWithKeys) {
            FMessage = QString("The SQL text of table %1 has %2 lines; a report parameters file "
                               "holds at most %3 lines of SQL text for a table")
                           .arg(r)
                           .arg(sql->size())
                           .arg(SqlLinesWithKeys);
            MessageBox(FMessage, "Error", TMsgButtons::Ok, TMsgIcon::Information);
            return false;
        }
    }
    return true;
}

void TFp::WriteParamsTo(const QString &Path)
{
    // The keys go into the file as one piece: a save that fails on the way leaves the file
    // as it was, and a whole save costs one write of the file.
    TIniFile ini(Path);
    TIniFile::TBatch save(ini);
    // The kind is written first and decides which writer fills in the rest.
    ini.WriteInteger(MainSection, "Report Type", FKind);
    if (FKind == rtMasterDetail)
        WriteMasterDetailParams(ini);
    else
        WriteTablesParams(ini);
    save.Commit();
}

void TFp::WriteTablesParams(TIniFile &Ini)
{
    const bool columnar = FKind == rtColumnar;
    const int tables = columnar ? TableCount() : 1;
    Ini.WriteInteger(MainSection, "Number Of Tables", tables);
    for (int r = 1; r <= tables; ++r) {
        // The form kind's one row goes into the main section, a columnar row r into the section
        // named by its number, so table 2 is "[2]".
        const QString section = columnar ? QString::number(r) : MainSection;
        Ini.WriteString(section, "Database Name", sg1->Cells(gcDatabase, r));
        Ini.WriteString(section, "Table Name", sg1->Cells(gcTable, r));
        Ini.WriteString(section, "First Record Number", sg1->Cells(gcFirstRecord, r));
        Ini.WriteString(section, "Last Record Number", sg1->Cells(gcLastRecord, r));
        if (FKind == rtForm) {
            // The loop runs once for the form kind, so this key is written once; that is why the
            // common writer below is told to leave it out.
            Ini.WriteInteger(MainSection, "Output File Numbers", FOutFile);
        } else if (columnar) {
            Ini.WriteString(section, "Number In Document", sg1->Cells(gcNumber, r));
            Ini.WriteBool(section, "Inverted Table", sg1->Cells(gcInverted, r) == QLatin1String("Yes"));
        }
        // A row without SQL lines writes no SQL keys, so keys a previous save left in that section
        // keep their values.
        WriteSqlParams(Ini, section, sg1->RowLines(r));
    }
    WriteCommonParams(Ini, false);
    // Only a choice of the window's own fonts writes the fields font; with document fonts the
    // section stays as the file had it.
    if (FFontChoice == 1)
        WriteFontParams(Ini, FieldsFontSection, FFieldsFont);
}

void TFp::WriteMasterDetailParams(TIniFile &Ini)
{
    // Row 1 is the master and row 2 the detail; their keys all go into the main section, and only
    // their SQL lines go into sections "1" and "2".
    Ini.WriteString(MainSection, "Main Form Database Name", sg1->Cells(gcDatabase, 1));
    Ini.WriteString(MainSection, "Main Form Table Name", sg1->Cells(gcTable, 1));
    Ini.WriteString(MainSection, "Main Form First Record Number", sg1->Cells(gcFirstRecord, 1));
    Ini.WriteString(MainSection, "Main Form Last Record Number", sg1->Cells(gcLastRecord, 1));
    WriteSqlParams(Ini, "1", sg1->RowLines(1));
    Ini.WriteString(MainSection, "Detail Table Database Name", sg1->Cells(gcDatabase, 2));
    Ini.WriteString(MainSection, "Detail Table Name", sg1->Cells(gcTable, 2));
    Ini.WriteString(MainSection, "Detail Table First Record Number", sg1->Cells(gcFirstRecord, 2));
    Ini.WriteString(MainSection, "Detail Table Last Record Number", sg1->Cells(gcLastRecord, 2));
    Ini.WriteBool(MainSection, "Inverted Table", sg1->Cells(gcInverted, 2) == QLatin1String("Yes"));
    WriteSqlParams(Ini, "2", sg1->RowLines(2));
    // The condition row gives the two field names; the relation is stored as the window's number,
    // not as the symbol in the cell.
    Ini.WriteString(MainSection, "Master Field", sg1->Cells(ccMasterField, ConditionRow));
    Ini.WriteString(MainSection, "Detail Field", sg1->Cells(ccDetailField, ConditionRow));
    Ini.WriteInteger(MainSection, "Relation", FRelation);
    WriteCommonParams(Ini, true);
    if (FFontChoice == 1) {
        WriteFontParams(Ini, FieldsFontSection, FFieldsFont);
        WriteFontParams(Ini, TableFontSection, FTableFont);
    }
}

void TFp::WriteCommonParams(TIniFile &Ini, bool WithOutputFileNumbers)
{
    Ini.WriteString(MainSection, "Document Template Name", PattNameEdit->text());
    Ini.WriteString(MainSection, "Output File Name", FileOutNameEdit->text());
    Ini.WriteInteger(MainSection, "Fields Alignment", FAlign);
    if (WithOutputFileNumbers)
        Ini.WriteInteger(MainSection, "Output File Numbers", FOutFile);
    // Stored as true for choice 0; reading maps true back to rb4 and false to rb5.
    Ini.WriteBool(MainSection, "Use Document Fonts", FFontChoice == 0);
    Ini.WriteBool(MainSection, "Show Winword", chbShowWord->isChecked());
    Ini.WriteBool(MainSection, "Show Report", chbShowRpt->isChecked());
    Ini.WriteInteger(MainSection, "OverApp", FOverApp);
}

void TFp::WriteSqlParams(TIniFile &Ini, const QString &Section, const QStringList *Sql)
{
    if (!Sql)
        return;
    // The count comes before the lines and tells the reader how many keys to read: three lines
    // give "SQL count" 3 and SQL[0] to SQL[2].
    Ini.WriteInteger(Section, "SQL count", static_cast<int>(Sql->size()));
    for (int i = 0; i < Sql->size(); ++i)
        Ini.WriteString(Section, SqlKey(i), Sql->at(i));
}

void TFp::WriteFontParams(TIniFile &Ini, const QString &Section, const TFont &Font)
{
    Ini.WriteString(Section, "Font Name", Font.Name());
    Ini.WriteInteger(Section, "Font Size", Font.Size());
    Ini.WriteInteger(Section, "CharSet", Font.CharSet());
    Ini.WriteBool(Section, "Bold", Font.Style().testFlag(fsBold));
    Ini.WriteBool(Section, "Italic", Font.Style().testFlag(fsItalic));
    Ini.WriteBool(Section, "Underline", Font.Style().testFlag(fsUnderline));
    Ini.WriteBool(Section, "StrikeOut", Font.Style().testFlag(fsStrikeOut));
    Ini.WriteInteger(Section, "Color", Font.Color());
}

// --- reading ---

bool TFp::ReadParamsFile(const QString &FileName)
{
    // A missing file leaves the window untouched, since the reset comes only after this check.
    if (!QFileInfo(FileName).isFile()) {
        MessageBox("The file \"" + FileName + "\" was not found", "Attention", TMsgButtons::Ok,
                   TMsgIcon::Stop);
        return false;
    }
    // The reset returns the grid to the form layout that SelectKindAsRead starts from.
    ResetParams();
    const TIniFile ini(FileName);
    // An unknown kind keeps its number in FKind; after the message the common keys are still read.
    FKind = ini.ReadInteger(MainSection, "Report Type", rtForm);
    if (FKind == rtForm || FKind == rtColumnar)
        ReadTablesParams(ini);
    else if (FKind == rtMasterDetail)
        ReadMasterDetailParams(ini);
    else
        ShowMessage("Unknownen report type!");

    PattNameEdit->setText(ini.ReadString(MainSection, "Document Template Name", QString()));
    FileOutNameEdit->setText(ini.ReadString(MainSection, "Output File Name", QString()));

    // A value outside its choices keeps its number; no button is checked for it.
    FAlign = ini.ReadInteger(MainSection, "Fields Alignment", 0);
    QRadioButton *alignments[] = {rb1, rb2, rb3};
    if (FAlign >= 0 && FAlign <= 2)
        alignments[FAlign]->setChecked(true);

    // The output-file option is read here only when its panel is shown after the kind switch; a
    // hidden panel leaves FOutFile as reset or ReadTablesParams set it.
    if (!pnlOFNum->isHidden()) {
        FOutFile = ini.ReadInteger(MainSection, "Output File Numbers", 0);
        (FOutFile == 0 ? rb6 : rb7)->setChecked(true);
    }
    (ini.ReadBool(MainSection, "Use Document Fonts", false) ? rb4 : rb5)->setChecked(true);
    chbShowWord->setChecked(ini.ReadBool(MainSection, "Show Winword", false));
    chbShowRpt->setChecked(ini.ReadBool(MainSection, "Show Report", false));
    FOverApp = ini.ReadInteger(MainSection, "OverApp", oaOverwrite);
    QRadioButton *policies[] = {rbR0, rbR1, rbR2};
    if (FOverApp >= 0 && FOverApp <= 2)
        policies[FOverApp]->setChecked(true);
    // The font-choice handler runs with FFontChoice as it stands after the buttons above were set.
    rb4Click(FFontChoice);

    // The fields font is read for every kind, taking the reader's defaults when its section is
    // absent; only the master-detail kind reads the table font.
    ReadFontParams(ini, FieldsFontSection, FFieldsFont);
    SetFontOfButton(sbFFont, FFieldsFont);
    if (FKind == rtMasterDetail) {
        ReadFontParams(ini, TableFontSection, FTableFont);
        SetFontOfButton(sbTFont, FTableFont);
    }
    // The window as read counts as unchanged, whatever the control changes above did to the flag.
    SetModified(false);
    // The grid's cells were set directly, so it is repainted to show them.
    sg1->viewport()->update();
    return true;
}

void TFp::SelectKindAsRead(int Kind)
{
    // The switch starts from the form layout that the reset left.
    FKind = rtForm;
    QRadioButton *buttons[] = {rbT0, rbT1, rbT2};
    // setChecked on a button already checked changes nothing and emits no signal, so the kind's
    // handler is then called directly.
    if (buttons[Kind]->isChecked())
        rbT0Click(Kind);
    else
        buttons[Kind]->setChecked(true);
}

void TFp::ReadTablesParams(const TIniFile &Ini)
{
    // The kind is kept aside because SelectKindAsRead sets FKind back to rtForm before switching.
    const int kind = FKind;
    const bool columnar = kind == rtColumnar;
    const int tables = Ini.ReadInteger(MainSection, "Number Of Tables", 1);
    // The file's table count goes into FColumnarCount before the kind switch runs.
    FColumnarCount = tables;
    SelectKindAsRead(kind);
    // A file naming more tables than MaxGridRows has only its first MaxGridRows rows read.
    for (int r = 1; r <= tables && r <= MaxGridRows; ++r) {
        const QString section = columnar ? QString::number(r) : MainSection;
        sg1->SetCells(gcDatabase, r, Ini.ReadString(section, "Database Name", QString()));
        sg1->SetCells(gcTable, r, Ini.ReadString(section, "Table Name", QString()));
        // The defaults "1" and "0" mean from the first record to the last.
        sg1->SetCells(gcFirstRecord, r, Ini.ReadString(section, "First Record Number", "1"));
        sg1->SetCells(gcLastRecord, r, Ini.ReadString(section, "Last Record Number", "0"));
        if (columnar) {
            sg1->SetCells(gcNumber, r, Ini.ReadString(section, "Number In Document", "1"));
            sg1->SetCells(gcInverted, r, InvertedText(Ini.ReadBool(section, "Inverted Table", false)));
        } else {
            // The loop runs once for the form kind, so its output-file option is read once.
            FOutFile = Ini.ReadInteger(MainSection, "Output File Numbers", 0);
            (FOutFile == 0 ? rb6 : rb7)->setChecked(true);
        }
        ReadSqlParams(Ini, section, r);
    }
}

void TFp::ReadMasterDetailParams(const TIniFile &Ini)
{
    // The count field is set before the kind switch, which then reshapes the grid for the
    // master-detail layout.
    SetTableCount(4);
    SelectKindAsRead(rtMasterDetail);
    sg1->SetCells(gcDatabase, 1, Ini.ReadString(MainSection, "Main Form Database Name", QString()));
    sg1->SetCells(gcTable, 1, Ini.ReadString(MainSection, "Main Form Table Name", QString()));
    sg1->SetCells(gcFirstRecord, 1, Ini.ReadString(MainSection, "Main Form First Record Number", "1"));
    sg1->SetCells(gcLastRecord, 1, Ini.ReadString(MainSection, "Main Form Last Record Number", "0"));
    ReadSqlParams(Ini, "1", 1);
    sg1->SetCells(gcDatabase, 2, Ini.ReadString(MainSection, "Detail Table Database Name", QString()));
    sg1->SetCells(gcTable, 2, Ini.ReadString(MainSection, "Detail Table Name", QString()));
    sg1->SetCells(gcFirstRecord, 2, Ini.ReadString(MainSection, "Detail Table First Record Number", "1"));
    sg1->SetCells(gcLastRecord, 2, Ini.ReadString(MainSection, "Detail Table Last Record Number", "0"));
    sg1->SetCells(gcInverted, 2, InvertedText(Ini.ReadBool(MainSection, "Inverted Table", false)));
    ReadSqlParams(Ini, "2", 2);
    sg1->SetCells(ccMasterField, ConditionRow, Ini.ReadString(MainSection, "Master Field", QString()));
    sg1->SetCells(ccDetailField, ConditionRow, Ini.ReadString(MainSection, "Detail Field", QString()));
    // A relation without a symbol leaves the cell empty, for the user to choose one.
    const int relation = Ini.ReadInteger(MainSection, "Relation", EQ);
    sg1->SetCells(ccRelation, ConditionRow, relation >= 0 && relation < int(RelationSymbols.size())
                            ? QString(RelationSymbols[size_t(relation)]) : QString());
}

void TFp::ReadSqlParams(const TIniFile &Ini, const QString &Section, int Row)
{
    // A count beyond the lines that have keys of their own can only repeat those lines.
    const int count = qMin(Ini.ReadInteger(Section, "SQL count", 0), SqlLinesWithKeys);
    if (count <= 0)
        return;
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << Ini.ReadString(Section, SqlKey(i), QString());
    // A row that already holds a list has it replaced in place; otherwise the grid is given a new
    // list for the row.
    if (QStringList *sql = sg1->RowLines(Row))
        *sql = lines;
    else
        sg1->SetRowLines(Row, std::make_unique<QStringList>(lines));
    // The SQL cell shows the text's first line; the list is never empty here because count is at
    // least 1.
    sg1->SetCells(gcSql, Row, lines.front());
}

void TFp::ReadFontParams(const TIniFile &Ini, const QString &Section, TFont &Font)
{
    // A missing font section gives these fixed defaults, a plain black font with no style.
    Font.SetName(Ini.ReadString(Section, "Font Name", TFont::DefaultName));
    Font.SetSize(Ini.ReadInteger(Section, "Font Size", 8));
    Font.SetCharSet(Ini.ReadInteger(Section, "CharSet", 204));
    TFontStyles style;
    if (Ini.ReadBool(Section, "Bold", false))
        style |= fsBold;
    if (Ini.ReadBool(Section, "Italic", false))
        style |= fsItalic;
    if (Ini.ReadBool(Section, "Underline", false))
        style |= fsUnderline;
    if (Ini.ReadBool(Section, "StrikeOut", false))
        style |= fsStrikeOut;
    Font.SetStyle(style);
    Font.SetColor(Ini.ReadInteger(Section, "Color", clBlack));
}
