// "Generate" with the first kind: the parameter the designer gets, the folder it runs in, the
// wait that follows a start, and a start that fails.
#include "LauncherTest.h"

#include "Shell.h"

#include <QTimer>

using GenerateKindZero = LauncherTest;

TEST(GeneratorParams, CutsTheLastDotOfTheFileNameAndAppendsRep)
{
    // The cases show the rule: everything after the last dot of the file name, not of the folder,
    // becomes "rep"; with no dot, ".rep" is appended; a leading dot also counts, so ".reports"
    // becomes ".rep".
    const struct {
        const char *Path;
        const char *Params;
    } cases[] = {
        {"/home/me/borvan/db/sales.rep", "/home/me/borvan/db/sales.rep"},
        {"/data.old/orders.doc", "/data.old/orders.rep"},         // only the file name's extension
        {"/reports/monthly", "/reports/monthly.rep"},             // none: appended
        {"", ".rep"},                                             // nothing chosen
        {"/my reports/sales 2024.rep", "/my reports/sales 2024.rep"},
        {"/archive/year.tar.gz", "/archive/year.tar.rep"},         // the last dot only
        {"/reports/monthly.", "/reports/monthly.rep"},
        {"sales.rpt", "sales.rep"},
        {"/home/me/.reports", "/home/me/.rep"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeneratorParams(c.Path), c.Params) << c.Path;
}

TEST_F(GenerateKindZero, StartsTheGeneratorWithTheParameterAsOneArgumentInTheCurrentFolder)
{
    const struct {
        QString Chosen; // empty: nothing chosen
        QString Params;
    } cases[] = {
        {TestWorkDir() + "/db/sales.rep", TestWorkDir() + "/db/sales.rep"},
        {TestWorkDir() + "/data.old/orders.doc", TestWorkDir() + "/data.old/orders.rep"},
        {TestWorkDir() + "/reports/monthly", TestWorkDir() + "/reports/monthly.rep"},
        {QString(), ".rep"},
        {TestWorkDir() + "/my reports/sales v2.rep", TestWorkDir() + "/my reports/sales v2.rep"},
    };
    for (const auto &c : cases) {
        // A fresh window for each case.
        MakeWindow();
        if (!c.Chosen.isEmpty())
            Choose(c.Chosen);
        bool waited = false;
        // The callback runs while Generate is still waiting; SpeedButton5Click inside it ends the
        // wait, and `waited` shows Generate had not yet returned.
        Generate([&] {
            waited = true;
            ProbeRuns();
            Window->SpeedButton5Click();
        });
        EXPECT_TRUE(waited) << "Generate returned before the program ended";
        EXPECT_TRUE(App->Terminated());
        const QList<TProbeRun> runs = ProbeRuns();
        ASSERT_EQ(runs.size(), 1);
        // The program runs in the current folder, TestWorkDir.
        EXPECT_EQ(runs[0].Folder, TestWorkDir());
        // The parameter arrives as one argument, even when it contains spaces.
        EXPECT_EQ(runs[0].Arguments, QStringList{c.Params});
        // Cleared so the next case sees exactly one run.
        ClearProbeRuns();
    }
    // Four cases choose a file and one does not, giving four dialogs; a message box would add a
    // fifth prompt.
    EXPECT_EQ(Responder->Prompts().size(), 4u); // the four dialogs, no box
}

TEST_F(GenerateKindZero, TheGeneratorIsTheDesignerBesideTheLauncher)
{
    MakeWindow();
    EXPECT_EQ(TForm_nastr().Generator, "mervolt");
    EXPECT_EQ(FindProgram("mervolt"), TestBinDir() + "/mervolt");
}

TEST_F(GenerateKindZero, AGeneratorThatCannotStartShowsErrorOnceAndTheWindowWorksAtOnce)
{
    MakeWindow();
    Choose(TestWorkDir() + "/sales.rep");
    // A name that cannot be found, so the start fails.
    Window->Generator = "no-such-generator-of-mervolt";
    // The answer queued for the error box.
    Responder->ThenButton(mrOk);
    Window->SpeedButton3Click(); // returns at once
    EXPECT_FALSE(App->Terminated());
    // Two prompts: the file dialog from Choose and the error box.
    ASSERT_EQ(Responder->Prompts().size(), 2u);
    const TPrompt box = Responder->LastPrompt();
    EXPECT_EQ(box.Kind, TPromptKind::MessageBox);
    EXPECT_EQ(box.Text, "Error");
    EXPECT_EQ(box.Caption, "Attention");
    EXPECT_EQ(box.Icon, TMsgIcon::Stop);
    EXPECT_EQ(box.Buttons, TMsgButtons::Ok);
    // The chosen file survives the failed start.
    EXPECT_EQ(Window->BlankPath(), TestWorkDir() + "/sales.rep");

    Window->Generator = GeneratorProbe;
    Generate([this] {
        ProbeRuns();
        Window->SpeedButton5Click();
    });
    EXPECT_EQ(ProbeRuns()[0].Arguments, QStringList{TestWorkDir() + "/sales.rep"});
    // A successful start adds no prompt.
    EXPECT_EQ(Responder->Prompts().size(), 2u);
}

TEST_F(GenerateKindZero, AParameterLongerThan254CharactersIsRefusedWithError)
{
    // The folder and ".rep" take their share; the name fills the parameter to 254, then 255.
    const QString folder = TestWorkDir() + "/";
    // With a folder of F characters, the name gets 254−F−4 letters plus ".doc", giving 254 in all;
    // swapping "doc" for "rep" keeps the length, while tooLong has one letter more, giving 255.
    const QString fits = folder + QString(254 - folder.size() - 4, 'a') + ".doc";
    const QString tooLong = folder + QString(255 - folder.size() - 4, 'a') + ".doc";
    ASSERT_EQ(GeneratorParams(fits).size(), 254);
    ASSERT_EQ(GeneratorParams(tooLong).size(), 255);

    MakeWindow();
    Choose(tooLong);
    Responder->ThenButton(mrOk);
    // The over-long parameter is refused before anything starts.
    Window->SpeedButton3Click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Error");
    EXPECT_FALSE(App->Terminated());

    Choose(fits);
    Generate([this] {
        ProbeRuns();
        Window->SpeedButton5Click();
    });
    const QList<TProbeRun> runs = ProbeRuns();
    // Only the parameter that fits started a run.
    ASSERT_EQ(runs.size(), 1); // the refused one started nothing
    EXPECT_EQ(runs[0].Arguments, QStringList{GeneratorParams(fits)});
}

TEST_F(GenerateKindZero, ASecondGenerateWaitsInsideTheFirstAndOneExitEndsBoth)
{
    MakeWindow();
    Choose(TestWorkDir() + "/first.rep");
    QStringList order;
    Generate([&] {
        order << "first waits";
        // The window stays usable: another file, another start.
        Choose(TestWorkDir() + "/second.doc");
        // The zero-delay timer fires only once the second Generate below is waiting inside the
        // first's wait.
        QTimer::singleShot(0, Window.get(), [&] {
            order << "second waits";
            ProbeRuns(2);
            Window->SpeedButton5Click();
        });
        Window->SpeedButton3Click();
        order << "second returned";
    });
    order << "first returned";
    // The order shows the second Generate ran nested inside the first's wait, and a single
    // SpeedButton5Click ended both.
    EXPECT_EQ(order, QStringList({"first waits", "second waits", "second returned", "first returned"}));
    EXPECT_TRUE(App->Terminated());
    QStringList arguments;
    for (const TProbeRun &run : ProbeRuns(2))
        arguments << run.Arguments;
    // Sorted so the comparison does not depend on the order in which the runs are reported.
    arguments.sort();
    EXPECT_EQ(arguments, QStringList({TestWorkDir() + "/first.rep", TestWorkDir() + "/second.rep"}));
}

TEST_F(GenerateKindZero, ClosingTheWindowEndsTheWait)
{
    MakeWindow();
    Generate([this] {
        ProbeRuns();
        // Closing the window, not the button, ends the wait here.
        Window->close();
    });
    EXPECT_TRUE(App->Terminated());
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(GenerateKindZero, TheKindAtGenerateDecidesWhateverFilterChoseTheFile)
{
    MakeWindow();
    Window->SetItemIndex(rkReportSmith);
    Responder->ThenFile(TestWorkDir() + "/monthly.rpt");
    Window->SpeedButton1Click();
    // The file was chosen under the other kind with an ".rpt" name, but the kind set at Generate
    // decides, so the parameter ends in ".rep".
    Window->SetItemIndex(rkMervolt);
    Generate([this] {
        ProbeRuns();
        Window->SpeedButton5Click();
    });
    EXPECT_EQ(ProbeRuns()[0].Arguments, QStringList{TestWorkDir() + "/monthly.rep"});
}
