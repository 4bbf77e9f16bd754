// The main window's Edit, Format and Table menus in the test process: what a user does by hand
// while building a blank lands in the document model as the macros' own commands would put it.
#include "DocumentView.h"
#include "MainWindow.h"
#include "Responder.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Each test gets its own app, a main window on it and one new document whose view is attached and
// has the focus. The scripted responder answers the prompts and dialogs the commands raise, and
// any error it recorded fails the test in TearDown.
class EditingMenusTest : public ::testing::Test {
protected:
    TWordApp App;
    TMainWindow Window{App};
    TScriptedResponder Responder;
    THostDocument *Document = nullptr;
    TDocumentView *View = nullptr;

    void SetUp() override
    {
        // The app is made visible first; the view looked up below must exist and be attached once
        // the pending attach has settled.
        App.SetVisible(true);
        Document = App.NewDocument().get();
        // The view is attached only after pending events run, so ViewOf is asked after Settle.
        Settle();
        View = Window.ViewOf(*Document);
        ASSERT_NE(View, nullptr);
        ASSERT_TRUE(View->IsAttached());
        // The window is made active and the view given focus so that QTest's key clicks reach the
        // view and the actions' window shortcuts, such as Ctrl+A, can fire.
        Window.activateWindow();
        QApplication::setActiveWindow(&Window);
        View->setFocus();
    }
    void TearDown() override { EXPECT_TRUE(Responder.Errors().isEmpty()) << Responder.Errors().join("\n").toStdString(); }

    // Events are run before and after the wait, so the work that starts an attach runs and
    // whatever it queues is delivered before the test goes on.
    void Settle()
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitFor([this] { return !Window.AttachPending(); }));
        QCoreApplication::processEvents();
    }
    // The action is found by its object name, and a missing one fails the test. Events are run
    // afterwards so the command's effects are in the model before the checks.
    void Trigger(const char *name)
    {
        QAction *action = Window.findChild<QAction *>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QCoreApplication::processEvents();
    }
    TWordDocument &Model() { return Document->Model(); }
};

} // namespace

TEST_F(EditingMenusTest, TheMenusHaveTheUsualShortcuts)
{
    // The standard keys compare against the platform's binding; Redo and Center are checked as
    // fixed Ctrl+Y and Ctrl+E.
    const struct {
        const char *Action;
        QKeySequence Keys;
    } expected[] = {{"actUndo", QKeySequence::Undo},   {"actCut", QKeySequence::Cut},
                    {"actCopy", QKeySequence::Copy},   {"actPaste", QKeySequence::Paste},
                    {"actSelectAll", QKeySequence::SelectAll}, {"actFind", QKeySequence::Find},
                    {"actNew", QKeySequence::New},     {"actSave", QKeySequence::Save},
                    {"actRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                    {"actCenter", QKeySequence(Qt::CTRL | Qt::Key_E)}};
    for (const auto &e : expected) {
        QAction *action = Window.findChild<QAction *>(e.Action);
        ASSERT_NE(action, nullptr) << e.Action;
        EXPECT_EQ(action->shortcut(), e.Keys) << e.Action;
    }
    for (const char *menu : {"mnuFile", "mnuEdit", "mnuFormat", "mnuTable"})
        EXPECT_NE(Window.findChild<QMenu *>(menu), nullptr) << menu;
}

TEST_F(EditingMenusTest, EditCommandsActOnTheUsersSelection)
{
    // Two Shift+Left clicks select "#1". It is copied, then pasted after " and ", which gives
    // "Dear #1 and #1" and the closing paragraph mark "\r".
    QTest::keyClicks(View, "Dear #1");
    // The user's own selection, made with the keys, is what the commands act on.
    QTest::keyClick(View, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(View, Qt::Key_Left, Qt::ShiftModifier);
    Trigger("actCopy");
    QTest::keyClick(View, Qt::Key_End);
    QTest::keyClicks(View, " and ");
    Trigger("actPaste");
    EXPECT_EQ(Model().Text(), "Dear #1 and #1\r");

    // Undo takes back only the paste, not the typing before it.
    Trigger("actUndo");
    EXPECT_EQ(Model().Text(), "Dear #1 and \r");
    Trigger("actRedo");
    EXPECT_EQ(Model().Text(), "Dear #1 and #1\r");

    // Select All covers 0 to Length, which is 15 here. Cut leaves the final paragraph mark, which
    // cannot be removed.
    Trigger("actSelectAll");
    EXPECT_EQ(Document->Selection(), (TRange{0, Model().Length()}));
    Trigger("actCut");
    EXPECT_EQ(Model().Text(), "\r");
    Trigger("actPaste");
    EXPECT_EQ(Model().Text(), "Dear #1 and #1\r");

    // In "Dear #1 and #1" the word "and" starts after "Dear #1 ", at 8, and ends at 11.
    Window.FindText("and");
    EXPECT_EQ(Document->Selection(), (TRange{8, 11}));
    // The answer is queued before the search that raises the not-found prompt.
    Responder.ThenButton(mrOk);
    Window.FindText("nowhere");
    EXPECT_EQ(Responder.LastPrompt().Text, "The search item was not found.");
}

TEST_F(EditingMenusTest, TheKeysOfTheEditMenuGoThroughItsCommands)
{
    QTest::keyClicks(View, "abc");
    QTest::keyClick(View, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Document->Selection(), (TRange{0, Model().Length()}));
    int copies = 0;
    // The count proves that Ctrl+C goes through the Copy action and not only through the view's
    // own key handling.
    QObject::connect(Window.findChild<QAction *>("actCopy"), &QAction::triggered, [&] { ++copies; });
    QTest::keyClick(View, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
    QTest::keyClick(View, Qt::Key_End);
    QTest::keyClick(View, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Model().Text(), "abcabc\r");
}

TEST_F(EditingMenusTest, FontAlignmentAndIndentsOfTheSelection)
{
    QTest::keyClicks(View, "Title");
    Trigger("actSelectAll");
    // The font dialog's answer is queued before the action that opens it, and it is applied to the
    // whole selected title.
    TFont font;
    font.SetName("Arial");
    font.SetSize(16);
    font.SetStyle(fsBold);
    Responder.ThenFont(font);
    Trigger("actFont");
    const TCharFormat format = Model().CharFormatAt(0);
    EXPECT_EQ(format.FontName, "Arial");
    EXPECT_EQ(format.Size, 16);
    EXPECT_TRUE(format.Bold);
    EXPECT_FALSE(format.Italic);

    const struct {
        const char *Action;
        TAlignment Alignment;
    } alignments[] = {{"actAlignRight", TAlignment::Right}, {"actCenter", TAlignment::Center},
                      {"actJustify", TAlignment::Justify}, {"actAlignLeft", TAlignment::Left}};
    // Each alignment is set in turn on the first paragraph, ending with Left.
    for (const auto &a : alignments) {
        Trigger(a.Action);
        EXPECT_EQ(Model().ParagraphFormatAt(0).Alignment, a.Alignment) << a.Action;
    }
    // Each step is 720. Two indents give 1440 and one outdent gives 720. Of the two outdents after
    // that, the second stops at 0 instead of going below it.
    Trigger("actIndent");
    Trigger("actIndent");
    EXPECT_EQ(Model().ParagraphFormatAt(0).LeftIndent, 1440);
    Trigger("actOutdent");
    EXPECT_EQ(Model().ParagraphFormatAt(0).LeftIndent, 720);
    Trigger("actOutdent");
    Trigger("actOutdent");
    EXPECT_EQ(Model().ParagraphFormatAt(0).LeftIndent, 0);
}

// A table made by hand: its own paragraph, borders, the cursor in its first cell; the user types
// column placeholders into it, adds and removes rows and columns.
TEST_F(EditingMenusTest, TablesAreInsertedAndChangedByHand)
{
    QTest::keyClicks(View, "Items:");
    // There are two columns and one row. The table goes into its own paragraph after "Items:", and
    // the cursor starts in the first cell.
    Window.InsertTable(2, 1);
    ASSERT_EQ(Model().Tables().size(), 1);
    QTextTable *table = Model().Tables().front();
    EXPECT_EQ(Model().RowCount(table), 1);
    EXPECT_EQ(Model().ColumnCount(table), 2);
    EXPECT_TRUE(Model().Text().startsWith("Items:\r"));
    for (int c = 0; c < 2; ++c) {
        const TCellFormat cell = Model().CellFormat(table, 0, c);
        for (const TBorder *side : {&cell.Top, &cell.Left, &cell.Bottom, &cell.Right})
            EXPECT_NE(side->Style, TBorderStyle::None) << c;
    }
    EXPECT_EQ(Document->Selection().Start, Model().CellRange(table, 0, 0).Start);

    // The view catches up with the inserted table before keys are typed into it.
    Settle();
    QTest::keyClicks(View, "@1");
    // The WordBasic NextCell command moves the selection into the second cell, where the next keys
    // land.
    App.WordBasicObject()->Call("NextCell");
    Settle();
    QTest::keyClicks(View, "@2");
    const TRange first = Model().CellRange(table, 0, 0);
    const TRange second = Model().CellRange(table, 0, 1);
    EXPECT_EQ(Model().Text(first.Start, first.End), "@1");
    EXPECT_EQ(Model().Text(second.Start, second.End), "@2");

    // Row and column commands act on the table that holds the selection.
    Trigger("actInsertRow");
    EXPECT_EQ(Model().RowCount(table), 2);
    Trigger("actInsertColumn");
    EXPECT_EQ(Model().ColumnCount(table), 3);
    Trigger("actDeleteColumn");
    EXPECT_EQ(Model().ColumnCount(table), 2);
    Trigger("actDeleteRow");
    EXPECT_EQ(Model().RowCount(table), 1);

    // A screenshot for the eye, when the environment names a folder for it.
    if (const QString folder = qEnvironmentVariable("MERVOLT_SCREENSHOTS"); !folder.isEmpty()) {
        Window.resize(900, 500);
        Settle();
        Window.grab().save(folder + "/wordhost.png");
    }

    // Not inside a table.
    Responder.ThenButton(mrOk);
    Window.InsertTable(3, 3);
    EXPECT_EQ(Responder.LastPrompt().Text, "A table cannot be inserted into a table.");
    EXPECT_EQ(Model().Tables().size(), 1);
}
