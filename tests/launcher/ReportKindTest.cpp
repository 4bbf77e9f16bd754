// "Generate" with the second kind: the report component hands the chosen path, unchanged, to
// the report viewer of the settings; its errors go to the default error box.
#include "LauncherTest.h"

#include <QFile>

using ReportKind = LauncherTest;

namespace {

// settings.ini of the test's settings folder with `viewer` as the report viewer.
void SetReportViewer(const QString &viewer)
{
    WriteBytes(TestHome() + "/settings.ini",
               "[Launcher]\r\nReportViewer=" + QFile::encodeName(viewer) + "\r\n");
}

// A viewer that writes its arguments, one a line, into `viewer.out` of its current folder.
QString RecordingViewer()
{
    const QString path = TestWorkDir() + "/viewer.sh";
    WriteBytes(path, "#!/bin/sh\n"
                     "printf '%s\\n' \"$#\" \"$@\" > viewer.out.tmp && mv viewer.out.tmp viewer.out\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What the viewer was started with, once it has written it.
QStringList ViewerArguments()
{
    const QString out = TestWorkDir() + "/viewer.out";
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(out); })) << "the viewer was not started";
    QStringList lines = QString::fromLocal8Bit(ReadBytes(out)).split('\n');
    QFile::remove(out);
    const int count = lines.value(0).toInt();
    return lines.mid(1, count);
}

} // namespace

TEST_F(ReportKind, TheViewerGetsTheChosenPathUnchanged)
{
    SetReportViewer(RecordingViewer());
    const QString chosen[] = {TestWorkDir() + "/monthly sales.rpt", TestWorkDir() + "/orders.rep",
                              TestWorkDir() + "/data.old/orders.doc"};
    MakeWindow();
    Window->SetItemIndex(rkReportSmith);
    for (const QString &path : chosen) {
        Choose(path);
        Window->SpeedButton3Click(); // returns at once: nothing waits for the viewer
        EXPECT_FALSE(App->Terminated());
        EXPECT_EQ(ViewerArguments(), QStringList{path});
    }
    EXPECT_EQ(Responder->Prompts().size(), 3u); // the dialogs, no box
    EXPECT_TRUE(ProbeRuns(0).isEmpty());
}

TEST_F(ReportKind, NothingChosenRunsTheViewerOnAnEmptyName)
{
    SetReportViewer(RecordingViewer());
    MakeWindow();
    Window->SetItemIndex(rkReportSmith);
    Window->SpeedButton3Click();
    EXPECT_EQ(ViewerArguments(), QStringList{""});
}

TEST_F(ReportKind, NoViewerOrOneThatCannotStartShowsTheDefaultErrorBox)
{
    const struct {
        QString Viewer;
        QString Says;
    } cases[] = {
        {"", "No report viewer is configured: set ReportViewer in the [Launcher] section of " +
                 TestHome() + "/settings.ini."},
        {"no-such-viewer-of-mervolt", "The report viewer no-such-viewer-of-mervolt cannot be started."},
        {TestWorkDir() + "/missing/viewer", "The report viewer " + TestWorkDir() +
                                                "/missing/viewer cannot be started."},
    };
    for (const auto &c : cases) {
        SetReportViewer(c.Viewer);
        MakeWindow();
        Window->SetItemIndex(rkReportSmith);
        Choose(TestWorkDir() + "/monthly.rpt");
        Responder->ThenButton(mrOk);
        Window->SpeedButton3Click();
        const TPrompt box = Responder->LastPrompt();
        EXPECT_EQ(box.Text, c.Says);
        EXPECT_EQ(box.Caption, App->Title()); // the default box, not the launcher's "Error"
        EXPECT_EQ(box.Icon, TMsgIcon::Stop);
        EXPECT_FALSE(App->Terminated());
    }
    for (const TPrompt &prompt : Responder->Prompts())
        EXPECT_NE(prompt.Text, "Error");
    EXPECT_EQ(Responder->Prompts().size(), 6u);
}
