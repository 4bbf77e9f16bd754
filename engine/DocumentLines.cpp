// The line texts below are the word processor's commands as the generated macros send them;
// each generator keeps its two dialects side by side so that a change to one is seen next to
// the other.
#include "DocumentLines.h"

#include "MacroMachinery.h"
#include "MacroText.h"

#include <QFileInfo>

bool WordVisible = false;
bool OutputHasContent = false;

namespace {

QString Flag(bool on, bool wordBasic)
{
    if (wordBasic)
        return on ? "1" : "0";
    return on ? "True" : "False";
}

QString Quoted(const char *pattern, const QString &value)
{
    return FillLine(pattern, MacroString(value));
}

} // namespace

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

void AddUpdateRefFieldsLines(QStringList &Lines)
{
    if (UseWordBasic) {
        const QString goToRef = FillLine("EditGoTo .Destination = \"%s\"", "d'Ref'");
        Lines << "StartOfDocument"
              << "EditBookmark \"Temp\", .Add"
              << goToRef
              << "While CmpBookmarks(\"\\Sel\", \"Temp\") <> 0"
              << " UpdateFields"
              << " EditBookmark \"Temp\", .Add"
              << goToRef
              << "Wend"
              << "EditBookmark \"Temp\", .Delete";
        return;
    }
    Lines << "ActiveDocument.Bookmarks.Add Name:=\"temp\""
          << "With Selection"
          << ".HomeKey Unit:=wdStory,Extend:=wdMove"
          << ".Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\""
          << "End With"
          << "With ActiveDocument.Bookmarks"
          << "While (.Item(\"\\Sel\").Range.Start <> _"
          << ".Item(\"temp\").Range.Start) or _"
          << "(.Item(\"\\Sel\").Range.End <> _"
          << ".Item(\"temp\").Range.End) "
          << "Selection.Fields.Update"
          << ".Add Name:=\"temp\""
          << "Selection.Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\""
          << "Wend"
          << ".Item(\"temp\").Delete"
          << "End With";
}

void AddOptionsRestoreLines(QStringList &Lines)
{
    AddUpdateRefFieldsLines(Lines);
    if (UseWordBasic) {
        Lines << "ToolsOptionsSpelling .AutomaticSpellChecking=1"
              << "ToolsOptionsGeneral .Pagination=1"
              << "ToolsOptionsSave .AutoSave=1"
              << "ToolsOptionsView .DraftFont=0, .FieldShading=1"
              << "ToolsOptionsPrint .UpdateFields=0";
        return;
    }
    Lines << "With ActiveDocument"
          << ".SpellingChecked=False"
          << ".ShowSpellingErrors=True"
          << "With Options"
          << ".CheckSpellingAsYouType=True"
          << ".Pagination=True"
          << ".AllowFastSave=True"
          << ".BackgroundSave=True"
          << ".UpdateFieldsAtPrint=False"
          << "End With"
          << ".ActiveWindow.View.Draft=False"
          << ".ActiveWindow.View.FieldShading=wdFieldShadingAlways"
          << "For Each StylesItem in .Styles"
          << "If StylesItem.NameLocal= \"Normal\" Then"
          << ".Styles.Item(\"Normal\").Font.Name=\"Times New Roman\""
          << "End If"
          << "Next"
          << "End With";
}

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

void AddOutputDocumentLines(QStringList &Lines, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    if (IfOutFileExist == ofAppend && QFileInfo::exists(OutName)) {
        Lines << Quoted(UseWordBasic ? "FileOpen .Name=\"%s\"" : "Documents.Open FileName:=\"%s\"", OutName);
        OutputHasContent = true;
        return;
    }
    Lines << (UseWordBasic ? "FileNewDefault" : "Documents.Add");
}

void AddAppendToOutputLines(QStringList &Lines)
{
    const bool pageBreak = OutputHasContent;
    OutputHasContent = true;
    if (UseWordBasic) {
        Lines << "EditSelectAll" << "EditCopy" << "FileClose(2)" << "EndOfDocument";
        if (pageBreak)
            Lines << "InsertPageBreak";
        Lines << "EditPaste" << "EndOfDocument" << "CharLeft(1,1)" << "EditCopy" << "CharRight(1,1)";
        return;
    }
    Lines << "ActiveDocument.Content.Select"
          << "Selection.Range.Copy"
          << "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges"
          << "With Selection"
          << ".EndKey Unit:=wdStory";
    if (pageBreak)
        Lines << ".InsertBreak Type:=wdPageBreak";
    Lines << ".Range.Paste"
          << ".EndKey Unit:=wdStory"
          << ".MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdExtend"
          << ".Range.Copy"
          << ".MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdExtend"
          << "End With";
}

QString SaveDocumentLine(const QString &Name)
{
    return Quoted(UseWordBasic ? "FileSaveAs(\"%s\",0)" : "ActiveDocument.SaveAs FileName:=\"%s\"", Name);
}

QString CloseDocumentLine()
{
    return UseWordBasic ? "FileClose(2)" : "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges";
}

QString NewFromBlankLine(const QString &Blank)
{
    return Quoted(UseWordBasic ? "FileNew .Template=\"%s\"" : "Documents.Add Template:=\"%s\"", Blank);
}

QStringList IntroMacroBody(TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines;
    AddShowWordLines(lines);
    if (OutFileNumber == OneOutFile)
        AddOutputDocumentLines(lines, IfOutFileExist, OutName);
    return lines;
}

QStringList TableIntroMacroBody(const QString &Blank, TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    QStringList lines;
    AddShowWordLines(lines);
    AddOutputDocumentLines(lines, IfOutFileExist, OutName);
    lines << NewFromBlankLine(Blank);
    AddOptionsOffLines(lines);
    return lines;
}

QStringList TopMacroBody(const QString &Blank)
{
    QStringList lines{NewFromBlankLine(Blank)};
    AddOptionsOffLines(lines);
    return lines;
}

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

void AddFinishTableReportLines(QStringList &Batch, bool TableFound, const QString &OutName)
{
    if (TableFound)
        AddAppendToOutputLines(Batch);
    else
        Batch << CloseDocumentLine();
    AddOptionsRestoreLines(Batch);
    Batch << SaveDocumentLine(OutName);
}
