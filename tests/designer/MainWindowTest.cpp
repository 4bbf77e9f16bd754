// The main window: its commands and their enabled states, the reopen list and its file, closing
// every window, help, "Orvan Online", the tiled background and the command line.
#include "DesignerTest.h"

#include "Glyphs.h"
#include "Help.h"
#include "IniFile.h"
#include "MessageBoxes.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <map>

namespace {

using MainWindow = DesignerTest;
using ReopenList = DesignerTest;
using CommandLine = DesignerTest;

// Gathers each action's text in menu order, so a whole menu can be checked in one comparison; an
// empty action list gives an empty list.
QStringList Captions(const QList<QAction *> &items)
{
    QStringList captions;
    for (const QAction *item : items)
        captions << item->text();
    return captions;
}

// Writes the bytes exactly as given, "\r\n" endings and key order included, into Reopen.txt in the
// test work folder; it must run before MakeMain, because the main window reads the file when it is
// built.
void WriteReopen(const QByteArray &text)
{
    WriteBytes(TestWorkDir() + "/Reopen.txt", text);
}

// Builds count paths numbered from zero, e.g. count 3 gives /reports/r0.rep, /reports/r1.rep and
// /reports/r2.rep, and count 0 gives an empty list; the same lists serve as file contents and as
// expected results.
QStringList NumberedPaths(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QString("/reports/r%1.rep").arg(i);
    return paths;
}

// Stands for the desktop's browser: records what it was asked to open.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Every URL handed to openUrl, in call order.
    QList<QUrl> Opened;
    // QDesktopServices::setUrlHandler calls the handler by method name, so this has to stay
    // Q_INVOKABLE and keep the name openUrl; it only records the URL, so no browser is started.
    Q_INVOKABLE void openUrl(const QUrl &url) { Opened << url; }
};

} // namespace

// Checks the state before any window is open: the title and size, each command's caption and
// enabled flag, the menu bar order, the toolbar buttons, the hidden address edit and the open
// dialog's settings.
TEST_F(MainWindow, CommandsStartWithTheirCaptionsHintsAndEnabledStates)
{
    MakeMain();
    EXPECT_EQ(Main->windowTitle(), "Mervolt");
    EXPECT_EQ(Main->size(), QSize(607, 409));
    // Name is the object name that Item looks up, Caption includes the '&' mnemonic, and Enabled
    // is the state expected while no child window exists.
    struct Case {
        const char *Name;
        const char *Caption;
        bool Enabled;
    };
    const Case items[] = {
        {"New1", "&New", true}, {"Open1", "&Open", true}, {"Save1", "&Save", false},
        {"Saveas1", "Save &As ...", false}, {"Close1", "&Close", true}, {"Exit1", "E&xit", true},
        {"AdjustofReport1", "Blank builder", false}, {"GeneratReport1", "Generate report", false},
        {"Clearparameters1", "Clear parameters", false}, {"Cascade1", "&Cascade", false},
        {"TileHorisontal1", "Tile &Horisontal", false}, {"TileVertical1", "Tile &Vertical", false},
        {"Arrange1", "&Arrange Icons", false}, {"CloseAll1", "C&lose All", false},
        {"HelpHelp", "&Help", true}, {"HelpAbout", "A&bout", true},
        {"OrvanOnline1", "Orvan Online", true},
    };
    for (const Case &c : items) {
        // Streaming the name into each expectation shows which command failed.
        EXPECT_EQ(Item(c.Name)->text(), c.Caption) << c.Name;
        EXPECT_EQ(Item(c.Name)->isEnabled(), c.Enabled) << c.Name;
    }
    QStringList menus;
    for (QAction *menu : Main->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "Report", "&Window", "?"}));
    EXPECT_EQ(Main->Reopen1->title(), "&ReOpen...");

    // The buttons all share top 2 and size 20 by 20, so only the left edge differs; e.g. sbSave is
    // expected at QRect(43, 2, 20, 20).
    struct Button {
        const char *Name;
        const char *Hint;
        int X;
        bool Enabled;
    };
    const Button buttons[] = {
        {"sbNew", "New", 3, true}, {"sbOpen", "Open", 23, true}, {"sbSave", "Save", 43, false},
        {"sbAdjust", "Blank builder", 79, false}, {"sbGenerate", "Generate", 99, false},
        {"sbClear", "Clear", 119, false},
    };
    for (const Button &b : buttons) {
        auto *button = Main->findChild<QToolButton *>(b.Name);
        // An ASSERT inside the loop ends the whole test, so a missing button is never
        // dereferenced.
        ASSERT_NE(button, nullptr) << b.Name;
        EXPECT_EQ(button->toolTip(), b.Hint);
        EXPECT_EQ(button->geometry(), QRect(b.X, 2, 20, 20)) << b.Name;
        EXPECT_EQ(button->isEnabled(), b.Enabled) << b.Name;
    }
    EXPECT_EQ(Main->Panel1->height(), 29);
    EXPECT_EQ(Main->Panel2->width(), 60);
    EXPECT_EQ(Main->ExplorerButton1->text(), "  Exit");
    EXPECT_EQ(Main->Edit1->text(), "http://www.orvan.com/");
    // The edit holds the web address that OrvanOnline1Click opens, but it is never shown.
    EXPECT_TRUE(Main->Edit1->isHidden());
    EXPECT_EQ(Main->opd1.Title(), "Open file");
    // The filter is given as pairs of description and pattern, separated by '|'.
    EXPECT_EQ(Main->opd1.Filter(), "Rep files|*.rep|All files|*.*");
    EXPECT_EQ(Main->opd1.DefaultExt(), "rep");
}

TEST_F(MainWindow, WindowCommandsAreEnabledWhileAWindowIsOpen)
{
    MakeMain();
    // The commands that should be enabled only while at least one child window is open.
    const char *needWindow[] = {"Save1", "Saveas1", "Cascade1", "TileHorisontal1",
                                "TileVertical1", "Arrange1", "CloseAll1", "Close1",
                                "AdjustofReport1", "GeneratReport1", "Clearparameters1"};
    // Checks the menu items and the four toolbar buttons against one expected flag, so the menu
    // and the toolbar must agree.
    auto expectEnabled = [&](bool enabled) {
        for (const char *name : needWindow)
            EXPECT_EQ(Item(name)->isEnabled(), enabled) << name;
        for (QToolButton *button : {Main->sbSave, Main->sbAdjust, Main->sbGenerate, Main->sbClear})
            EXPECT_EQ(button->isEnabled(), enabled) << button->objectName().toStdString();
    };
    // "&Close" is enabled at start although there is no window; it does nothing.
    Main->Close1Click();
    EXPECT_EQ(Main->MDIChildCount(), 0);

    TFp &first = NewWindow();
    expectEnabled(true);
    TFp &second = NewWindow();
    // Closing one of two windows must leave the commands enabled; only closing the last one turns
    // them off. Flush lets the close and the state update finish before the check.
    first.close();
    Flush();
    expectEnabled(true);
    second.close();
    Flush();
    expectEnabled(false);
    EXPECT_EQ(Main->MDIChildCount(), 0);
}

TEST_F(MainWindow, TilesArrangeTheWindowsAndTheWindowMenuListsThem)
{
    MakeMain();
    TFp &a = NewWindow();
    TFp &b = NewWindow();
    // The expected geometries are worked out from the viewport, using integer halves: for a 400 by
    // 301 area, horizontal tiling gives a QRect(0, 0, 400, 150) and puts b's top at 150.
    const QRect area = Main->ClientArea->viewport()->rect();
    Main->TileHorisontal1Click();
    EXPECT_EQ(a.geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(b.geometry().top(), area.height() / 2);
    EXPECT_EQ(b.width(), area.width());
    Main->TileVertical1Click();
    EXPECT_EQ(a.geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(b.geometry().left(), area.width() / 2);
    // Cascading is checked only for offsetting the windows, not for exact positions.
    Main->Cascade1Click();
    EXPECT_NE(a.pos(), b.pos());

    // Emitting aboutToShow fills in the window list as opening the menu would. Only actions named
    // WindowListItem are window entries, and the checked one gets " *" appended.
    emit Main->Windows1->aboutToShow();
    QStringList listed;
    for (QAction *item : Main->Windows1->actions())
        if (item->objectName() == "WindowListItem")
            listed << item->text() + (item->isChecked() ? " *" : "");
    EXPECT_EQ(listed.size(), 2);
    // The test does not fix which number the checked entry carries, only that one entry titled
    // Noname01.rep is checked.
    EXPECT_TRUE(listed.contains("&1 Noname01.rep *") || listed.contains("&2 Noname01.rep *"))
        << listed.join(", ").toStdString();
}

TEST_F(MainWindow, CloseAllGoesFromTheLastWindowAndSkipsACancelledOne)
{
    MakeMain();
    TFp &a = NewWindow();
    TFp &b = NewWindow();
    TFp &c = NewWindow();
    for (TFp *window : {&a, &b, &c})
        window->SetModified(true);
    // The children run topmost first: c, b, a. Closing goes from the last (a) to the first (c).
    Responder->ThenButton(mrNo).ThenButton(mrCancel).ThenButton(mrNo);
    // With the answers queued as No, Cancel, No, a closes, b stays open and c closes; the Cancel
    // on b does not stop the loop, so all three windows are asked.
    Main->CloseAll1Click();
    Flush();
    ASSERT_EQ(Main->MDIChildCount(), 1);
    EXPECT_EQ(Main->MDIChildren().front()->windowTitle(), "Noname01.rep");
    EXPECT_TRUE(Item("CloseAll1")->isEnabled());
    // QStringList(3, text) expects the same save question three times.
    EXPECT_EQ(PromptTexts(), QStringList(3, "Parameters are modified! Save ?"));
}

TEST_F(MainWindow, ClosingTheProgramAsksEveryWindowAndTheFirstCancelStopsIt)
{
    MakeMain();
    TFp &a = NewWindow();
    TFp &b = NewWindow();
    a.SetModified(true);
    b.SetModified(true);
    // The topmost window (b) is asked first.
    Responder->ThenButton(mrCancel);
    // The first window's Cancel stops the program from closing, so the second window is never
    // asked.
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Responder->Prompts().size(), 1u);
    EXPECT_EQ(Main->MDIChildCount(), 2);

    // Two more answers for the second attempt; the prompt count adds up, 1 from before plus 2 now
    // gives 3.
    Responder->ThenButton(mrNo).ThenButton(mrNo);
    EXPECT_TRUE(Main->close());
    EXPECT_EQ(Responder->Prompts().size(), 3u);
    EXPECT_TRUE(App->Terminated());
}

TEST_F(MainWindow, ABusyWindowCannotBeClosedNorStartAnotherCommand)
{
    MakeMain();
    TFp &window = NewWindow();
    {
        // While the scope is alive the window counts as busy. Each of the five calls below beeps
        // and shows no box: the window's close, the three report commands and the main window's
        // close.
        TFp::TBusyScope busy(window);
        EXPECT_FALSE(window.close());
        Main->GeneratReport1Click();
        Main->AdjustofReport1Click();
        Main->Clearparameters1Click();
        EXPECT_FALSE(Main->close());
        EXPECT_EQ(Responder->Beeps(), 5);
        EXPECT_TRUE(Responder->Prompts().empty());
    }
    // Once the busy scope has ended, the same close succeeds.
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindow, ReportGenerationNotYetBuiltSaysSoInTheErrorBox)
{
    MakeMain();
    NewWindow();
    // Answers the single error box that generating a report shows while the window is open.
    Responder->ThenButton(mrOk);
    Main->GeneratReport1Click();
    ASSERT_EQ(Responder->Prompts().size(), 1u);
    const TPrompt &prompt = Responder->LastPrompt();
    EXPECT_EQ(prompt.Icon, TMsgIcon::Stop);
    EXPECT_EQ(prompt.Caption, "Mervolt");
    EXPECT_TRUE(prompt.Text.contains("not built"));
}

TEST_F(MainWindow, HelpOpensContextTenAndF1TheContents)
{
    MakeMain();
    // The Help command opens the help window at the anchor "context-10".
    Main->HelpHelpClick();
    ASSERT_NE(App->HelpWindow(), nullptr);
    EXPECT_EQ(App->HelpWindow()->CurrentAnchor(), "context-10");
    TFp &window = NewWindow();
    window.PattNameEdit->setFocus();
    // Shift+F1 in a window's field switches the help window to the contents, and the key types
    // nothing into the field.
    QTest::keyClick(window.PattNameEdit, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(App->HelpWindow()->CurrentAnchor(), "content");
    EXPECT_TRUE(window.PattNameEdit->text().isEmpty());
}

TEST_F(MainWindow, OrvanOnlineOpensTheAddressOrSaysThereIsNoConnection)
{
    MakeMain();
    // A web address the desktop cannot open.
    Main->Edit1->setText("");
    // Answers the error box shown for the address that cannot be opened.
    Responder->ThenButton(mrOk);
    Main->OrvanOnline1Click();
    ASSERT_EQ(Responder->Prompts().size(), 1u);
    EXPECT_EQ(Responder->LastPrompt().Text, "No internet connection..");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Error");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);

    BrowserStandIn browser;
    QDesktopServices::setUrlHandler("http", &browser, "openUrl");
    Main->Edit1->setText("http://www.orvan.com/");
    Main->OrvanOnline1Click();
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl("http://www.orvan.com/")});
    // The prompt count stays at the earlier 1, so a successful open shows no box.
    EXPECT_EQ(Responder->Prompts().size(), 1u);
}

// The main window and every window in it show the program's own icon.
TEST_F(MainWindow, WindowsShowTheProgramsIcon)
{
    MakeMain();
    TFp &window = NewWindow();
    // The icons are compared as 16-pixel images, so the check covers what is drawn rather than the
    // QIcon objects themselves.
    const QImage icon = ProgramIcon().pixmap(16).toImage();
    EXPECT_EQ(Main->windowIcon().pixmap(16).toImage(), icon);
    EXPECT_EQ(window.windowIcon().pixmap(16).toImage(), icon);
}

// A disabled toolbar button shows its glyph greyed out, whatever the glyph's colours: little
// contrast with the toolbar, where the enabled glyph has much.
TEST_F(MainWindow, DisabledToolbarGlyphsAreGreyedOut)
{
    MakeMain();
    // Takes the largest per-channel difference from pixel (0, 0), which stands for the toolbar
    // background; e.g. a pixel (200, 10, 10) against a ground of (192, 192, 192) scores 182.
    auto contrast = [](QToolButton *button) {
        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = image.pixel(0, 0);
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                most = std::max({most, std::abs(qRed(pixel) - qRed(ground)),
                                 std::abs(qGreen(pixel) - qGreen(ground)),
                                 std::abs(qBlue(pixel) - qBlue(ground))});
            }
        return most;
    };
    const std::pair<const char *, QToolButton *> buttons[] = {
        {"sbSave", Main->sbSave}, {"sbAdjust", Main->sbAdjust},
        {"sbGenerate", Main->sbGenerate}, {"sbClear", Main->sbClear}};
    std::map<std::string, int> disabled;
    for (const auto &[name, button] : buttons) {
        // Each contrast is measured while the button is still disabled, before any window exists.
        ASSERT_FALSE(button->isEnabled()) << name;
        disabled[name] = contrast(button);
    }
    NewWindow();
    for (const auto &[name, button] : buttons) {
        ASSERT_TRUE(button->isEnabled()) << name;
        // A disabled glyph must stay under 48, and the enabled one must be more than double it;
        // e.g. a disabled score of 30 needs an enabled score above 60.
        EXPECT_LT(disabled[name], 48) << name;
        EXPECT_GT(contrast(button), 2 * disabled[name]) << name;
    }
}

TEST_F(MainWindow, TheClientAreaIsTiledWithTheBitmapFromItsTopLeftCorner)
{
    MakeMain();
    // Resizes to the design size and flushes, so the viewport has been painted at that size before
    // it is grabbed.
    Main->resize(607, 409);
    Flush();
    const QPixmap tile = Main->img->pixmap();
    ASSERT_EQ(tile.size(), QSize(47, 26));
    const QImage bitmap = tile.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = Main->ClientArea->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The viewport has to be more than two tiles wide and high, so the check covers the tiles
    // wrapping in both directions.
    ASSERT_GT(shown.width(), 2 * 47);
    ASSERT_GT(shown.height(), 2 * 26);
    int mismatches = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            mismatches += shown.pixel(x, y) != bitmap.pixel(x % 47, y % 26);
    EXPECT_EQ(mismatches, 0);
    // The bitmap is a pattern, not one flat colour.
    EXPECT_NE(bitmap.pixel(0, 0), bitmap.pixel(10, 6));
}

// Passing a file argument makes it a batch run: no bitmap is loaded, no reopen entries are read,
// and the reopen file is left alone.
TEST_F(CommandLine, ABatchRunHasNoBackgroundAndNoReopenList)
{
    // One stored entry; reading back the same bytes after close shows that the batch run neither
    // loaded nor rewrote the file.
    WriteReopen("[REOPEN]\r\nCOUNT=10\r\n0=/reports/a.rep\r\n");
    // Answers the not-found box for the missing argument file.
    Responder->ThenButton(mrOk);
    MakeMain({"/nowhere/x.rep"});
    EXPECT_TRUE(BatchRun);
    EXPECT_TRUE(Main->ReopenItems().isEmpty());
    EXPECT_TRUE(Main->img->pixmap().isNull());
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    Flush();
    // The client area keeps the frame's plain grey.
    const QImage shown = Main->ClientArea->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int other = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            other += QColor(shown.pixel(x, y)) != QColor(0x80, 0x80, 0x80);
    EXPECT_EQ(other, 0);
    Main->close();
    EXPECT_EQ(ReadBytes(TestWorkDir() + "/Reopen.txt"), "[REOPEN]\r\nCOUNT=10\r\n0=/reports/a.rep\r\n");
}

TEST_F(CommandLine, TheFirstArgumentIsTheWholePathAndABareNameIsTakenFromTheCurrentFolder)
{
    struct Case {
        QStringList Params;
        QString Read;
    };
    // A bare name gets the work folder put in front, a relative path with a folder is used as
    // given, arguments after the first are ignored, and a path with a space stays whole.
    const Case cases[] = {
        {{"report.rep"}, TestWorkDir() + "/report.rep"},
        {{"sub/report.rep"}, "sub/report.rep"},
        {{"/reports/x.rep", "extra"}, "/reports/x.rep"},
        {{"/My Reports/x.rep"}, "/My Reports/x.rep"},
    };
    for (const Case &c : cases) {
        Responder->ThenButton(mrOk);
        MakeMain(c.Params);
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
        Flush();
        // A file that is not there: one message, no report, no close question, no beep.
        ASSERT_EQ(Responder->Prompts().size(), 1u);
        EXPECT_EQ(Responder->LastPrompt().Text, "The file \"" + c.Read + "\" was not found");
        EXPECT_EQ(Responder->LastPrompt().Caption, "Attention");
        EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
        EXPECT_EQ(Responder->Beeps(), 0);
        EXPECT_TRUE(App->Terminated());
        EXPECT_EQ(Main->MDIChildCount(), 0);
        // Later activations do nothing.
        Main->hide();
        Main->show();
        Main->activateWindow();
        Flush();
        EXPECT_EQ(Responder->Prompts().size(), 1u);
        // Tears down in order, the main window first and then the responder and the application,
        // with a flush so deferred deletions run, so that each case starts fresh.
        Main.reset();
        Flush();
        Responder.reset();
        Responder = std::make_unique<TScriptedResponder>();
        App.reset();
        App = std::make_unique<TApplication>();
    }
}

TEST_F(CommandLine, InteractiveStartMakesNoWindowAndDoesNotTerminate)
{
    // No arguments means an interactive start.
    MakeMain();
    EXPECT_FALSE(BatchRun);
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    Flush();
    EXPECT_EQ(Main->MDIChildCount(), 0);
    EXPECT_FALSE(App->Terminated());
}

// --- the reopen list ---

TEST_F(ReopenList, LoadsTheEntriesUpToTheCapacityNumberedWithoutGaps)
{
    // Capacity is the MaxReopen value expected after loading the file.
    struct Case {
        const char *Name;
        QByteArray File;
        QStringList Captions;
        int Capacity;
    };
    // A missing file gives capacity 10; counts of 0 and -3 are kept and load nothing; an empty
    // value is skipped without leaving a gap in the numbering; section and key names match in any
    // case, values are trimmed and duplicates kept; keys at or beyond the count are ignored; a
    // count that is not a number falls back to 10, and entries follow key number, not file order.
    const Case cases[] = {
        {"missing file", QByteArray(), {}, 10},
        {"count 0", "[REOPEN]\r\nCOUNT=0\r\n0=/a.rep\r\n", {}, 0},
        {"count -3", "[REOPEN]\r\nCOUNT=-3\r\n0=/a.rep\r\n", {}, -3},
        {"gap", "[REOPEN]\r\nCOUNT=10\r\n0=/a.rep\r\n1=\r\n2=/c.rep\r\n3=/d.rep\r\n",
         {"&0. /a.rep", "&1. /c.rep", "&2. /d.rep"}, 10},
        {"duplicates and case", "[reopen]\r\ncount=4\r\n0=/A.rep\r\n1=/a.rep\r\n2=  /A.rep  \r\n",
         {"&0. /A.rep", "&1. /a.rep", "&2. /A.rep"}, 4},
        {"keys beyond the count", "[REOPEN]\r\nCOUNT=2\r\n0=/a.rep\r\n1=/b.rep\r\n2=/c.rep\r\n",
         {"&0. /a.rep", "&1. /b.rep"}, 2},
        {"no count, not a number", "[REOPEN]\r\nCOUNT=ten\r\n3=/d.rep\r\n0=/a.rep\r\n",
         {"&0. /a.rep", "&1. /d.rep"}, 10},
    };
    for (const Case &c : cases) {
        // Removing the file stops an earlier case's file from leaking into the missing-file case;
        // a null QByteArray, not an empty one, marks that case.
        QFile::remove(TestWorkDir() + "/Reopen.txt");
        if (!c.File.isNull())
            WriteReopen(c.File);
        MakeMain();
        EXPECT_EQ(Captions(Main->ReopenItems()), c.Captions) << c.Name;
        EXPECT_EQ(MaxReopen, c.Capacity) << c.Name;
        // Destroying the main window between cases makes the next MakeMain read the file again.
        Main.reset();
    }
}

// A COUNT of 12 allows twelve entries. Choosing one opens a window titled with that path even
// though the file is missing, moves the entry to the top and renumbers the rest.
TEST_F(ReopenList, TwelveEntriesAndChoosingTheLastOpensExactlyThatPath)
{
    QByteArray file = "[REOPEN]\r\nCOUNT=12\r\n";
    const QStringList paths = NumberedPaths(12);
    for (int i = 0; i < 12; ++i)
        file += QByteArray::number(i) + "=" + paths[i].toUtf8() + "\r\n";
    WriteReopen(file);
    MakeMain();
    ASSERT_EQ(Main->ReopenItems().size(), 12);
    EXPECT_EQ(Main->ReopenItems().back()->text(), "&11. /reports/r11.rep");
    Responder->ThenButton(mrOk);
    Main->ReopenItems().back()->trigger();
    Flush();
    EXPECT_EQ(Responder->LastPrompt().Text, "The file \"/reports/r11.rep\" was not found");
    ASSERT_EQ(Main->MDIChildCount(), 1);
    EXPECT_EQ(Main->ActiveMDIChild()->windowTitle(), "/reports/r11.rep");
    QStringList expected{"&0. /reports/r11.rep"};
    // The expected order is r11 at &0, then r0 through r10 at &1 through &11.
    for (int i = 0; i < 11; ++i)
        expected << QString("&%1. /reports/r%2.rep").arg(i + 1).arg(i);
    EXPECT_EQ(Captions(Main->ReopenItems()), expected);
    // Save is enabled because choosing the entry left a window open.
    EXPECT_TRUE(Item("Save1")->isEnabled());
}

TEST_F(ReopenList, AddingMovesAFoundEntryUpOrPutsANewOneOnTopWithinTheCapacity)
{
    struct Case {
        const char *Name;
        int Capacity;
        QStringList Before;
        QString Added;
        QStringList After;
    };
    // A found entry moves to the top and the others keep their order. A new path goes on top and
    // the last entry is dropped at capacity. Matching is case-sensitive, only the first of two
    // equal entries moves, and capacity 0 adds nothing.
    const Case cases[] = {
        {"item 3 of 5", 10, {"/a", "/b", "/c", "/d", "/e"}, "/d", {"/d", "/a", "/b", "/c", "/e"}},
        {"new at capacity", 10, NumberedPaths(10), "/new",
         QStringList{"/new"} + NumberedPaths(9)},
        {"case-distinct", 10, {"/A.rep"}, "/a.rep", {"/a.rep", "/A.rep"}},
        {"first of two equal", 10, {"/x", "/d", "/y", "/d"}, "/d", {"/d", "/x", "/y", "/d"}},
        {"already on top", 10, {"/a", "/b"}, "/a", {"/a", "/b"}},
        {"capacity 0", 0, {}, "/a", {}},
    };
    for (const Case &c : cases) {
        // Writes COUNT equal to the capacity, then the Before paths under keys 0, 1, 2 and so on,
        // in order.
        QByteArray file = "[REOPEN]\r\nCOUNT=" + QByteArray::number(c.Capacity) + "\r\n";
        for (int i = 0; i < c.Before.size(); ++i)
            file += QByteArray::number(i) + "=" + c.Before[i].toUtf8() + "\r\n";
        WriteReopen(file);
        MakeMain();
        Main->AddToReopenList(c.Added);
        // Runs pending events before the menu is read.
        Flush();
        QStringList expected;
        for (int i = 0; i < c.After.size(); ++i)
            expected << QString("&%1. %2").arg(i).arg(c.After[i]);
        EXPECT_EQ(Captions(Main->ReopenItems()), expected) << c.Name;
        Main.reset();
    }
}

TEST_F(ReopenList, IsWrittenBackAtCloseWithEmptyKeysUpToTheCapacity)
{
    // After the long path is added the list is long path, /a.rep, /b.rep. Keys already in the file
    // are written first in file order (0 gets the long path, 2 gets /b.rep), then key 1, then the
    // empty 3 that fills up to COUNT=4.
    WriteReopen("[REOPEN]\r\nCOUNT=4\r\n0=/a.rep\r\n2=/b.rep\r\n");
    MakeMain();
    const QString longPath = "/" + QString(300, 'x') + "/deep.rep";
    Main->AddToReopenList(longPath);
    EXPECT_TRUE(Main->close());
    EXPECT_EQ(ReadBytes(TestWorkDir() + "/Reopen.txt"),
              "[REOPEN]\r\nCOUNT=4\r\n0=" + longPath.toUtf8() + "\r\n2=/b.rep\r\n1=/a.rep\r\n3=\r\n");
    Main.reset();
    MakeMain();
    // Reloading returns the path of more than 300 characters unchanged at the top.
    EXPECT_EQ(Main->ReopenItemPath(Main->ReopenItems().front()), longPath);
}

// A capacity far beyond the list: the keys up to 999 are written as for any capacity, and of the
// keys beyond, only those the file holds are emptied, so that no path comes back twice.
TEST_F(ReopenList, AHugeCapacityEmptiesTheKeysTheFileHolds)
{
    // COUNT admits keys below 2000000000, so a, b and c load and /d.rep does not. Adding /new.rep
    // gives new, a, b, c. In file order, key 0 gets /new.rep, 1500 and 1999999999 are emptied, and
    // 2000000000 is left as it was; then keys 1 to 3 follow, and empty keys 4 to 999.
    WriteReopen("[REOPEN]\r\nCOUNT=2000000000\r\n0=/a.rep\r\n1500=/b.rep\r\n"
                "1999999999=/c.rep\r\n2000000000=/d.rep\r\n");
    MakeMain();
    ASSERT_EQ(MaxReopen, 2000000000);
    Main->AddToReopenList("/new.rep");
    EXPECT_TRUE(Main->close());
    QByteArray expected = "[REOPEN]\r\nCOUNT=2000000000\r\n0=/new.rep\r\n1500=\r\n1999999999=\r\n"
                          "2000000000=/d.rep\r\n1=/a.rep\r\n2=/b.rep\r\n3=/c.rep\r\n";
    for (int n = 4; n < 1000; ++n)
        expected += QByteArray::number(n) + "=\r\n";
    EXPECT_EQ(ReadBytes(TestWorkDir() + "/Reopen.txt"), expected);
    Main.reset();
    MakeMain();
    // After reloading, each path appears once and /d.rep, beyond the count, is still not listed.
    EXPECT_EQ(Captions(Main->ReopenItems()), (QStringList{"&0. /new.rep", "&1. /a.rep", "&2. /b.rep", "&3. /c.rep"}));
}

// When the list is empty at close, the file keeps its original bytes.
TEST_F(ReopenList, AnEmptyListWritesNothing)
{
    struct Case {
        const char *Name;
        QByteArray File;
    };
    const Case cases[] = {
        {"count 0", "[REOPEN]\r\nCOUNT=0\r\n0=/a.rep\r\n"},
        {"only empty entries", "[REOPEN]\r\nCOUNT=3\r\n0=\r\n"},
    };
    for (const Case &c : cases) {
        WriteReopen(c.File);
        MakeMain();
        // Only with capacity 0 or less is an open file checked, to show that it is not added to
        // the list.
        if (MaxReopen <= 0) {
            // Opened files never appear in the list.
            Responder->ThenButton(mrOk);
            OpenParamsWindow("/reports/missing.rep", true);
            EXPECT_TRUE(Main->ReopenItems().isEmpty()) << c.Name;
        }
        EXPECT_TRUE(Main->close()) << c.Name;
        EXPECT_EQ(ReadBytes(TestWorkDir() + "/Reopen.txt"), c.File) << c.Name;
        Main.reset();
    }
}

#include "MainWindowTest.moc"
