// The line texts below are the word processor's commands as the generated macros send them;
// each generator keeps its two dialects side by side so that a change to one is seen next to
// the other.
#include "DocumentLines.h"

#include "MacroMachinery.h"
#include "MacroText.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

bool WordVisible = false;
bool OutputHasContent = false;

namespace {

// WordBasic dialog arguments take the numbers 1 and 0, while VBA properties take the literals True
// and False; for example, a bold font gives ".Bold=1" in one dialect and "dlg.Bold=True" in the
// other.
QString Flag(bool on, bool wordBasic)
{
    if (wordBasic)
        return on ? "1" : "0";
    return on ? "True" : "False";
}

// Passes the value through MacroString before it replaces the "%s" of the pattern, as every name
// placed inside a string literal of these lines must be.
QString Quoted(const char *pattern, const QString &value)
{
    return FillLine(pattern, MacroString(value));
}

} // namespace

// Only an exact match counts, so a custom colour that is close to a named one still yields 0, and
// that 0 is written as the font's colour.
int WordColorIndex(TColor color)
{
    switch (color) {
    case clBlack: return 1;
    case clBlue: return 2;
    case clAqua: return 3;
    case clLime: return 4;
    case clFuchsia: return 5;
    case clRed: return 6;
    case clYellow: return 7;
    case clWhite: return 8;
    case clNavy: return 9;
    case clTeal: return 10;
    case clGreen: return 11;
    case clPurple: return 12;
    case clMaroon: return 13;
    case clOlive: return 14;
    case clGray: return 15;
    case clSilver: return 16;
    default: return 0;
    }
}

// WordBasic sets the font in one FormatFont statement with named arguments. VBA fills the Format
// Font dialog object field by field and then executes it. Either way the result applies to
// whatever is selected when the lines run.
void AddFormatFontLines(const TFont &Font, QStringList &Lines)
{
    const bool wb = UseWordBasic;
    const TFontStyles style = Font.Style();
    const QString bold = Flag(style.testFlag(fsBold), wb);
    const QString italic = Flag(style.testFlag(fsItalic), wb);
    const QString underline = Flag(style.testFlag(fsUnderline), wb);
    const QString strike = Flag(style.testFlag(fsStrikeOut), wb);
    const QString color = QString::number(WordColorIndex(Font.Color()));
    const QString points = QString::number(Font.Size());
    if (wb) {
        Lines << "FormatFont .Font=\"" + MacroString(Font.Name()) + "\",.Points=" + points + ",.Color=" + color +
                     ",.Bold=" + bold + ",.Italic=" + italic + ",.Underline=" + underline +
                     ",.Strikethrough=" + strike;
        return;
    }
    Lines << "Set dlg=Dialogs(wdDialogFormatFont)" << Quoted("dlg.Font=\"%s\"", Font.Name())
          << "dlg.Points=" + points << "dlg.Bold=" + bold << "dlg.Italic=" + italic
          << "dlg.Underline=" + underline << "dlg.StrikeThrough=" + strike << "dlg.Color=" + color
          << "dlg.Execute";
}

// Switches off background spelling, pagination and automatic or fast saves, and turns on draft
// view, for the time the copies are filled. AddOptionsRestoreLines later sets fixed values rather
// than the ones found before.
void AddOptionsOffLines(QStringList &Lines)
{
    if (UseWordBasic) {
        Lines << "ToolsOptionsSpelling .AutomaticSpellChecking=0"
              << "ToolsOptionsGeneral .Pagination=0"
              << "ToolsOptionsEdit .ReplaceSelection=1,.SmartCutPaste=0"
              << "ToolsOptionsSave .FastSaves=0,.AutoSave=0"
              << "ToolsOptionsView .DraftFont=1";
        return;
    }
    Lines << "ActiveDocument.SpellingChecked=True"
          << "ActiveDocument.ShowSpellingErrors=False"
          << "With Options"
          << ".CheckSpellingAsYouType=False"
          << ".Pagination=False"
          << ".ReplaceSelection=True"
          << ".SmartCutPaste=True"
          << ".AllowFastSave=False"
          << ".BackgroundSave=False"
          << ".SaveInterval=0"
          << "ActiveWindow.View.Draft=True"
          << "End With";
}

// Puts a "Temp" bookmark at the selection and goes to the next REF field. The loop compares the
// selection with the bookmark, which was set just before the last go-to. It ends once a go-to
// leaves the selection where it was, so with no REF field at all the body never runs.
void AddUpdateRefFieldsLines(QStringList &Lines)
{
    if (UseWordBasic) {
        // Built once and used twice: before the loop and at the end of each pass.
        const QString goToRef = FillLine(u"EditGoTo .Destination = \"%s\""_s, u"d'Ref'"_s);
        Lines << u"StartOfDocument"_s
              << u"EditBookmark \"Temp\", .Add"_s
              << goToRef
              << u"While CmpBookmarks(\"\\Sel\", \"Temp\") <> 0"_s
              << u" UpdateFields"_s
              << u" EditBookmark \"Temp\", .Add"_s
              << goToRef
              << u"Wend"_s
              << u"EditBookmark \"Temp\", .Delete"_s;
        return;
    }
    Lines << u"ActiveDocument.Bookmarks.Add Name:=\"temp\""_s
          << u"With Selection"_s
          << u".HomeKey Unit:=wdStory,Extend:=wdMove"_s
          << u".Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\""_s
          << u"End With"_s
          << u"With ActiveDocument.Bookmarks"_s
          << u"While (.Item(\"\\Sel\").Range.Start <> _"_s
          << u".Item(\"temp\").Range.Start) or _"_s
          << u"(.Item(\"\\Sel\").Range.End <> _"_s
          << u".Item(\"temp\").Range.End) "_s
          << u"Selection.Fields.Update"_s
          << u".Add Name:=\"temp\""_s
          << u"Selection.Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\""_s
          << u"Wend"_s
          << u".Item(\"temp\").Delete"_s
          << u"End With"_s;
}

// The REF fields are updated before the options lines. AddFinish* then adds the save right after,
// so the saved document holds the updated references. The VBA branch also resets the font of the
// "Normal" style, which the WordBasic branch does not.
void AddOptionsRestoreLines(QStringList &Lines)
{
    AddUpdateRefFieldsLines(Lines);
    if (UseWordBasic) {
        Lines << u"ToolsOptionsSpelling .AutomaticSpellChecking=1"_s
              << u"ToolsOptionsGeneral .Pagination=1"_s
              << u"ToolsOptionsSave .AutoSave=1"_s
              << u"ToolsOptionsView .DraftFont=0, .FieldShading=1"_s
              << u"ToolsOptionsPrint .UpdateFields=0"_s;
        return;
    }
    Lines << u"With ActiveDocument"_s
          << u".SpellingChecked=False"_s
          << u".ShowSpellingErrors=True"_s
          << u"With Options"_s
          << u".CheckSpellingAsYouType=True"_s
          << u".Pagination=True"_s
          << u".AllowFastSave=True"_s
          << u".BackgroundSave=True"_s
          << u".UpdateFieldsAtPrint=False"_s
          << u"End With"_s
          << u".ActiveWindow.View.Draft=False"_s
          << u".ActiveWindow.View.FieldShading=wdFieldShadingAlways"_s
          << u"For Each StylesItem in .Styles"_s
          << u"If StylesItem.NameLocal= \"Normal\" Then"_s
          << u".Styles.Item(\"Normal\").Font.Name=\"Times New Roman\""_s
          << u"End If"_s
          << u"Next"_s
          << u"End With"_s;
}

// VBA must first make the application visible; WordBasic only maximizes or minimizes the window.
void AddShowWordLines(QStringList &Lines)
{
    if (UseWordBasic) {
        Lines << (WordVisible ? "AppMaximize(1)" : "AppMinimize(1)");
        return;
    }
    Lines << "Application.Visible=True"
          << (WordVisible ? "Application.WindowState=wdWindowStateMaximize"
                          : "Application.WindowState=wdWindowStateMinimize");
}

// The existence check runs when the lines are generated. With any other mode, or a missing file, a
// new document is started and OutputHasContent is left unchanged.
void AddOutputDocumentLines(QStringList &Lines, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    if (IfOutFileExist == ofAppend && QFileInfo::exists(OutName)) {
        Lines << Quoted(UseWordBasic ? "FileOpen .Name=\"%s\"" : "Documents.Open FileName:=\"%s\"", OutName);
        OutputHasContent = true;
        return;
    }
    Lines << (UseWordBasic ? "FileNewDefault" : "Documents.Add");
}

// The flag is read before it is set, so only the first copy put into an empty result gets no page
// break. For example, three records appended to a new result give breaks before the second and the
// third. The copy's whole content is copied and the copy is closed unsaved, then pasted at the end
// of the now active document.
void AddAppendToOutputLines(QStringList &Lines)
{
    const bool pageBreak = OutputHasContent;
    OutputHasContent = true;
    if (UseWordBasic) {
        Lines << u"EditSelectAll"_s << u"EditCopy"_s << u"FileClose(2)"_s << u"EndOfDocument"_s;
        if (pageBreak)
            Lines << u"InsertPageBreak"_s;
        Lines << u"EditPaste"_s << u"EndOfDocument"_s << u"CharLeft(1,1)"_s << u"EditCopy"_s << u"CharRight(1,1)"_s;
        return;
    }
    Lines << u"ActiveDocument.Content.Select"_s
          << u"Selection.Range.Copy"_s
          << u"ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges"_s
          << u"With Selection"_s
          << u".EndKey Unit:=wdStory"_s;
    if (pageBreak)
        Lines << u".InsertBreak Type:=wdPageBreak"_s;
    Lines << u".Range.Paste"_s
          << u".EndKey Unit:=wdStory"_s
          << u".MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdExtend"_s
          << u".Range.Copy"_s
          << u".MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdExtend"_s
          << u"End With"_s;
}

QString SaveDocumentLine(const QString &Name)
{
    return Quoted(UseWordBasic ? "FileSaveAs(\"%s\",0)" : "ActiveDocument.SaveAs FileName:=\"%s\"", Name);
}

QString CloseDocumentLine()
{
    return UseWordBasic ? u"FileClose(2)"_s : u"ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges"_s;
}

QString NewFromBlankLine(const QString &Blank)
{
    return Quoted(UseWordBasic ? "FileNew .Template=\"%s\"" : "Documents.Add Template:=\"%s\"", Blank);
}

// With ManyOutFiles no result document is opened here, and only the show lines remain.
QStringList IntroMacroBody(TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines;
    AddShowWordLines(lines);
    if (OutFileNumber == OneOutFile)
        AddOutputDocumentLines(lines, IfOutFileExist, OutName);
    return lines;
}

// Unlike the intro, the result document is always opened or created here. The new copy from the
// blank comes after it, so the copy is the active document when the options lines run, which
// matters for the VBA lines addressing ActiveDocument.
QStringList TableIntroMacroBody(const QString &Blank, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines;
    AddShowWordLines(lines);
    AddOutputDocumentLines(lines, IfOutFileExist, OutName);
    lines << NewFromBlankLine(Blank);
    AddOptionsOffLines(lines);
    return lines;
}

// Run once per copy, so it holds neither the show lines nor the result-document lines.
QStringList TopMacroBody(const QString &Blank)
{
    QStringList lines{NewFromBlankLine(Blank)};
    AddOptionsOffLines(lines);
    return lines;
}

// The body is generated when it is loaded, so WordVisible, OutputHasContent and the output file's
// existence count as they stand at this call, not when the macro runs.
void LoadIntroMacro(TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines = IntroMacroBody(OutFileNumber, IfOutFileExist, OutName);
    LoadMacroModule(lines, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);
}

void LoadTableIntroMacro(const QString &Blank, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines = TableIntroMacroBody(Blank, IfOutFileExist, OutName);
    LoadMacroModule(lines, EngineMacros::TableIntro.MacroName, EngineMacros::TableIntro.ModuleName);
}

void LoadTopMacro(const QString &Blank)
{
    QStringList lines = TopMacroBody(Blank);
    LoadMacroModule(lines, EngineMacros::Top.MacroName, EngineMacros::Top.ModuleName);
}

void AddFinishOneFileLines(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName)
{
    if (OutFileNumber != OneOutFile)
        return;
    AddOptionsRestoreLines(Batch);
    Batch << SaveDocumentLine(OutName);
}

// When no table was found, the copy is closed unsaved and OutputHasContent is not touched. The
// result document is then saved with whatever it already held.
void AddFinishTableReportLines(QStringList &Batch, bool TableFound, const QString &OutName)
{
    if (TableFound)
        AddAppendToOutputLines(Batch);
    else
        Batch << CloseDocumentLine();
    AddOptionsRestoreLines(Batch);
    Batch << SaveDocumentLine(OutName);
}
