// The window as it was designed, the open dialog it offers, and where the dialog starts.
#include "LauncherTest.h"

#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

using LauncherWindow = LauncherTest;

namespace {

// $HOME pointed at a folder of the test for its lifetime.
class HomeFolder {
public:
    // Keeps the previous value so the destructor can put it back; the folder is made first so
    // $HOME names one that exists.
    explicit HomeFolder(const QString &folder) : FOld(qgetenv("HOME"))
    {
        QDir().mkpath(folder);
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeFolder() { qputenv("HOME", FOld); }

private:
    QByteArray FOld;
};

} // namespace

TEST_F(LauncherWindow, ShowsItsControlsWhereTheyWereDesigned)
{
    TForm_nastr &window = MakeWindow();
    EXPECT_EQ(window.windowTitle(), "Start Report ");
    EXPECT_EQ(window.size(), QSize(331, 119));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()); // a fixed border
    EXPECT_TRUE(window.windowFlags() & Qt::Dialog);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.font().family(), "MS Sans Serif");
    EXPECT_EQ(window.font().pixelSize(), 11);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The window is expected centred in the screen's available area: its top left is that
        // area's centre minus half its own size.
        EXPECT_EQ(window.pos(), screen->availableGeometry().center() - window.rect().center());
    }

    const struct {
        QToolButton *Button;
        const char *Caption;
        int Top;
    } buttons[] = {{window.SpeedButton1, "Select Blank", 10},
                   {window.SpeedButton3, "Generate", 40},
                   {window.SpeedButton5, "Exit", 70}};
    for (const auto &b : buttons) {
        EXPECT_EQ(b.Button->text(), b.Caption);
        // Every button shares left edge 7, width 190 and height 25; only the top differs, 30
        // pixels apart.
        EXPECT_EQ(b.Button->geometry(), QRect(7, b.Top, 190, 25)) << b.Caption;
        EXPECT_TRUE(b.Button->isVisible());
    }

    EXPECT_EQ(window.rg1->title(), "Report Type");
    EXPECT_EQ(window.rg1->geometry(), QRect(211, 7, 112, 87));
    EXPECT_EQ(window.rg1Mervolt->text(), "Mervolt");
    EXPECT_EQ(window.rg1ReportSmith->text(), "Report Smith");
    // The Mervolt choice must sit wholly above the Report Smith one.
    EXPECT_LT(window.rg1Mervolt->geometry().bottom(), window.rg1ReportSmith->geometry().top());
    EXPECT_EQ(window.ItemIndex(), rkMervolt);
    EXPECT_TRUE(window.BlankPath().isEmpty());

    // Checked by eye: written beside the programs.
    const QImage shot = window.grab().toImage();
    // Dividing by the device pixel ratio gives logical pixels, so a high-density screen still
    // compares with 331 by 119.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(331, 119));
    // Saved under the test program's folder for inspection; only the save's success is checked.
    const QString folder = TestBinDir() + "/../screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + "/start.png"));
}

TEST_F(LauncherWindow, SelectBlankOffersTheFilterOfTheKindAndKeepsThePathOnCancel)
{
    TForm_nastr &window = MakeWindow();
    const QString first = TestWorkDir() + "/reports/sales.rep";
    Choose(first);
    const TPrompt dialog = Responder->LastPrompt();
    EXPECT_EQ(dialog.Kind, TPromptKind::OpenDialog);
    EXPECT_EQ(dialog.Filter, "Mervolt blank|*.rep|ReportSmith blank|*.rpt|All files|*.*");
    // Filter indices count from 1: the Mervolt kind is offered its own filter first.
    EXPECT_EQ(dialog.FilterIndex, 1);
    EXPECT_TRUE(dialog.Title.isEmpty()); // the dialog's own title
    EXPECT_TRUE(dialog.DefaultExt.isEmpty());
    EXPECT_EQ(window.BlankPath(), first);

    window.SetItemIndex(rkReportSmith);
    // A cancel leaves the chosen path alone, and the ReportSmith kind is now offered the second
    // filter.
    Responder->ThenCancel();
    window.SpeedButton1Click();
    EXPECT_EQ(Responder->LastPrompt().FilterIndex, 2);
    EXPECT_EQ(window.BlankPath(), first);

    // Chosen through "All files", the filter the user took stays with the dialog, but the next
    // press offers the kind's filter again.
    Responder->ThenFile(TestWorkDir() + "/orders.doc", 3);
    window.SpeedButton1Click();
    EXPECT_EQ(window.BlankPath(), TestWorkDir() + "/orders.doc");
    window.SetItemIndex(rkMervolt);
    Responder->ThenCancel();
    window.SpeedButton1Click();
    // Back on Mervolt, the dialog is offered filter 1 again, not the 3 the user took.
    EXPECT_EQ(Responder->LastPrompt().FilterIndex, 1);
}

TEST_F(LauncherWindow, TheDialogStartsInBorvanDbOfTheHomeFolderWhenThereIsOne)
{
    const QString home = TestWorkDir() + "/home-of-user";
    HomeFolder user(home);
    MakeWindow();
    // A relative answer is resolved against the folder the dialog really opened in, so BlankPath
    // shows which folder that was.
    Choose("sales.rep");
    EXPECT_EQ(Responder->LastPrompt().InitialDir, home + "/borvan/db");
    EXPECT_EQ(Window->BlankPath(), TestWorkDir() + "/sales.rep"); // no such folder: the current one

    // With the folder made, a fresh window resolves the same relative answer inside it.
    QDir().mkpath(home + "/borvan/db");
    MakeWindow();
    Choose("sales.rep");
    EXPECT_EQ(Window->BlankPath(), home + "/borvan/db/sales.rep");
}

TEST_F(LauncherWindow, LongPathsAreKeptWhole)
{
    MakeWindow();
    // A 300-character name, 304 with its extension, checks that no length limit cuts the stored
    // path.
    const QString path = TestWorkDir() + "/" + QString(300, 'n') + ".rep";
    Choose(path);
    EXPECT_EQ(Window->BlankPath(), path);
}
