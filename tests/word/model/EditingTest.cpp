// Typing and formatting in both dialects: the replace-selection option, the font waiting at an
// insertion point for what is typed next, paragraphs and breaks, the Format Font dialog, and the
// program's clipboard.
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

#include <QTextTable>

namespace {

constexpr int wdDialogFormatFont = 174, wdPageBreak = 7;

class EditingTest : public TModelTest {
protected:
    void Type(TMacroDialect dialect, const QString &text)
    {
        if (dialect == TMacroDialect::WordBasic)
            WB("Insert", {text});
        else
            Selection()->Call("TypeText", Named({{"Text", text}}));
    }
    void SetReplaceSelection(TMacroDialect dialect, bool on)
    {
        if (dialect == TMacroDialect::WordBasic)
            WB("ToolsOptionsEdit", Named({{"ReplaceSelection", on ? 1 : 0}}));
        else
            App.ApplicationObject()->Get("Options").ToObject()->Set("ReplaceSelection", on);
    }
};

const std::vector<TMacroDialect> Dialects{TMacroDialect::WordBasic, TMacroDialect::Vba};

} // namespace

TEST_F(EditingTest, TypingReplacesTheSelectionOnlyWithTheOptionOn)
{
    for (TMacroDialect dialect : Dialects) {
        SCOPED_TRACE(DialectName(dialect));
        Open(Rtf(Paragraph("ab {\\b cd} ef")));
        SetReplaceSelection(dialect, true);
        Select(3, 5);
        Type(dialect, "XYZ");
        EXPECT_EQ(Text(), "ab XYZ ef\r");
        EXPECT_TRUE(Active().Model().CharFormatAt(3).Bold); // the first selected character's format
        EXPECT_EQ(Sel(), (TRange{6, 6}));
        SetReplaceSelection(dialect, false);
        Select(0, 2);
        Type(dialect, "--");
        EXPECT_EQ(Text(), "--ab XYZ ef\r"); // in front of the selection
        SetReplaceSelection(dialect, true);
        App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave);
    }
}

TEST_F(EditingTest, AFontSetAtAnInsertionPointIsForWhatIsTypedNext)
{
    for (TMacroDialect dialect : Dialects) {
        SCOPED_TRACE(DialectName(dialect));
        Open(Rtf(Paragraph("ab")));
        Select(1, 1);
        if (dialect == TMacroDialect::WordBasic) {
            WB("FormatFont", Named({{"Font", "Arial"}, {"Points", 10}, {"Color", 6}, {"Bold", 1}}));
            WB("FormatFont", Named({{"Font", "WingDings"}}));
        } else {
            const TAutoObjectPtr dialog = App.ApplicationObject()->Get("Dialogs").ToObject()->Call("Item", {wdDialogFormatFont}).ToObject();
            EXPECT_EQ(dialog->Get("Font").ToString(), "Times New Roman"); // a field not set reads the selection's
            dialog->Set("Font", "Courier New");
            dialog->Set("Points", 10);
            dialog->Set("Font", "Arial"); // set again: the last value holds
            EXPECT_EQ(dialog->Get("Font").ToString(), "Arial");
            EXPECT_EQ(dialog->Get("Points").ToInteger(), 10);
            dialog->Set("Color", 6);
            dialog->Set("Bold", true);
            EXPECT_EQ(dialog->Call("Show").ToInteger(), -1);
            Selection()->Get("Font").ToObject()->Set("Name", "WingDings");
        }
        EXPECT_EQ(Text(), "ab\r"); // nothing typed yet
        Type(dialect, "x");
        const TCharFormat typed = Active().Model().CharFormatAt(1);
        EXPECT_EQ(typed.FontName, "WingDings");
        EXPECT_EQ(typed.Size, 10);
        EXPECT_TRUE(typed.Bold);
        EXPECT_EQ(typed.Color, QColor(255, 0, 0));
        // Moving away and back drops the waiting font.
        WB("SetSelRange", {3, 3});
        WB("FormatFont", Named({{"Bold", 1}}));
        WB("CharLeft", {1});
        WB("CharRight", {1});
        Type(dialect, "y");
        EXPECT_FALSE(Active().Model().CharFormatAt(3).Bold);
        App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave);
    }
}

TEST_F(EditingTest, ParagraphsAndBreaks)
{
    Open(Rtf(Paragraph("one") + Paragraph("two")));
    Select(5, 5);
    WB("CenterPara");
    EXPECT_EQ(Active().Model().ParagraphFormatAt(4).Alignment, TAlignment::Center);
    EXPECT_EQ(Selection()->Get("Paragraphs").ToObject()->Get("Alignment").ToInteger(), 1);
    Selection()->Get("Paragraphs").ToObject()->Set("Alignment", 0);
    EXPECT_EQ(Active().Model().ParagraphFormatAt(4).Alignment, TAlignment::Left);
    WB("FormatParagraph", Named({{"LeftIndent", 36}, {"RightIndent", 0}}));
    EXPECT_EQ(Active().Model().ParagraphFormatAt(4).LeftIndent, 720); // points: 36 pt, 720 twips
    EXPECT_EQ(Selection()->Get("Paragraphs").ToObject()->Get("LeftIndent").ToDouble(), 36);

    WB("InsertPara");
    EXPECT_EQ(Text(), "one\rt\rwo\r");
    Selection()->Call("TypeParagraph");
    EXPECT_EQ(Text(), "one\rt\r\rwo\r");
    EXPECT_EQ(Sel(), (TRange{7, 7}));
    Selection()->Call("InsertParagraphAfter"); // takes the new mark into the selection
    EXPECT_EQ(Sel(), (TRange{7, 8}));
    Selection()->Call("MoveRight");
    EXPECT_EQ(Sel(), (TRange{8, 8}));
    WB("InsertPageBreak");
    Selection()->Call("InsertBreak", Named({{"Type", wdPageBreak}}));
    EXPECT_EQ(Text(), "one\rt\r\r\r\x0C\x0Cwo\r");
}

TEST_F(EditingTest, TheClipboardKeepsFormattingTablesAndNewBookmarks)
{
    Open(Rtf(Paragraph("{\\b " + Bookmarked("Mark", "bold") + "} text") + TableRow({"a", "b"}) + Paragraph("end")));
    WB("EditSelectAll");
    WB("EditCopy");
    App.NewDocument();
    WB("Insert", {"new "});
    WB("EditPaste");
    THostDocument &target = Active();
    EXPECT_EQ(Text(), "new bold text\ra\r\x07" "b\r\x07" "end\r");
    EXPECT_TRUE(target.Model().CharFormatAt(4).Bold);
    EXPECT_EQ(target.Model().Tables().size(), 1);
    EXPECT_EQ(target.Model().BookmarkRange("mark"), (TRange{4, 8}));
    EXPECT_EQ(Sel().Start, Active().Model().Length() - 1); // behind the pasted text

    // VBA: the selection's range, copied and pasted; a bookmark of a name in use stays where it is.
    Select(0, 3);
    Selection()->Get("Range").ToObject()->Call("Copy");
    WB("EndOfDocument");
    Selection()->Get("Range").ToObject()->Call("Paste");
    EXPECT_TRUE(Text().endsWith("endnew\r"));
    EXPECT_EQ(Sel().Start, Active().Model().Length() - 1);
    EXPECT_EQ(target.Model().BookmarkRange("Mark"), (TRange{4, 8}));
}

// The dialogs' fields under any spelling: a field that was set reads back, one that was not
// reads the selection's, Execute applies what was set; a field of the other dialog is no member.
TEST_F(EditingTest, TheDialogsTakeTheirFieldsWithoutCase)
{
    constexpr int wdDialogFormatParagraph = 175;
    Open(Rtf(Paragraph("one") + Paragraph("two")));
    Select(5, 5);
    WB("FormatParagraph", Named({{"LeftIndent", 36}}));
    const TAutoObjectPtr dialogs = App.ApplicationObject()->Get("Dialogs").ToObject();
    const TAutoObjectPtr paragraph = dialogs->Call("Item", {wdDialogFormatParagraph}).ToObject();
    EXPECT_EQ(paragraph->Get("leftINDENT").ToDouble(), 36);
    paragraph->Set("LEFTINDENT", 18);
    paragraph->Set("alignment", 1);
    EXPECT_EQ(paragraph->Get("LeftIndent").ToDouble(), 18);
    EXPECT_EQ(OleErrorOf([&] { paragraph->Set("Bold", true); }).Kind(), TOleErrorKind::UnknownMember);
    paragraph->Call("Execute");
    EXPECT_EQ(Active().Model().ParagraphFormatAt(4).LeftIndent, 360);
    EXPECT_EQ(Active().Model().ParagraphFormatAt(4).Alignment, TAlignment::Center);
    EXPECT_EQ(Active().Model().ParagraphFormatAt(0).Alignment, TAlignment::Left);

    const TAutoObjectPtr font = dialogs->Call("Item", {wdDialogFormatFont}).ToObject();
    font->Set("pOINTS", 14);
    EXPECT_EQ(font->Get("Points").ToInteger(), 14);
    EXPECT_FALSE(font->Get("BOLD").ToBool());
    EXPECT_EQ(OleErrorOf([&] { font->Get("Alignment"); }).Kind(), TOleErrorKind::UnknownMember);
    App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave);
}

// A Range or a dialog is a new object every time a macro asks for one: one asked for after the
// last was let go has nothing of it, and one still held keeps its own place and fields.
TEST_F(EditingTest, EveryRangeAndDialogAskedForIsANewOne)
{
    constexpr int wdDialogFormatParagraph = 175;
    Open(Rtf(Paragraph("one two six")));
    Select(0, 3);
    const TAutoObjectPtr document = App.ApplicationObject()->Get("ActiveDocument").ToObject();
    const TAutoObjectPtr held = document->Call("Range", {0, 3}).ToObject();
    for (int start : {4, 8, 4}) {
        const TAutoObjectPtr range = document->Call("Range", {start, start + 3}).ToObject();
        EXPECT_EQ(range->Get("Text").ToString(), start == 4 ? "two" : "six");
        range->Set("Start", start + 1);
    }
    EXPECT_EQ(held->Get("Text").ToString(), "one");
    EXPECT_EQ(document->Get("Content").ToObject()->Get("Start").ToInteger(), 0);

    const TAutoObjectPtr dialogs = App.ApplicationObject()->Get("Dialogs").ToObject();
    TAutoObjectPtr kept = dialogs->Call("Item", {wdDialogFormatFont}).ToObject();
    kept->Set("Points", 20);
    for (int round = 0; round < 3; ++round) {
        const TAutoObjectPtr font = dialogs->Call("Item", {wdDialogFormatFont}).ToObject();
        EXPECT_EQ(font->Get("Points").ToInteger(), 12) << round;
        EXPECT_FALSE(font->Get("Bold").ToBool()) << round;
        font->Set("Bold", true);
        font->Set("Points", 14);
        const TAutoObjectPtr paragraph = dialogs->Call("Item", {wdDialogFormatParagraph}).ToObject();
        EXPECT_EQ(OleErrorOf([&] { paragraph->Get("Points"); }).Kind(), TOleErrorKind::UnknownMember);
        kept = font; // as `Set dlg = Dialogs(...)` does: the one before is let go
    }
    EXPECT_EQ(kept->Get("Points").ToInteger(), 14);
    EXPECT_FALSE(Active().Model().CharFormatAt(0).Bold); // nothing was executed
    App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave);
}
