// The main window in the test process: it follows Visible and WindowState, holds a window per
// document and the macro window, lets the user type into the active document, and goes back
// into the program's state when the user turns to or closes a window.
#include "DocumentView.h"
#include "MainWindow.h"
#include "MacroEditor.h"
#include "Responder.h"
#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QWheelEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WindowsTest : public ::testing::Test {
protected:
    TWordApp App;
    TMainWindow Window{App};

    // Views are attached once the calls pause: wait until the main window has attached them.
    void Settle()
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitFor([this] { return !Window.AttachPending(); }));
        QCoreApplication::processEvents();
    }
    QList<QMdiSubWindow *> SubWindows() const { return Window.DocumentArea()->subWindowList(); }
    // Runs `probe` inside a macro, as a stored VBA procedure that runs it.
    void RunInMacro(std::function<void()> probe)
    {
        App.RegisterBuiltinMacro("Probe", std::move(probe));
        const TVbaComponentPtr module = App.NormalTemplate().AddComponent();
        App.NormalTemplate().AppendCode(module, "Sub p\nApplication.Run \"Probe\"\nEnd Sub\n");
        App.RunMacro(module->Name + ".p");
    }
};

} // namespace

TEST_F(WindowsTest, TheWindowFollowsVisibleAndWindowState)
{
    EXPECT_FALSE(Window.isVisible());
    App.SetWindowState(wdWindowStateMaximize);
    EXPECT_FALSE(Window.isVisible());
    App.SetVisible(true);
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Window.isMaximized());
    App.WordBasicObject()->Call("AppMinimize", {1});
    EXPECT_TRUE(Window.isMinimized());
    App.SetWindowState(wdWindowStateNormal);
    EXPECT_FALSE(Window.isMinimized() || Window.isMaximized());
    App.SetVisible(false);
    EXPECT_FALSE(Window.isVisible());
    // AppMaximize shows the program.
    App.WordBasicObject()->Call("AppMaximize", {1});
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Window.isMaximized());
}

TEST_F(WindowsTest, DocumentWindowsComeAndGoWithTheDocuments)
{
    App.SetVisible(true);
    const THostDocumentPtr one = App.NewDocument();
    const THostDocumentPtr two = App.NewDocument();
    Settle();
    ASSERT_EQ(SubWindows().size(), 2);
    EXPECT_EQ(Window.DocumentArea()->activeSubWindow()->widget(), Window.ViewOf(*two));
    EXPECT_EQ(Window.windowTitle(), "wordhost - [Document2]");

    // The user turns to the first window.
    Window.DocumentArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(Window.ViewOf(*one)->parentWidget()));
    EXPECT_EQ(App.ActiveDocument(), one);

    App.CloseDocument(one, TSaveChoice::DoNotSave);
    Settle();
    EXPECT_EQ(SubWindows().size(), 1);
    EXPECT_EQ(App.ActiveDocument(), two);
    EXPECT_EQ(Window.ViewOf(*one), nullptr);
}

TEST_F(WindowsTest, TheUserTypesIntoTheActiveDocument)
{
    App.SetVisible(true);
    THostDocument &document = *App.NewDocument();
    Settle();
    TDocumentView *view = Window.ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsAttached());
    QTest::keyClicks(view, "Dear #1");
    EXPECT_EQ(document.Model().Text(), "Dear #1\r");
    EXPECT_EQ(document.Selection(), (TRange{7, 7}));
    // A selection set by a command shows in the view.
    document.SetSelection(0, 4);
    Settle();
    EXPECT_EQ(view->textCursor().selectedText(), "Dear");
}

TEST_F(WindowsTest, TheViewShowsTheBlanksPageWithItsHeaderFooterAndPictures)
{
    const QByteArray png = "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                           "53de0000000c4944415408d763f8cfc000000301010018dd8db00000000049454e44ae426082";
    const QString path = QDir(TestWorkDir()).absoluteFilePath("letter.rtf");
    WriteBytes(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\paperw11906\\margl1134\\margr1134 "
                     "\\sectd{\\header \\pard Our letterhead {\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal300 " + png + "}"
                     "\\par}{\\footer \\pard Page "
                     "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\\pard Logo "
                     "{\\pict\\pngblip\\picw1\\pich1\\picwgoal600\\pichgoal600 " + png + "}"
                     "{\\pict\\wmetafile8\\picw1000\\pich1000 0100}}");
    App.SetVisible(true);
    THostDocument &document = *App.OpenDocument(path);
    Settle();
    TDocumentView *view = Window.ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsAttached());
    EXPECT_EQ(view->lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(view->lineWrapColumnOrWidth(), qRound((11906 - 2 * 1134) / 15.0)); // the A4 page text
    EXPECT_EQ(view->PageSetup().Header, "Our letterhead");
    // the header's logo (a red pixel) shows above the page's text
    const QImage shot = view->viewport()->grab().toImage();
    const QRect paper = view->PageRect(0);
    bool red = false;
    for (int y = paper.top(); y < paper.top() + qRound(1440 / 15.0); ++y)
        for (int x = paper.left(); x < paper.right() && !red; ++x)
            red = qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) < 150;
    EXPECT_TRUE(red);
    EXPECT_EQ(view->PageSetup().Footer, "Page 1");
    EXPECT_EQ(view->PageCount(), 1);
    EXPECT_EQ(view->PageRect(0).width(), qRound(11906 / 15.0));
    // both pictures have an image to show: the PNG itself, the metafile a frame of its size
    int images = 0;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                EXPECT_FALSE(view->document()->resource(QTextDocument::ImageResource, QUrl(f.name())).isNull());
                ++images;
            }
    EXPECT_EQ(images, 2);
    if (!qEnvironmentVariableIsEmpty("MERVOLT_SHOTS"))
        Window.grab().save(qEnvironmentVariable("MERVOLT_SHOTS") + "/page-view.png");
}

namespace {

// Whether the band holds something drawn darker than the page.
bool HoldsInk(const QImage &image, const QRect &band)
{
    for (int y = std::max(0, band.top()); y <= std::min(image.height() - 1, band.bottom()); ++y)
        for (int x = std::max(0, band.left()); x <= std::min(image.width() - 1, band.right()); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

// Small pages (3 by 2.5 inches, half-inch margins, header and footer a quarter inch from the
// edge), so that several fit in the window.
TEST_F(WindowsTest, TheViewShowsThePagesWithTheirBreaksHeadersAndFooters)
{
    struct TCase {
        const char *Name;
        QByteArray Body;
        int Pages;
        QString FirstOnPage2; // the text that starts the second page
        bool Centred = false;
    };
    const QString filler = "word word word word word word word word word word. ";
    const QList<TCase> cases = {
        {"break inside a line", "First page\\page Second page\\par", 2, "Second page"},
        {"break inside a centred line", "\\qc First page\\page Second page\\par", 2, "Second page", true},
        {"two breaks inside a line", "One\\page Two\\page Three\\par", 3, "Two"},
        {"break inside a paragraph, at its start", "First page\\par\\page Second page\\par", 2, "Second page"},
        {"break ending a paragraph", "First page\\page\\par Second page\\par", 2, "Second page"},
        {"break on a line of its own", "First page\\par{\\page}\\par Second page\\par", 2, "Second page"},
        {"two breaks", "One\\par\\page Two\\par\\page Three\\par", 3, "Two"},
        {"a full page flows on", QByteArray("Start ") + filler.repeated(12).toLatin1() + "\\par", 0, ""},
    };
    App.SetVisible(true);
    Window.resize(900, 1000);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = QDir(TestWorkDir()).absoluteFilePath("pages.rtf");
        WriteBytes(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\paperw4320\\paperh3600\\margl720"
                         "\\margr720\\margt720\\margb720\\headery360\\footery360\\sectd{\\header \\pard Letterhead\\par}"
                         "{\\footer \\pard Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
                         "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\\pard\\f0\\fs20 " + c.Body + "}");
        const THostDocumentPtr opened = App.OpenDocument(path);
        THostDocument &document = *opened;
        Settle();
        TDocumentView *view = Window.ViewOf(document);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsAttached());
        const int pages = view->PageCount();
        if (c.Pages > 0)
            EXPECT_EQ(pages, c.Pages);
        else
            EXPECT_GE(pages, 2);
        const QString text = document.Model().TextDocument()->toPlainText();
        const int dpi = view->logicalDpiY();
        const int top = qRound(720 * dpi / 1440.0);
        const int bottom = qRound(720 * dpi / 1440.0);
        QList<int> startPages;
        // Every position lies inside the text area of its page, and the pages follow in order.
        int lastPage = 0;
        for (int position = 0; position < text.size(); ++position) {
            const QRect at = view->PositionRect(position);
            int page = 0;
            while (page + 1 < pages && at.top() >= view->PageRect(page + 1).top())
                ++page;
            const QRect paper = view->PageRect(page);
            EXPECT_GE(at.top(), paper.top() + top - 1) << position;
            EXPECT_LE(at.bottom(), paper.bottom() - bottom + 1) << position;
            EXPECT_GE(page, lastPage) << position;
            lastPage = page;
        }
        EXPECT_EQ(lastPage, pages - 1);
        if (!c.FirstOnPage2.isEmpty()) {
            // The text after the break starts the second page, at its top margin.
            const int start = int(text.indexOf(c.FirstOnPage2));
            const QRect paper = view->PageRect(1);
            const QRect at = view->PositionRect(start);
            EXPECT_NEAR(at.top(), paper.top() + top, 3);
            const int left = qRound(720 * view->logicalDpiX() / 1440.0);
            if (c.Centred) {
                const QRect end = view->PositionRect(start + int(c.FirstOnPage2.size()));
                EXPECT_EQ(end.top(), at.top());
                EXPECT_NEAR((at.left() + end.left()) / 2, paper.center().x(), 6) << at.left() << " " << end.left();
            } else {
                EXPECT_NEAR(at.left(), paper.left() + left, 3);
            }
            // A click just before its second letter puts the cursor there.
            const QRect second = view->PositionRect(start + 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(second.left() - 1, second.center().y()));
            EXPECT_EQ(document.Selection().Start, start + 1);
            // The text before the break (and before the break's paragraph) stays on the first page.
            EXPECT_LT(view->PositionRect(start - 2).top(), paper.top());
        }
        // The footer numbers its page.
        for (int page = 0; page < pages; ++page)
            EXPECT_EQ(view->FooterText(page), QString("Page %1 of %2").arg(page + 1).arg(pages));
        // Each page has its header's and its footer's text in its margins, and nothing else there.
        const QImage shot = view->viewport()->grab().toImage();
        const int headerTop = qRound(360 * dpi / 1440.0);
        for (int page = 0; page < std::min(pages, 3); ++page) {
            const QRect paper = view->PageRect(page);
            ASSERT_LE(paper.bottom(), shot.height());
            EXPECT_TRUE(HoldsInk(shot, QRect(paper.left() + 40, paper.top() + headerTop, paper.width() - 80,
                                             top - headerTop))) << page;
            EXPECT_TRUE(HoldsInk(shot, QRect(paper.left() + 40, paper.bottom() - bottom, paper.width() - 80,
                                             bottom - headerTop))) << page;
            EXPECT_FALSE(HoldsInk(shot, QRect(paper.left() + 2, paper.top() + 2, paper.width() - 4, headerTop - 4)))
                << page;
        }
        if (!qEnvironmentVariableIsEmpty("MERVOLT_SHOTS"))
            Window.grab().save(qEnvironmentVariable("MERVOLT_SHOTS") + "/pages-" + QString::number(&c - cases.data())
                               + ".png");
        App.CloseDocument(opened, TSaveChoice::DoNotSave);
        Settle();
    }
}

// The first page has a header of its own where the section says so, and left-hand pages have
// theirs where the document has facing pages.
TEST_F(WindowsTest, FirstAndLeftHandPagesShowTheirOwnHeaders)
{
    struct TCase {
        const char *Name;
        QByteArray Document; // the document's and the section's words
        QStringList Headers;  // page by page
    };
    const QList<TCase> cases = {
        {"first page and facing pages", "\\facingp\\sectd\\titlepg", {"First", "Left", "Right", "Left"}},
        {"first page only", "\\sectd\\titlepg", {"First", "Right", "Right", "Right"}},
        {"neither", "\\sectd", {"Right", "Right", "Right", "Right"}},
    };
    App.SetVisible(true);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = QDir(TestWorkDir()).absoluteFilePath("facing.rtf");
        WriteBytes(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\paperw4320\\paperh3600\\margl720\\margr720"
                         "\\margt720\\margb720" + c.Document + "{\\headerf \\pard First\\par}{\\headerl \\pard Left\\par}"
                         "{\\headerr \\pard Right\\par}\\pard One\\page Two\\page Three\\page Four\\par}");
        const THostDocumentPtr opened = App.OpenDocument(path);
        Settle();
        TDocumentView *view = Window.ViewOf(*opened);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->PageCount(), 4);
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(view->HeaderText(page), c.Headers[page]) << page;
        App.CloseDocument(opened, TSaveChoice::DoNotSave);
        Settle();
    }
}

// The pages scroll: to a selection that a command sets, and by the wheel.
TEST_F(WindowsTest, ThePagesScrollToTheSelectionAndByTheWheel)
{
    const QString path = QDir(TestWorkDir()).absoluteFilePath("long.rtf");
    WriteBytes(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\paperw4320\\paperh3600\\margl720\\margr720"
                     "\\margt720\\margb720\\pard\\f0\\fs20 One\\page Two\\page Three\\page Four\\page Five\\par}");
    App.SetVisible(true);
    Window.resize(600, 400);
    THostDocument &document = *App.OpenDocument(path);
    Settle();
    TDocumentView *view = Window.ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->PageCount(), 5);
    const int five = int(document.Model().Text().indexOf("Five"));
    const QRect viewport = view->viewport()->rect();
    EXPECT_FALSE(viewport.contains(view->PositionRect(five)));
    document.SetSelection(five, five + 4);
    Settle();
    EXPECT_TRUE(viewport.contains(view->PositionRect(five)));
    EXPECT_EQ(view->textCursor().selectedText(), "Five");
    const int top = view->PageRect(0).top();
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(view->PageRect(0).top(), top);
}

// Laying out the pages is the shown view's work only: a document that is never shown is never
// laid out, and hiding the program lets go of the layout.
TEST_F(WindowsTest, OnlyAShownDocumentIsLaidOut)
{
    const auto laidOut = [](THostDocument &document) {
        return !document.Model().TextDocument()->findChildren<QAbstractTextDocumentLayout *>().isEmpty();
    };
    THostDocument &hidden = *App.NewDocument();
    App.WordBasicObject()->Call("Insert", {QString("One") + QChar(12) + "Two"});
    Settle();
    EXPECT_FALSE(laidOut(hidden));
    TDocumentView *view = Window.ViewOf(hidden);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PageCount(), 0);
    EXPECT_FALSE(laidOut(hidden));
    App.SetVisible(true);
    Settle();
    EXPECT_TRUE(laidOut(hidden));
    EXPECT_EQ(view->PageCount(), 2);
    App.SetVisible(false);
    EXPECT_FALSE(laidOut(hidden));
    EXPECT_EQ(view->PageCount(), 0);
}

TEST_F(WindowsTest, ViewsAreDetachedWhileHiddenAndWhileAMacroRuns)
{
    THostDocument &document = *App.NewDocument();
    Settle();
    TDocumentView *view = Window.ViewOf(document);
    EXPECT_FALSE(view->IsAttached());
    App.SetVisible(true);
    Settle();
    EXPECT_TRUE(view->IsAttached());
    bool attachedDuringMacro = true;
    bool enabledDuringMacro = true;
    RunInMacro([&] {
        attachedDuringMacro = view->IsAttached();
        enabledDuringMacro = Window.isEnabled();
    });
    EXPECT_FALSE(attachedDuringMacro);
    EXPECT_FALSE(enabledDuringMacro);
    Settle();
    EXPECT_TRUE(view->IsAttached());
    EXPECT_TRUE(Window.isEnabled());
    // Showing and hiding the text changes nothing in it.
    App.SetVisible(false);
    EXPECT_FALSE(view->IsAttached());
    EXPECT_FALSE(document.IsModified());
}

// Painting stops at once with ScreenUpdating off and starts again at the next pause once it is
// on, also while a macro is still running; input waits for the macro to end.
TEST_F(WindowsTest, PaintingFollowsScreenUpdatingAtThePause)
{
    App.SetVisible(true);
    App.SetScreenUpdating(false);
    EXPECT_FALSE(Window.updatesEnabled());
    App.SetScreenUpdating(true);
    Settle();
    EXPECT_TRUE(Window.updatesEnabled());

    bool paintingInMacro = false;
    bool enabledInMacro = true;
    RunInMacro([&] {
        App.SetScreenUpdating(false);
        App.SetScreenUpdating(true);
        Settle(); // a macro that waits in DoEvents
        paintingInMacro = Window.updatesEnabled();
        enabledInMacro = Window.isEnabled();
    });
    EXPECT_TRUE(paintingInMacro);
    EXPECT_FALSE(enabledInMacro);
    Settle();
    EXPECT_TRUE(Window.isEnabled());
}

TEST_F(WindowsTest, TheMacroWindowShowsTheMacroBeingEdited)
{
    App.SetVisible(true);
    App.NewDocument();
    App.EditMacro("mervolt");
    Settle();
    auto *view = Window.findChild<QPlainTextEdit *>("MacroView");
    ASSERT_NE(view, nullptr);
    App.WordBasicObject()->Call("Insert", {"Rem typed\r"});
    EXPECT_EQ(view->toPlainText(), "Sub MAIN\nRem typed\n\nEnd Sub");
    // The user types where the insertion point stands.
    QTest::keyClicks(view, "Rem by hand");
    App.WordBasicObject()->Call("FileClose", {1});
    Settle();
    EXPECT_EQ(Window.findChild<QPlainTextEdit *>("MacroView"), nullptr);
    EXPECT_EQ(App.NormalTemplate().MacroText("mervolt"), "Sub MAIN\nRem typed\nRem by hand\nEnd Sub");
}

TEST_F(WindowsTest, ClosingAWindowByHandAsksAboutUnsavedChanges)
{
    App.SetVisible(true);
    const THostDocumentPtr document = App.NewDocument();
    document->Model().InsertText(0, "typed", TCharFormat());
    Settle();
    auto *window = qobject_cast<QMdiSubWindow *>(Window.ViewOf(*document)->parentWidget());
    TScriptedResponder responder;
    responder.ThenButton(mrCancel).ThenButton(mrNo);
    window->close();
    Settle();
    EXPECT_FALSE(document->IsClosed());
    window->close();
    Settle();
    EXPECT_TRUE(document->IsClosed());
    ASSERT_EQ(responder.Prompts().size(), 2u);
    EXPECT_EQ(responder.Prompts()[0].Text, "Do you want to save the changes you made to Document1?");
    EXPECT_TRUE(responder.Errors().isEmpty());
}

// The interrupt key in the main window ends a macro that never ends, although the macro yields
// nowhere and swallows its errors: the macro's run fails with "The macro was interrupted".
TEST_F(WindowsTest, TheInterruptKeyEndsAMacroThatNeverEnds)
{
    Window.show();
    const TVbaComponentPtr module = App.NormalTemplate().AddComponent();
    App.NormalTemplate().AppendCode(module, "Sub forever\nOn Error Resume Next\nWhile 1\ni = i + 1\nWend\nEnd Sub\n");
    QTimer::singleShot(100, &Window, [this] {
        auto *key = Window.findChild<QShortcut *>("InterruptMacroKey");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->key(), QKeySequence(Qt::CTRL | Qt::Key_Pause));
        emit key->activated();
    });
    try {
        App.RunMacro(module->Name + ".forever");
        FAIL() << "the macro ended by itself";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("The macro was interrupted")) << e.Message().toStdString();
    }
    EXPECT_FALSE(App.MacroRunning());
}
