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

TEST(DocumentLines, AppendLinesBreakThePageFromTheSecondCopyOn)
{
    for (bool wordBasic : {true, false}) {
        DialectGuard dialect(wordBasic);
        const QString pageBreak = wordBasic ? "InsertPageBreak" : ".InsertBreak Type:=wdPageBreak";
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

TEST(DocumentLines, IntroOpensAnExistingResultOnlyToAppend)
{
    const QString existing = QDir::current().filePath("old \"result\".doc");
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

TEST(DocumentLines, TopMacroAndTableIntroMakeACopyOfTheBlankWithOptionsOff)
{
    const QString blank = "/b/a\"b.doc";
    for (bool wordBasic : {true, false}) {
        DialectGuard dialect(wordBasic);
        QStringList off;
        AddOptionsOffLines(off);
        ASSERT_EQ(off.size(), wordBasic ? 5 : 12);
        const QString copy = wordBasic ? "FileNew .Template=\"/b/a\"\"b.doc\"" : "Documents.Add Template:=\"/b/a\"\"b.doc\"";
        EXPECT_EQ(TopMacroBody(blank), QStringList{copy} + off);
        WordVisible = false;
        OutputHasContent = false;
        QStringList intro;
        AddShowWordLines(intro);
        intro << (wordBasic ? "FileNewDefault" : "Documents.Add") << copy;
        EXPECT_EQ(TableIntroMacroBody(blank, ofAppend, "/nowhere/out.doc"), intro + off);
    }
    DialectGuard wb(true);
    QStringList off;
    AddOptionsOffLines(off);
    EXPECT_EQ(off[2], "ToolsOptionsEdit .ReplaceSelection=1,.SmartCutPaste=0");
}

TEST(DocumentLines, FinishingLinesRestoreOptionsThenSave)
{
    for (bool wordBasic : {true, false}) {
        DialectGuard dialect(wordBasic);
        QStringList refs;
        AddUpdateRefFieldsLines(refs);
        ASSERT_EQ(refs.size(), wordBasic ? 9 : 16);
        QStringList restore;
        AddOptionsRestoreLines(restore);
        ASSERT_EQ(restore.size(), refs.size() + (wordBasic ? 5 : 18));
        EXPECT_EQ(restore.mid(0, refs.size()), refs);

        const QString save = wordBasic ? "FileSaveAs(\"/o/r\"\"1.doc\",0)" : "ActiveDocument.SaveAs FileName:=\"/o/r\"\"1.doc\"";
        EXPECT_EQ(SaveDocumentLine("/o/r\"1.doc"), save);
        QStringList one;
        AddFinishOneFileLines(one, OneOutFile, "/o/r\"1.doc");
        EXPECT_EQ(one, restore + QStringList{save});
        QStringList many;
        AddFinishOneFileLines(many, ManyOutFiles, "/o/r\"1.doc");
        EXPECT_TRUE(many.isEmpty());

        OutputHasContent = false;
        QStringList dropped;
        AddFinishTableReportLines(dropped, false, "/o/r\"1.doc");
        EXPECT_EQ(dropped, QStringList{CloseDocumentLine()} + restore + QStringList{save});
        EXPECT_FALSE(OutputHasContent);
    }
    DialectGuard wb(true);
    QStringList refs;
    AddUpdateRefFieldsLines(refs);
    EXPECT_EQ(refs[2], "EditGoTo .Destination = \"d'Ref'\"");
    EXPECT_EQ(refs[3], "While CmpBookmarks(\"\\Sel\", \"Temp\") <> 0");
    UseWordBasic = false;
    refs.clear();
    AddUpdateRefFieldsLines(refs);
    EXPECT_EQ(refs[9], ".Item(\"temp\").Range.End) "); // the blank at its end belongs to the line
}
