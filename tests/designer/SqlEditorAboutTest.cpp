// The SQL editor and the About box, driven as the user drives them: typing into the edit box,
// clicking the buttons, clicking the About box's "OK" area.
#include "About.h"
#include "DesignerTest.h"
#include "sqled.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using SqlEditor = DesignerTest;
using AboutBox = DesignerTest;

// Replaces the editor's text with `text` and clicks the named button.
std::function<void(QWidget *)> TypeAndClick(const QString &text, const char *button)
{
    // The lambda keeps its own copy of `text`, since it runs later, once the dialog is open;
    // `button` points at the callers' string literals, which live for the whole program.
    return [text, button](QWidget *modal) {
        auto *editor = qobject_cast<TFSql *>(modal);
        // An ASSERT inside the lambda returns only from the lambda, so a dialog of another type
        // ends this action before `editor` is used.
        ASSERT_NE(editor, nullptr);
        editor->Memo1->setPlainText(text);
        // findChild looks the button up by object name, so "Button1" and "Button2" must stay the
        // object names of the OK and Cancel buttons.
        QTest::mouseClick(editor->findChild<QPushButton *>(button), Qt::LeftButton);
    };
}

} // namespace

TEST_F(SqlEditor, ConfirmedTextComesBackLineByLine)
{
    struct Case {
        const char *Text;
        QStringList Lines;
    };
    // Each text maps to the lines handed back: one break at the very end is dropped, so "select
    // *\n" gives one line, while "a\n\n" keeps the empty line between its two breaks and gives "a"
    // and "".
    const Case cases[] = {
        {"", {}},
        {"select *\n  from \"cust.db\"\n\nwhere 1=1", {"select *", "  from \"cust.db\"", "", "where 1=1"}},
        {"select *\n", {"select *"}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case &c : cases) {
        // Starting from a non-empty list shows that the result replaces the lines rather than
        // adding to them.
        QStringList lines{"old line"};
        bool confirmed = false;
        WithModal(TypeAndClick(c.Text, "Button1"), [&] { confirmed = EditSql(lines); });
        EXPECT_TRUE(confirmed) << c.Text;
        EXPECT_EQ(lines, c.Lines) << c.Text;
    }
}

TEST_F(SqlEditor, CancelLeavesTheLinesAsTheyWere)
{
    QStringList lines{"select * from a", "  where b = 1"};
    // Starting true proves that the false comes from EditSql itself.
    bool confirmed = true;
    WithModal(TypeAndClick("something else", "Button2"), [&] { confirmed = EditSql(lines); });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(lines, (QStringList{"select * from a", "  where b = 1"}));
}

TEST_F(SqlEditor, OpensOnTheGivenLinesAndNeitherEnterNorEscapeCloseIt)
{
    QStringList lines{"  indented", "", "last"};
    QStringList shown;
    WithModal(
        [&](QWidget *modal) {
            auto *editor = qobject_cast<TFSql *>(modal);
            shown = editor->Lines();
            editor->Memo1->moveCursor(QTextCursor::End);
            // The cursor stands on the empty line after the last break.
            QTest::keyClick(editor->Memo1, Qt::Key_Return);
            QTest::keyClick(editor->Memo1, Qt::Key_Backspace);
            QTest::keyClicks(editor->Memo1, "x");
            QTest::keyClick(editor, Qt::Key_Escape);
            // Escape, sent to the dialog itself, must leave it open; only the click on Button1
            // then ends it.
            EXPECT_TRUE(editor->isVisible());
            QTest::mouseClick(editor->Button1, Qt::LeftButton);
        },
        [&] { EditSql(lines); });
    EXPECT_EQ(shown, (QStringList{"  indented", "", "last"}));
    // "x" lands on a line of its own after "last", so the text shown on opening ends with a line
    // break.
    EXPECT_EQ(lines, (QStringList{"  indented", "", "last", "x"}));
}

TEST_F(SqlEditor, ALongLineStaysOneLineAndWhole)
{
    // At 5007 characters, far wider than the edit box, the line checks that neither wrapping nor
    // splitting enters the returned lines.
    const QString longLine = "select " + QString(5000, 'a');
    QStringList lines;
    WithModal(TypeAndClick(longLine, "Button1"), [&] { EditSql(lines); });
    EXPECT_EQ(lines, QStringList{longLine});
}

TEST_F(SqlEditor, HasTheDesignedCaptionSizesAndPositions)
{
    TFSql editor;
    EXPECT_EQ(editor.objectName(), "FSql");
    EXPECT_EQ(editor.windowTitle(), "SQL's Editor");
    EXPECT_EQ(editor.size(), QSize(408, 273));
    EXPECT_EQ(editor.pos(), QPoint(139, 107));
    // Without a close button or a system menu, the two buttons are the only way to end the dialog.
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(editor.Memo1->geometry(), QRect(14, 8, 383, 227));
    EXPECT_EQ(editor.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor.Panel1->geometry(), QRect(0, 242, 408, 31));
    EXPECT_EQ(editor.Button1->text(), "&OK");
    EXPECT_EQ(editor.Button1->geometry(), QRect(242, 4, 75, 25));
    EXPECT_EQ(editor.Button2->text(), "Cancel");
    EXPECT_EQ(editor.Button2->geometry(), QRect(322, 4, 75, 25));
    // Neither button is default or auto-default, which is why Return in the edit box closes
    // nothing.
    EXPECT_FALSE(editor.Button1->isDefault() || editor.Button1->autoDefault());
    EXPECT_FALSE(editor.Button2->isDefault() || editor.Button2->autoDefault());
    EXPECT_EQ(editor.font().pixelSize(), 11);
}

TEST_F(AboutBox, ShowsItsTextsAndClosesOnlyOnTheOkArea)
{
    QStringList texts;
    QSize size;
    WithModal(
        [&](QWidget *modal) {
            auto *box = qobject_cast<TAboutForm *>(modal);
            ASSERT_NE(box, nullptr);
            size = box->size();
            texts << box->windowTitle() << box->TitleLabel->text() << box->OkLabel->text()
                  << box->SubtitleLabel->text();
            // Neither Escape nor Enter closes it; anywhere on the flat button's area does.
            QTest::keyClick(box, Qt::Key_Escape);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(box->isVisible());
            // The point (140, 70) lies near the lower right corner of the 151 by 77 button, away
            // from its middle, showing that the whole area answers the click.
            QTest::mouseClick(box->SpeedButton1, Qt::LeftButton, {}, QPoint(140, 70));
        },
        [] { ShowAboutBox(); });
    EXPECT_EQ(size, QSize(452, 274));
    EXPECT_EQ(texts, (QStringList{"About", "Mervolt 2.02", "OK", "Report Writer for MS Word 7.0,8.0"}));
}

TEST_F(AboutBox, HasTheDesignedLayout)
{
    TAboutForm box;
    EXPECT_EQ(box.objectName(), "AboutForm");
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(box.TitleLabel->height(), 59);
    EXPECT_TRUE(box.TitleLabel->font().bold());
    EXPECT_EQ(box.TitleLabel->font().pixelSize(), 24);
    EXPECT_EQ(box.TitleLabel->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_EQ(box.Picture->size(), QSize(280, 177));
    EXPECT_EQ(box.OkPanel->size(), QSize(159, 149));
    EXPECT_EQ(box.SpeedButton1->size(), QSize(151, 77));
    EXPECT_TRUE(box.SpeedButton1->text().isEmpty());
    // The label's center inside the button's rectangle puts the "OK" text on the clickable area.
    EXPECT_TRUE(box.SpeedButton1->geometry().contains(box.OkLabel->geometry().center()));
    EXPECT_EQ(box.SubtitleLabel->height(), 41);
    EXPECT_EQ(box.SubtitleLabel->font().pixelSize(), 13);
}
