/*
 * Finds the field placeholders of a form blank and fills them with a record's values. Both tasks
 * run as generated word-processor macros, and files are the only way data comes back from them.
 * The scan-form macro is built from a line table per dialect with four values filled in.
 * RunScanFormMacro deletes any old scan file, runs the batch, waits for the file, appends its
 * entries to FormPosList and removes it. The fill-form macro reads, per value, two positions, a
 * boolean flag and one text line from the form data file, and replaces that range of the document.
 */
#include "FieldPlaceholders.h"

#include "DocumentLines.h"
#include "IntegerReader.h"
#include "MacroMachinery.h"
#include "MacroText.h"
#include "ScanFileWait.h"
#include "TextFile.h"

#include "Query.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Appended to by RunScanFormMacro and never cleared in this file.
TFormPosList FormPosList;
int PosShift = 0;

namespace {

// The lines of the scan-form macro. The four lines holding "%s" are filled, in this order, with
// the scan file's path, the find text, the field count and the marker.
const char *const WordBasicScanForm[] = {
    R"x(Open "%s" for Output As #1)x",
    R"x(StartOfDocument)x",
    R"x(EditFind .Find="%s", .Direction=0)x",
    R"x(While EditFindFound())x",
    R"x( CharRight(1))x",
    R"x( CharLeft(1))x",
    R"x( NotMove = 0)x",
    R"x( s$ = GetBookmark$("\Char"))x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x( While (Asc(c$) >= Asc("0")) And (Asc(c$) <= Asc("9")))x",
    R"x(  CharRight(1))x",
    R"x(  s$ = GetBookmark$("\Char"))x",
    R"x(  If Len(s$) <> 0 Then)x",
    R"x(   c$ = Left$(s$, 1))x",
    R"x(  Else)x",
    R"x(   c$ = Chr$(0))x",
    R"x(  End If)x",
    R"x( Wend)x",
    R"x(EndPos=GetSelStartPos())x",
    R"x( CharLeft(1))x",
    R"x( s$ = GetBookmark$("\Char"))x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x( While (Asc(c$) >= Asc("0")) And (Asc(c$) <= Asc("9")))x",
    R"x(  If CharLeft(1) = 0 Then)x",
    R"x(   NotMove = 1)x",
    R"x(   c$ = Chr$(0))x",
    R"x(   Goto Done1)x",
    R"x(  End If)x",
    R"x(  s$ = GetBookmark$("\Char"))x",
    R"x(  If Len(s$) <> 0 Then)x",
    R"x(   c$ = Left$(s$, 1))x",
    R"x(  Else)x",
    R"x(   c$ = Chr$(0))x",
    R"x(  End If)x",
    R"x(Done1:)x",
    R"x( Wend)x",
    R"x( If NotMove = 0 Then)x",
    R"x(  CharRight(1))x",
    R"x( End If)x",
    R"x(BegPos=GetSelStartPos())x",
    R"x(s$=GetText$(BegPos,EndPos))x",
    R"x( k = Val(s$))x",
    R"x(If (k>0) And (k<=%s) Then)x",
    R"x(  NotMove = 0)x",
    R"x(  CharRight(1))x",
    R"x(  WordLeft(1))x",
    R"x(  CharLeft(1))x",
    R"x(  s$ = GetBookmark$("\Char"))x",
    R"x(  If Len(s$) <> 0 Then)x",
    R"x(   c$ = Left$(s$, 1) )x",
    R"x(  Else)x",
    R"x(   c$ = Chr$(0))x",
    R"x(  End If)x",
    R"x(  While c$ = "%s")x",
    R"x(   If CharLeft(1) = 0 Then)x",
    R"x(    NotMove = 1)x",
    R"x(    c$ = Chr$(0))x",
    R"x(    Goto Done2)x",
    R"x(   End If)x",
    R"x(   If Len(Selection$()) = 0 Then)x",
    R"x(    CharRight(1))x",
    R"x(    CharLeft(1))x",
    R"x(    NotMove = 1)x",
    R"x(    c$ = Chr$(0))x",
    R"x(    Goto Done2)x",
    R"x(   End If)x",
    R"x(   s$ = GetBookmark$("\Char"))x",
    R"x(   If Len(s$) <> 0 Then)x",
    R"x(    c$ = Left$(s$, 1))x",
    R"x(   Else)x",
    R"x(    c$ = Chr$(0))x",
    R"x(   End If)x",
    R"x(Done2:)x",
    R"x(  Wend)x",
    R"x(  If NotMove = 0 Then)x",
    R"x(   CharRight(1))x",
    R"x(  End If)x",
    R"x(BegPos=GetSelStartPos())x",
    R"x(s$=GetText$(BegPos,EndPos))x",
    R"x(Print #1,GetSelStartPos(),k-1,Len(s$))x",
    R"x( End If)x",
    R"x(SetSelRange EndPos,EndPos)x",
    R"x(CharRight(1))x",
    R"x(jnow=Now())x",
    R"x( RepeatFind)x",
    R"x(Wend)x",
    R"x(Close #1)x",
};
// Takes the same steps as the WordBasic table, using Selection methods, with the same four
// substitutions in the same order. At each find, the macro walks right over the digits to EndPos
// and back left over them, and reads the number k. When 1 <= k <= field count, it walks left over
// the run of markers and prints the start position, k-1 and the length of the text. For example,
// "##12" with 20 fields prints the first "#"'s position, 11 and 4. A number of 0 or above the
// count prints nothing.
const char *const VbaScanForm[] = {
    R"x(Open "%s" for Output As #1)x",
    R"x(With Selection)x",
    R"x(.HomeKey Unit:=wdStory,Extend:=wdMove)x",
    R"x(.Find.Execute FindText:="%s",Forward:=True,MatchWholeWord:=False)x",
    R"x(While .Find.Found)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1)x",
    R"x(.MoveLeft Unit:=wdCharacter,Count:=1)x",
    R"x( NotMove = 0)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x( While (Asc(c$) >= Asc("0")) And (Asc(c$) <= Asc("9")))x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x( Wend)x",
    R"x(EndPos=.Start)x",
    R"x(.MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x( While (Asc(c$) >= Asc("0")) And (Asc(c$) <= Asc("9")))x",
    R"x(If .MoveLeft (Unit:=wdCharacter,Count:=1,Extend:=wdMove)=0 Then)x",
    R"x(   NotMove = 1)x",
    R"x(   c$ = Chr$(0))x",
    R"x(   Goto Done1)x",
    R"x(  End If)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x(Done1:)x",
    R"x( Wend)x",
    R"x( z=0)x",
    R"x( If NotMove = 0 Then)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x( End If)x",
    R"x(BegPos=.Start)x",
    R"x(s$=ActiveDocument.Range(BegPos,EndPos).Text)x",
    R"x( k = Val(s$))x",
    R"x(If (k>0) And (k<=%s) Then)x",
    R"x(  NotMove = 0)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1)x",
    R"x(.MoveLeft Unit:=wdWord,Count:=1,Extend:=wdMove)x",
    R"x(.MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x(  While c$ = "%s")x",
    R"x(Curlen = Len(Selection.Text))x",
    R"x(If .MoveLeft (Unit:=wdCharacter,Count:=1,Extend:=wdMove)=0 Then)x",
    R"x(    NotMove = 1)x",
    R"x(    c$ = Chr$(0))x",
    R"x(    Goto Done2)x",
    R"x(   End If)x",
    R"x(If Abs(Len(Selection.Text)-Curlen) > 1 Then)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(.MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(    NotMove = 1)x",
    R"x(    c$ = Chr$(0))x",
    R"x(    Goto Done2)x",
    R"x(   End If)x",
    R"x(s$ = ActiveDocument.Bookmarks.Item("\Char").Range.Text)x",
    R"x( If Len(s$) <> 0 Then)x",
    R"x(  c$ = Left$(s$, 1))x",
    R"x( Else)x",
    R"x(  c$ = Chr$(0))x",
    R"x( End If)x",
    R"x(Done2:)x",
    R"x(  Wend)x",
    R"x(  If NotMove = 0 Then)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdMove)x",
    R"x(  End If)x",
    R"x(BegPos=.Start)x",
    R"x(s$=ActiveDocument.Range(BegPos,EndPos).Text)x",
    R"x(Print #1,.Start,k-1,Len(s$))x",
    R"x( End If)x",
    R"x(ActiveDocument.Range(Start:=BegPos,End:=EndPos).Select)x",
    R"x(.MoveRight Unit:=wdCharacter, Count:=1, Extend:=wdMove)x",
    R"x(DoEvents)x",
    R"x(Application.Run MacroName:="RepeatFind")x",
    R"x(Wend)x",
    R"x(Close #1)x",
    R"x(End with)x",
};

} // namespace

// Only Pos is compared; FieldIndex and Len play no part, so two entries at one position compare as
// 0.
int CompareFormPos(const TFormPosItem &Item1, const TFormPosItem &Item2)
{
    if (Item1.Pos < Item2.Pos)
        return -1;
    return Item1.Pos == Item2.Pos ? 0 : 1;
}

// A stable sort keeps entries with equal positions in the order the scan file listed them.
void SortFormPosList(TFormPosList &List)
{
    std::stable_sort(List.begin(), List.end(),
                     [](const TFormPosItem &a, const TFormPosItem &b) { return CompareFormPos(a, b) < 0; });
}

QString FormScanFilePath()
{
    return CurrentFolderFile(QString("%1.%2").arg("tmp", "tmp"));
}

// The find text is the marker followed by Word's "^#" any-digit code, so only a marker directly
// followed by a digit is found. The bare marker fills the loop that walks left over repeated
// markers. For example, marker '#' and 12 fields give the find "#^#" and the upper bound 12.
QStringList ScanFormMacroBody(QChar Marker, int FieldCount, const QString &ScanFilePath)
{
    const QStringList values{MacroString(ScanFilePath), MacroString(QString(Marker) + "^#"),
                             QString::number(FieldCount), MacroString(QString(Marker))};
    return UseWordBasic ? FilledLines(WordBasicScanForm, values) : FilledLines(VbaScanForm, values);
}

// The bound comes from the query's field count, so a placeholder numbered above it is never
// listed.
void LoadScanFormMacro(QChar Marker, const TQuery &DataSet)
{
    QStringList lines = ScanFormMacroBody(Marker, DataSet.FieldCount(), FormScanFilePath());
    LoadMacroModule(lines, EngineMacros::ScanForm.MacroName, EngineMacros::ScanForm.ModuleName);
}

// Reads three numbers per entry until only blanks remain; an empty file appends nothing.
void ReadFormScanFile(const QString &Path, TFormPosList &List)
{
    TIntegerReader reader(ReadTextLines(Path), Path);
    while (!reader.OnlyBlanksLeft()) {
        int pos, fieldIndex, len;
        reader.ReadThree(pos, fieldIndex, len);
        List.emplace_back(pos, fieldIndex, len);
    }
}

// The old file is removed first, so a leftover from an earlier scan cannot be read as this scan's
// result. The run line is appended to the caller's batch, so the lines already in it run before
// the scan in the same call. When the wait fails, the list is left unchanged.
void RunScanFormMacro(QStringList &Batch)
{
    const QString path = FormScanFilePath();
    if (QFileInfo::exists(path))
        QFile::remove(path);
    AddRunMacroLine(Batch, EngineMacros::ScanForm);
    RunMacroBatch(Batch);
    if (!WaitForScanFile(path))
        return;
    ReadFormScanFile(path, FormPosList);
    QFile::remove(path);
}

// The font lines come before the boolean check, so a boolean value ends up in WingDings even when
// a font was set. Insert and TypeText type over the selected placeholder range, which relies on
// the selection being replaced; AddOptionsOffLines turns that on in both dialects.
QStringList FillFormMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath)
{
    const QString open = FillLine("Open \"%s\" For Input As #1", MacroString(DataPath));
    QStringList lines;
    if (UseWordBasic) {
        lines << "StartOfDocument" << open << "While Not Eof(1)" << "Input #1, PosBeg,PosEnd,DataIsBoolean"
              << "SetSelRange PosBeg , PosEnd";
        if (!UseDocumentFonts)
            AddFormatFontLines(Font, lines);
        lines << "If DataIsBoolean=1 Then" << "FormatFont .Font=\"WingDings\"" << "End If"
              << "Line Input #1, curline$" << "Insert curline$" << "jnow=Now()" << "Wend" << "Close #1";
        return lines;
    }
    lines << "Selection.HomeKey Unit:=wdStory, Extend:=wdMove" << open << "With Selection" << "While Not Eof(1)"
          << "Input #1, PosBeg,PosEnd,DataIsBoolean" << "ActiveDocument.Range(Start:=PosBeg,End:=PosEnd).Select";
    if (!UseDocumentFonts)
        AddFormatFontLines(Font, lines);
    lines << "If DataIsBoolean=1 Then" << "With Selection.Font" << ".Name=\"WingDings\"" << "End With" << "End If"
          << "Line Input #1, curline$" << ".TypeText Text:=curline$" << "DoEvents" << "Wend" << "End With"
          << "Close #1";
    return lines;
}

// The data path is the global FormDataPath, read when the macro is loaded.
void LoadFillFormMacro(const TFont &Font, bool UseDocumentFonts)
{
    QStringList lines = FillFormMacroBody(Font, UseDocumentFonts, FormDataPath);
    LoadMacroModule(lines, EngineMacros::FillForm.MacroName, EngineMacros::FillForm.ModuleName);
}

void AddRunFillFormLine(QStringList &Lines)
{
    AddRunMacroLine(Lines, EngineMacros::FillForm);
}
