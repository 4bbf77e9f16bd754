// The word processor's state in the test process: untitled names and the active document,
// the selection's rules, typing with and without replace-selection, options, the
// macro-editing window, and quitting.
#include "MacroEditor.h"
#include "TestSupport.h"
#include "WordHostFixture.h"
#include "WordApp.h"

#include <QDir>
#include <QSignalSpy>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

QString WorkFile(const QString &name)
{
    return QDir(TestWorkDir()).absoluteFilePath(name);
}

class WordAppTest : public ::testing::Test {
protected:
    TWordApp App;

    Variant Basic(const QString &command, const TCallArgs &args = {})
    {
        return App.WordBasicObject()->Call(command, args);
    }
    TAutoObjectPtr Selection() { return App.ApplicationObject()->Get("Selection").ToObject(); }
    QString ActiveText() { return App.RequireActiveDocument()->Model().Text(); }
};

} // namespace

TEST_F(WordAppTest, UntitledDocumentsCountUpAndClosingReturnsToThePreviousOne)
{
    const THostDocumentPtr one = App.NewDocument();
    const THostDocumentPtr two = App.NewDocument();
    const THostDocumentPtr three = App.NewDocument();
    EXPECT_EQ(three->Name(), "Document3");
    App.Activate(one);
    App.CloseDocument(three, TSaveChoice::DoNotSave); // not the active one
    EXPECT_EQ(App.ActiveDocument(), one);
    App.Activate(two);
    App.CloseDocument(two, TSaveChoice::DoNotSave);
    EXPECT_EQ(App.ActiveDocument(), one);
    // Numbers are not given again.
    EXPECT_EQ(App.NewDocument()->Name(), "Document4");
    EXPECT_EQ(OleErrorOf([&] { App.CloseDocument(two, TSaveChoice::DoNotSave); }).Message(), "The document is not open");
}

TEST_F(WordAppTest, TheSelectionKeepsWordsRulesAndFollowsEdits)
{
    THostDocument &d = *App.NewDocument();
    d.Model().InsertText(0, "abcdef", TCharFormat());
    const int length = d.Model().Length(); // "abcdef" and the last mark
    ASSERT_EQ(length, 7);
    d.SetSelection(5, 2);
    EXPECT_EQ(d.Selection(), (TRange{2, 5}));
    d.SetSelection(0, length);
    EXPECT_EQ(d.Selection(), (TRange{0, length})); // a selection may hold the last mark
    d.SetSelection(99, 99);
    EXPECT_EQ(d.Selection(), (TRange{6, 6})); // an insertion point stands before it at most
    d.SetSelection(3, 4);
    d.Model().InsertText(0, "xy", TCharFormat());
    EXPECT_EQ(d.Selection(), (TRange{5, 6}));
}

// The selection is worked out once for each state of the document: reading it again after each
// kind of change must give the moved one.
TEST_F(WordAppTest, TheSelectionReadAgainFollowsEditsSpareRowsAndFilesReadIn)
{
    THostDocument &d = *App.NewDocument();
    TWordDocument &model = d.Model();
    model.InsertText(0, "a\tb\rtail", TCharFormat());
    QTextTable *table = model.ConvertToTable(0, 2);
    const TRange tail = model.Find(0, "tail");
    ASSERT_TRUE(tail.IsValid());
    d.SetSelection(tail.Start, tail.End);
    EXPECT_EQ(d.Selection(), tail);

    // Rows appended from the table's stock of spare rows move the text behind the table ...
    model.AppendRows(table, 3);
    const TRange row = model.RowRange(table, 1);
    const int shift = 3 * (row.End - row.Start);
    EXPECT_EQ(d.Selection(), (TRange{tail.Start + shift, tail.End + shift}));
    // ... and move it back when they go back to the stock untouched, which edits no text.
    model.DeleteRows(table, 1, 3);
    EXPECT_EQ(d.Selection(), tail);

    // A format change, then an edit in front.
    TCharFormatChange bold;
    bold.Bold = true;
    model.ApplyCharFormat(tail.Start, tail.End, bold);
    EXPECT_EQ(d.Selection(), tail);
    model.InsertText(tail.Start - 1, "xy", TCharFormat());
    EXPECT_EQ(d.Selection(), (TRange{tail.Start + 2, tail.End + 2}));

    // A file read into the document starts the selection again at the start.
    model.LoadRtf("{\\rtf1\\ansi Other text\\par}", "other.rtf");
    EXPECT_EQ(d.Selection(), (TRange{0, 0}));
    d.SetSelection(2, 4);
    EXPECT_EQ(d.Selection(), (TRange{2, 4}));
}

// A selection just set is known without reading its cursors back: it must be the one they
// give, at every place of a document whose table holds spare rows, and once those are gone.
TEST_F(WordAppTest, TheSelectionJustSetIsTheOneItsCursorsGive)
{
    THostDocument &d = *App.NewDocument();
    TWordDocument &model = d.Model();
    model.InsertText(0, "a\tb\rtail", TCharFormat());
    QTextTable *table = model.ConvertToTable(0, 2);
    model.AppendRows(table, 2);
    model.AppendRows(table, 1);
    const int length = model.Length();
    for (int start = 0; start <= length; ++start) {
        for (int end = start; end <= length; ++end) {
            d.SetSelection(start, end);
            const TRange known = d.Selection();
            // dropping the spare rows moves no selection, but it is then read from its cursors
            model.Settle();
            EXPECT_EQ(d.Selection(), known) << start << ".." << end;
            model.AppendRows(table, 1);
            model.DeleteRows(table, model.RowCount(table) - 1, 1);
        }
    }
}

TEST_F(WordAppTest, TypingReplacesTheSelectionOnlyWithTheOption)
{
    THostDocument &d = *App.NewDocument();
    d.Model().InsertText(0, "abc", TCharFormat());
    TCharFormatChange bold;
    bold.Bold = true;
    d.Model().ApplyCharFormat(1, 2, bold);

    ASSERT_TRUE(App.Options().ReplaceSelection()); // Word's default
    d.SetSelection(1, 3);
    Selection()->Call("TypeText", {"XY"});
    EXPECT_EQ(d.Model().Text(), "aXY\r");
    EXPECT_TRUE(d.Model().CharFormatAt(2).Bold); // the format of the selection's first character
    EXPECT_EQ(d.Selection(), (TRange{3, 3}));

    App.Options().SetValue("replaceselection", false);
    d.SetSelection(0, 1);
    Basic("Insert", {"<"});
    EXPECT_EQ(d.Model().Text(), "<aXY\r");
    EXPECT_EQ(d.Selection(), (TRange{1, 1}));
}

TEST_F(WordAppTest, EditCommandsActOnTheActiveDocument)
{
    THostDocument &d = *App.NewDocument();
    Basic("Insert", {"one two"});
    Basic("EditSelectAll");
    EXPECT_EQ(d.Selection(), (TRange{0, d.Model().Length()}));
    Basic("EditClear");
    EXPECT_EQ(d.Model().Text(), "\r");
    Basic("Insert", {"ab"});
    d.SetSelection(0, 0);
    Basic("EditClear"); // at an insertion point: the character after it
    EXPECT_EQ(d.Model().Text(), "b\r");
    d.SetSelection(1, 1);
    Basic("EditClear"); // but never the last paragraph mark
    EXPECT_EQ(d.Model().Text(), "b\r");
}

TEST_F(WordAppTest, OptionsAreDeclaredBeforeUse)
{
    EXPECT_EQ(OleErrorOf([&] { App.Options().Value("Pagination"); }).Kind(), TOleErrorKind::UnknownMember);
    App.Options().Declare("Pagination", true);
    App.Options().SetValue("PAGINATION", false);
    App.Options().Declare("pagination", true); // declaring again keeps the value
    EXPECT_FALSE(App.Options().Value("Pagination").ToBool());
}

TEST_F(WordAppTest, ANewMacroOpensWithItsFrameAndTheInsertionPointInside)
{
    App.NewDocument();
    Basic("ToolsMacro", TCallArgs{"mervolt"}); // no action: nothing happens
    EXPECT_EQ(App.MacroEditor(), nullptr);
    TCallArgs edit;
    edit.Named << TNamedArg{"Name", "mervolt"} << TNamedArg{"Edit", 1} << TNamedArg{"Show", 3};
    Basic("ToolsMacro", edit);
    ASSERT_TRUE(App.MacroEditorActive());
    EXPECT_EQ(App.MacroEditor()->Text(), "Sub MAIN\n\nEnd Sub");
    Basic("Insert", {"On Error Resume Next\rA\r"});
    EXPECT_EQ(App.MacroEditor()->Text(), "Sub MAIN\nOn Error Resume Next\nA\n\nEnd Sub");
    // The document is untouched while the macro window is the active one.
    EXPECT_EQ(ActiveText(), "\r");
    Basic("FileClose", {1});
    EXPECT_FALSE(App.MacroEditorActive());
    EXPECT_EQ(App.NormalTemplate().MacroText("MERVOLT"), "Sub MAIN\nOn Error Resume Next\nA\n\nEnd Sub");
    // Closing without saving keeps a new macro from being made.
    TCallArgs other = edit;
    other.Named[0].Value = "other";
    Basic("ToolsMacro", other);
    Basic("FileClose", {2});
    EXPECT_FALSE(App.NormalTemplate().HasMacro("other"));
    // Deleting the macro that the window shows closes the window.
    Basic("ToolsMacro", edit);
    TCallArgs remove;
    remove.Named << TNamedArg{"Name", "Mervolt"} << TNamedArg{"Delete", 1};
    Basic("ToolsMacro", remove);
    EXPECT_EQ(App.MacroEditor(), nullptr);
    EXPECT_FALSE(App.NormalTemplate().HasMacro("mervolt"));
    other.Named[0].Value = "not a name";
    EXPECT_EQ(OleErrorOf([&] { Basic("ToolsMacro", other); }).Kind(), TOleErrorKind::BadArgument);
}

TEST_F(WordAppTest, OpeningASecondMacroKeepsTheFirst)
{
    App.EditMacro("first");
    App.MacroEditor()->Insert("Rem kept\n", true);
    App.EditMacro("second");
    EXPECT_EQ(App.MacroEditor()->MacroName(), "second");
    EXPECT_EQ(App.NormalTemplate().MacroText("first"), "Sub MAIN\nRem kept\n\nEnd Sub");
    // Turning to a document leaves the macro window open but not active.
    App.Activate(App.NewDocument());
    EXPECT_FALSE(App.MacroEditorActive());
    EXPECT_NE(App.MacroEditor(), nullptr);
}

TEST_F(WordAppTest, QuitClosesEveryDocumentAsTold)
{
    QSignalSpy quit(&App, &TWordApp::QuitRequested);
    const THostDocumentPtr saved = App.NewDocument();
    saved->SaveAs(WorkFile("saved.doc"));
    saved->Model().InsertText(0, "changed", TCharFormat());
    const THostDocumentPtr untitled = App.NewDocument();
    untitled->Model().InsertText(0, "typed", TCharFormat());

    // An untitled document cannot be saved without a name: nothing is closed.
    EXPECT_TRUE(OleErrorOf([&] { App.Quit(TSaveChoice::Save); }).Message().contains("Document2"));
    EXPECT_EQ(App.Documents().size(), 2);
    App.CloseDocument(untitled, TSaveChoice::DoNotSave);
    App.Quit(TSaveChoice::Save);
    EXPECT_TRUE(App.Documents().isEmpty());
    EXPECT_TRUE(saved->IsClosed());
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(App.IsQuitting());
    TWordDocument check;
    check.LoadFile(WorkFile("saved.doc"));
    EXPECT_EQ(check.Text(), "changed\r");
}

TEST_F(WordAppTest, PromptingWhileHiddenDoesNotSave)
{
    const THostDocumentPtr document = App.NewDocument();
    document->SaveAs(WorkFile("kept.doc"));
    const QByteArray before = ReadBytes(WorkFile("kept.doc"));
    document->Model().InsertText(0, "changed", TCharFormat());
    bool asked = false;
    App.SetSaveQuestion([&](THostDocument &) {
        asked = true;
        return TSaveAnswer::Save;
    });
    App.WordBasicObject()->Call("AppClose");
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadBytes(WorkFile("kept.doc")), before);

    // Shown, the user is asked, and a Cancel keeps everything open.
    TWordApp shown;
    shown.SetVisible(true);
    const THostDocumentPtr open = shown.NewDocument();
    open->Model().InsertText(0, "x", TCharFormat());
    shown.SetSaveQuestion([](THostDocument &) { return TSaveAnswer::Cancel; });
    EXPECT_THROW(shown.Quit(TSaveChoice::Prompt), EUserCancelled);
    EXPECT_EQ(shown.Documents().size(), 1);
    EXPECT_FALSE(shown.IsQuitting());
}
