// The document line generators where a wrong line would go unnoticed until a result looks odd:
// the colour index, the font lines, the append lines with and without their page break, and the
// intro's choice between opening the result and a new document.
#include "DocumentLines.h"
#include "DialectGuard.h"
#include "MacroText.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(DocumentLines, ColourIndexOfEveryNamedColourAndOfOthers)
{
    const struct {
        int r, g, b;
        int index;
    } cases[] = {
        {0, 0, 0, 1},       {0, 0, 255, 2},     {0, 255, 255, 3},   {0, 255, 0, 4},   {255, 0, 255, 5},
        {255, 0, 0, 6},     {255, 255, 0, 7},   {255, 255, 255, 8}, {0, 0, 128, 9},   {0, 128, 128, 10},
        {0, 128, 0, 11},    {128, 0, 128, 12},  {128, 0, 0, 13},    {128, 128, 0, 14}, {128, 128, 128, 15},
        {192, 192, 192, 16}, {254, 0, 0, 0},    {0, 0, 1, 0},       {192, 192, 193, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordColorIndex(c.r + 256 * c.g + 65536 * c.b), c.index) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(WordColorIndex(clWindowText), 0);
    EXPECT_EQ(WordColorIndex(clSystemColor), 0); // a system colour whose low bits are black's
}

TEST(DocumentLines, FontLinesInBothDialects)
{
    TFont font;
    font.SetName("Arial \"Narrow\"");
    font.SetSize(11);
    font.SetColor(clRed);
    font.SetStyle(fsBold | fsUnderline);
    {
        DialectGuard wb(true);
        QStringList lines;
        AddFormatFontLines(font, lines);
        EXPECT_EQ(lines, QStringList({"FormatFont .Font=\"Arial \"\"Narrow\"\"\",.Points=11,.Color=6,.Bold=1,"
                                      ".Italic=0,.Underline=1,.Strikethrough=0"}));
    }
    DialectGuard vba(false);
    font.SetStyle(fsItalic | fsStrikeOut);
    font.SetColor(clWindowText);
    QStringList lines{"before"};
    AddFormatFontLines(font, lines);
    EXPECT_EQ(lines, QStringList({"before", "Set dlg=Dialogs(wdDialogFormatFont)", "dlg.Font=\"Arial \"\"Narrow\"\"\"",
                                  "dlg.Points=11", "dlg.Bold=False", "dlg.Italic=True", "dlg.Underline=False",
                                  "dlg.StrikeThrough=True", "dlg.Color=0", "dlg.Execute"}));
}

// The first call sets OutputHasContent and the second sees it, so only copies after the first get
// the page break. The break's spelling depends on the dialect. The check works by length (exactly
// one more line) and then by removing the break, which must leave the first copy's lines
// unchanged.
TEST(DocumentLines, AppendLinesBreakThePageFromTheSecondCopyOn)
{
    for (bool wordBasic : {true, false}) {
        DialectGuard dialect(wordBasic);
        const QString pageBreak = wordBasic ? "InsertPageBreak" : ".InsertBreak Type:=wdPageBreak";
        // OutputHasContent is a global that outlives each loop turn and test, so it is cleared
        // here to make the first append a true first copy.
        OutputHasContent = false;
        QStringList first;
        AddAppendToOutputLines(first);
        EXPECT_TRUE(OutputHasContent);
        QStringList second;
        AddAppendToOutputLines(second);
        EXPECT_TRUE(OutputHasContent);
        EXPECT_FALSE(first.contains(pageBreak));
        ASSERT_EQ(second.size(), first.size() + 1);
        QStringList withoutBreak = second;
        withoutBreak.removeOne(pageBreak);
        EXPECT_EQ(withoutBreak, first);
        if (wordBasic) {
            EXPECT_EQ(second, QStringList({"EditSelectAll", "EditCopy", "FileClose(2)", "EndOfDocument",
                                           "InsertPageBreak", "EditPaste", "EndOfDocument", "CharLeft(1,1)",
                                           "EditCopy", "CharRight(1,1)"}));
        } else {
            EXPECT_EQ(second, QStringList({"ActiveDocument.Content.Select", "Selection.Range.Copy",
                                           "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges", "With Selection",
                                           ".EndKey Unit:=wdStory", ".InsertBreak Type:=wdPageBreak",
                                           ".Range.Paste", ".EndKey Unit:=wdStory",
                                           ".MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdExtend", ".Range.Copy",
                                           ".MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdExtend", "End With"}));
        }
    }
}

// Across the cases, only OneOutFile with ofAppend and an existing file opens the result and sets
// OutputHasContent. Overwrite, or a missing file, starts a new document instead. ManyOutFiles adds
// no document line at all, only the window lines.
TEST(DocumentLines, IntroOpensAnExistingResultOnlyToAppend)
{
    // The quotes in the file name test the quoting. The expected lines go through MacroString
    // rather than a literal, so the test checks that the intro quotes the path and not how the
    // quoting is done.
    const QString existing = QDir::current().filePath("old \"result\".doc");
    // The file only has to exist for the intro's check, since the cases with exists set must see
    // it on disk.
    WriteBytes(existing, "{\\rtf1 old}");
    const QString missing = QDir::current().filePath("none.doc");
    const struct {
        bool wordBasic;
        TOutFileNum files;
        TIfOutFileExist policy;
        bool exists;
        QStringList lines;
        bool hasContent;
    } cases[] = {
        {true, OneOutFile, ofAppend, true, {"AppMaximize(1)", "FileOpen .Name=\"" + MacroString(existing) + "\""}, true},
        {true, OneOutFile, ofOverwrite, true, {"AppMaximize(1)", "FileNewDefault"}, false},
        {true, OneOutFile, ofAppend, false, {"AppMaximize(1)", "FileNewDefault"}, false},
        {true, ManyOutFiles, ofAppend, true, {"AppMaximize(1)"}, false},
        {false, OneOutFile, ofAppend, true,
         {"Application.Visible=True", "Application.WindowState=wdWindowStateMaximize",
          "Documents.Open FileName:=\"" + MacroString(existing) + "\""},
         true},
        {false, OneOutFile, ofOverwrite, true,
         {"Application.Visible=True", "Application.WindowState=wdWindowStateMaximize", "Documents.Add"}, false},
        {false, OneOutFile, ofAppend, false,
         {"Application.Visible=True", "Application.WindowState=wdWindowStateMaximize", "Documents.Add"}, false},
        {false, ManyOutFiles, ofOverwrite, false,
         {"Application.Visible=True", "Application.WindowState=wdWindowStateMaximize"}, false},
    };
    // WordVisible picks between the maximize and minimize window lines. It is a global, so it is
    // set before the cases and switched below to check the minimized form.
    WordVisible = true;
    for (const auto &c : cases) {
        DialectGuard dialect(c.wordBasic);
        OutputHasContent = false;
        EXPECT_EQ(IntroMacroBody(c.files, c.policy, c.exists ? existing : missing), c.lines)
            << c.wordBasic << " " << int(c.files) << " " << int(c.policy) << " " << c.exists;
        EXPECT_EQ(OutputHasContent, c.hasContent);
    }
    WordVisible = false;
    {
        DialectGuard wb(true);
        EXPECT_EQ(IntroMacroBody(ManyOutFiles, ofAppend, missing), QStringList({"AppMinimize(1)"}));
    }
    DialectGuard vba(false);
    EXPECT_EQ(IntroMacroBody(ManyOutFiles, ofAppend, missing),
              QStringList({"Application.Visible=True", "Application.WindowState=wdWindowStateMinimize"}));
}

namespace {

// The options switched off while filling, and set to their fixed values before a save (after
// the REF field update), as the word processor receives them.
const QStringList WordBasicOptionsOff{"ToolsOptionsSpelling .AutomaticSpellChecking=0", "ToolsOptionsGeneral .Pagination=0",
                                      "ToolsOptionsEdit .ReplaceSelection=1,.SmartCutPaste=0",
                                      "ToolsOptionsSave .FastSaves=0,.AutoSave=0", "ToolsOptionsView .DraftFont=1"};
// These are the VBA counterparts of the options above, with most of them set inside a With Options
// block.
const QStringList VbaOptionsOff{"ActiveDocument.SpellingChecked=True", "ActiveDocument.ShowSpellingErrors=False",
                                "With Options", ".CheckSpellingAsYouType=False", ".Pagination=False",
                                ".ReplaceSelection=True", ".SmartCutPaste=True", ".AllowFastSave=False",
                                ".BackgroundSave=False", ".SaveInterval=0", "ActiveWindow.View.Draft=True", "End With"};
// Temp is put at the start and the selection jumps to the next Ref field. While the jump moves the
// selection away from Temp, fields are updated, Temp is moved to the selection and the next jump
// is tried. When a jump leaves the selection on Temp, the loop ends and Temp is deleted. Then the
// options switched off while filling are turned back on.
const QStringList WordBasicRestore{"StartOfDocument",
                                   "EditBookmark \"Temp\", .Add",
                                   "EditGoTo .Destination = \"d'Ref'\"",
                                   "While CmpBookmarks(\"\\Sel\", \"Temp\") <> 0",
                                   " UpdateFields",
                                   " EditBookmark \"Temp\", .Add",
                                   "EditGoTo .Destination = \"d'Ref'\"",
                                   "Wend",
                                   "EditBookmark \"Temp\", .Delete",
                                   "ToolsOptionsSpelling .AutomaticSpellChecking=1",
                                   "ToolsOptionsGeneral .Pagination=1",
                                   "ToolsOptionsSave .AutoSave=1",
                                   "ToolsOptionsView .DraftFont=0, .FieldShading=1",
                                   "ToolsOptionsPrint .UpdateFields=0"};
// VBA compares both Start and End of the selection with those of the temp bookmark, since it has
// no single bookmark comparison. After the options, it sets the font of the Normal style, once a
// style with that local name is found.
const QStringList VbaRestore{"ActiveDocument.Bookmarks.Add Name:=\"temp\"",
                             "With Selection",
                             ".HomeKey Unit:=wdStory,Extend:=wdMove",
                             ".Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\"",
                             "End With",
                             "With ActiveDocument.Bookmarks",
                             "While (.Item(\"\\Sel\").Range.Start <> _",
                             ".Item(\"temp\").Range.Start) or _",
                             "(.Item(\"\\Sel\").Range.End <> _",
                             ".Item(\"temp\").Range.End) ",
                             "Selection.Fields.Update",
                             ".Add Name:=\"temp\"",
                             "Selection.Goto What:=wdGotoField,Which:=wdGoToNext, Name:=\"Ref\"",
                             "Wend",
                             ".Item(\"temp\").Delete",
                             "End With",
                             "With ActiveDocument",
                             ".SpellingChecked=False",
                             ".ShowSpellingErrors=True",
                             "With Options",
                             ".CheckSpellingAsYouType=True",
                             ".Pagination=True",
                             ".AllowFastSave=True",
                             ".BackgroundSave=True",
                             ".UpdateFieldsAtPrint=False",
                             "End With",
                             ".ActiveWindow.View.Draft=False",
                             ".ActiveWindow.View.FieldShading=wdFieldShadingAlways",
                             "For Each StylesItem in .Styles",
                             "If StylesItem.NameLocal= \"Normal\" Then",
                             ".Styles.Item(\"Normal\").Font.Name=\"Times New Roman\"",
                             "End If",
                             "Next",
                             "End With"};

} // namespace

// TopMacroBody copies the blank as a template and then switches the options off.
// TableIntroMacroBody first gives the minimized window and a new default document, because the
// output path does not exist, and only then makes the copy. Neither body marks the output as
// having content.
TEST(DocumentLines, TopMacroAndTableIntroMakeACopyOfTheBlankWithOptionsOff)
{
    // The quote in the blank's path must come out doubled in both dialects' template lines.
    const QString blank = "/b/a\"b.doc";
    WordVisible = false;
    OutputHasContent = false;
    {
        DialectGuard wb(true);
        const QString copy = "FileNew .Template=\"/b/a\"\"b.doc\"";
        EXPECT_EQ(TopMacroBody(blank), QStringList{copy} + WordBasicOptionsOff);
        EXPECT_EQ(TableIntroMacroBody(blank, ofAppend, "/nowhere/out.doc"),
                  QStringList({"AppMinimize(1)", "FileNewDefault", copy}) + WordBasicOptionsOff);
    }
    DialectGuard vba(false);
    const QString copy = "Documents.Add Template:=\"/b/a\"\"b.doc\"";
    EXPECT_EQ(TopMacroBody(blank), QStringList{copy} + VbaOptionsOff);
    EXPECT_EQ(TableIntroMacroBody(blank, ofAppend, "/nowhere/out.doc"),
              QStringList({"Application.Visible=True", "Application.WindowState=wdWindowStateMinimize", "Documents.Add",
                           copy}) + VbaOptionsOff);
    EXPECT_FALSE(OutputHasContent);
}

// SaveAs, close, options restore and both finishing paths are checked for each dialect against the
// fixed lists above. The output path holds a quote so that the doubling shows in the save line.
TEST(DocumentLines, FinishingLinesRestoreOptionsThenSave)
{
    const struct {
        bool WordBasic;
        QStringList Restore;
        QString Save, Close;
    } cases[] = {
        {true, WordBasicRestore, "FileSaveAs(\"/o/r\"\"1.doc\",0)", "FileClose(2)"},
        {false, VbaRestore, "ActiveDocument.SaveAs FileName:=\"/o/r\"\"1.doc\"",
         "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges"},
    };
    for (const auto &c : cases) {
        DialectGuard dialect(c.WordBasic);
        QStringList restore;
        AddOptionsRestoreLines(restore);
        EXPECT_EQ(restore, c.Restore);
        EXPECT_EQ(SaveDocumentLine("/o/r\"1.doc"), c.Save);
        EXPECT_EQ(CloseDocumentLine(), c.Close);

        // With one output file, finishing a copy restores the options and saves. With many, it
        // adds nothing at this point.
        QStringList one;
        AddFinishOneFileLines(one, OneOutFile, "/o/r\"1.doc");
        EXPECT_EQ(one, c.Restore + QStringList{c.Save});
        QStringList many;
        AddFinishOneFileLines(many, ManyOutFiles, "/o/r\"1.doc");
        EXPECT_TRUE(many.isEmpty());

        // A columnar run whose table calls found no table drops the copy and saves the result.
        OutputHasContent = false;
        QStringList dropped;
        // The false tells it no table was found. The expected lines close the copy first, then
        // restore the options and save, and the content flag is left unset.
        AddFinishTableReportLines(dropped, false, "/o/r\"1.doc");
        EXPECT_EQ(dropped, QStringList{c.Close} + c.Restore + QStringList{c.Save});
        EXPECT_FALSE(OutputHasContent);
    }
}
