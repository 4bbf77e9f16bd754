// The scan-form and fill-form macros' lines where a fault would hide (the filled lines, the
// font lines, the quoted paths), the reading of the form scan file and the order of the list.
#include "FieldPlaceholders.h"
#include "DialectGuard.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>

// Each dialect's body is checked by its total line count and a few lines by index, not in full.
// The lines chosen are those where the path, the marker and the field count are filled in. For
// example, a field count of 12 shows up as k<=12 in the WordBasic body and 3 as k<=3 in VBA.
TEST(FieldPlaceholders, ScanFormMacroFillsPathFindTextCountAndMarker)
{
    const QString path = "/w/a \"q\"/tmp.tmp";
    const QString open = "Open \"/w/a \"\"q\"\"/tmp.tmp\" for Output As #1";
    const struct {
        bool wordBasic;
        int fieldCount;
        qsizetype size;
        std::vector<std::pair<int, QString>> lines;
    } cases[] = {
        {true, 12, 95,
         {{0, open},
          {2, "EditFind .Find=\"#^#\", .Direction=0"},
          {50, "If (k>0) And (k<=12) Then"},
          {57, "   c$ = Left$(s$, 1) "},
          {61, "  While c$ = \"#\""},
          {87, "Print #1,GetSelStartPos(),k-1,Len(s$)"},
          {94, "Close #1"}}},
        {false, 3, 99,
         {{0, open},
          {3, ".Find.Execute FindText:=\"#^#\",Forward:=True,MatchWholeWord:=False"},
          {52, "If (k>0) And (k<=3) Then"},
          {63, "  While c$ = \"#\""},
          {90, "Print #1,.Start,k-1,Len(s$)"},
          {95, "Application.Run MacroName:=\"RepeatFind\""},
          {98, "End with"}}},
    };
    for (const auto &c : cases) {
        DialectGuard dialect(c.wordBasic);
        const QStringList lines = ScanFormMacroBody('#', c.fieldCount, path);
        ASSERT_EQ(lines.size(), c.size);
        for (const auto &[index, text] : c.lines)
            EXPECT_EQ(lines[index], text) << index;
        // A leftover %s on any line would mean a format slot was never filled.
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains("%s")) << line.toStdString();
    }
}

// The boolean flag leaves out the data font lines, so only the WingDings line for boolean data
// remains. Without it, the font lines go between the head and the tail. There is one FormatFont
// line in WordBasic, where clBlue becomes .Color=2 as in the colour table. In VBA there are nine
// dialog lines, from Set dlg to dlg.Execute.
TEST(FieldPlaceholders, FillFormMacroWithAndWithoutFonts)
{
    TFont font;
    font.SetName("Courier");
    font.SetSize(10);
    font.SetColor(clBlue);
    const QString data = "/w/x\"y/mervolt.mdt";
    {
        DialectGuard wb(true);
        const QStringList head{"StartOfDocument", "Open \"/w/x\"\"y/mervolt.mdt\" For Input As #1", "While Not Eof(1)",
                               "Input #1, PosBeg,PosEnd,DataIsBoolean", "SetSelRange PosBeg , PosEnd"};
        const QStringList tail{"If DataIsBoolean=1 Then", "FormatFont .Font=\"WingDings\"", "End If",
                               "Line Input #1, curline$", "Insert curline$", "jnow=Now()", "Wend", "Close #1"};
        EXPECT_EQ(FillFormMacroBody(font, true, data), head + tail);
        EXPECT_EQ(FillFormMacroBody(font, false, data),
                  head +
                      QStringList{"FormatFont .Font=\"Courier\",.Points=10,.Color=2,.Bold=0,.Italic=0,.Underline=0,"
                                  ".Strikethrough=0"} +
                      tail);
    }
    DialectGuard vba(false);
    const QStringList head{"Selection.HomeKey Unit:=wdStory, Extend:=wdMove",
                           "Open \"/w/x\"\"y/mervolt.mdt\" For Input As #1", "With Selection", "While Not Eof(1)",
                           "Input #1, PosBeg,PosEnd,DataIsBoolean",
                           "ActiveDocument.Range(Start:=PosBeg,End:=PosEnd).Select"};
    const QStringList tail{"If DataIsBoolean=1 Then", "With Selection.Font", ".Name=\"WingDings\"", "End With",
                           "End If", "Line Input #1, curline$", ".TypeText Text:=curline$", "DoEvents", "Wend",
                           "End With", "Close #1"};
    EXPECT_EQ(FillFormMacroBody(font, true, data), head + tail);
    const QStringList withFont = FillFormMacroBody(font, false, data);
    ASSERT_EQ(withFont.size(), head.size() + 9 + tail.size());
    EXPECT_EQ(withFont.mid(0, head.size()), head);
    EXPECT_EQ(withFont[head.size()], "Set dlg=Dialogs(wdDialogFormatFont)");
    EXPECT_EQ(withFont.mid(head.size() + 9), tail);
}

// ReadFormScanFile appends to the list it is given, which is why the entry {1,1,1} stays in front.
// Each line gives three numbers separated by blanks or tabs, and anything after the third is
// ignored. An empty file adds nothing. Fewer than three numbers, commas, a word in place of a
// number, or a missing file each throw ETextFileError.
TEST(FieldPlaceholders, ScanFileAsWordPrintsIt)
{
    const QString path = QDir::current().filePath("tmp.tmp");
    // Print # puts a blank before each number and pads to print zones; tabs and a trailing
    // empty line are taken as white space.
    WriteBytes(path, " 30            6             3 \r\n 5\t 0\t 2 \r\n-1 2 4 extra\r\n\r\n");
    TFormPosList list{{1, 1, 1}};
    ReadFormScanFile(path, list);
    EXPECT_EQ(list, TFormPosList({{1, 1, 1}, {30, 6, 3}, {5, 0, 2}, {-1, 2, 4}}));

    WriteBytes(path, "");
    TFormPosList empty;
    ReadFormScanFile(path, empty);
    EXPECT_TRUE(empty.empty());

    for (const QByteArray &bad : {QByteArray(" 3 4\r\n"), QByteArray("3, 4, 5\r\n"), QByteArray("3 x 5\r\n")}) {
        WriteBytes(path, bad);
        TFormPosList l;
        EXPECT_THROW(ReadFormScanFile(path, l), ETextFileError) << bad.toStdString();
    }
    QFile::remove(path);
    TFormPosList l;
    EXPECT_THROW(ReadFormScanFile(path, l), ETextFileError);
}

// CompareFormPos looks only at the first member: {2,5,2} and {2,0,9} compare as equal. After
// sorting, the two entries starting with 5 keep their input order, and the scan file path is
// tmp.tmp in the current directory.
TEST(FieldPlaceholders, ListOrderIsPositionOrder)
{
    EXPECT_EQ(CompareFormPos({1, 5, 2}, {2, 0, 2}), -1);
    EXPECT_EQ(CompareFormPos({2, 5, 2}, {2, 0, 9}), 0);
    EXPECT_EQ(CompareFormPos({3, 0, 2}, {2, 0, 2}), 1);
    TFormPosList list{{40, 1, 2}, {5, 3, 3}, {17, 0, 4}, {5, 9, 2}};
    SortFormPosList(list);
    EXPECT_EQ(list, TFormPosList({{5, 3, 3}, {5, 9, 2}, {17, 0, 4}, {40, 1, 2}}));
    EXPECT_EQ(FormScanFilePath(), QDir::currentPath() + "/tmp.tmp");
}
