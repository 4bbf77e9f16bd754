/*
 * Carries out the shared fixture. SetUp and TearDown both remove probe outputs, so no test reads
 * another's runs. MakeWindow rebuilds the application and window with the probe as generator.
 * Choose and Generate queue an answer or a deadline before pressing their button. ProbeRuns waits
 * for the probe's files and parses them. TearDown releases the window before the application, then
 * checks for a timeout, responder errors and unused answers.
 */
#include "LauncherTest.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

QStringList ProbeFiles()
{
    // Sorted by name, so several runs come in the text order of their pids.
    return QDir(TestWorkDir()).entryList({"generator-*.out"}, QDir::Files, QDir::Name);
}

} // namespace

void LauncherTest::SetUp()
{
    Responder = std::make_unique<TScriptedResponder>();
    ClearProbeRuns();
}

void LauncherTest::TearDown()
{
    Window.reset();
    App.reset();
    EXPECT_FALSE(TimedOut) << "the launcher's wait did not end";
    EXPECT_TRUE(Responder->Errors().isEmpty()) << Responder->Errors().join("\n").toStdString();
    EXPECT_EQ(Responder->PendingAnswers(), 0);
    Responder.reset();
    ClearProbeRuns();
}

TForm_nastr &LauncherTest::MakeWindow()
{
    Window.reset();
    App.reset();
    App = std::make_unique<TApplication>();
    Window = std::make_unique<TForm_nastr>();
    Window->Generator = GeneratorProbe;
    Window->show();
    App->ProcessMessages();
    return *Window;
}

void LauncherTest::Choose(const QString &path)
{
    Responder->ThenFile(path);
    Window->SpeedButton1Click();
}

void LauncherTest::Generate(const std::function<void()> &duringWait)
{
    TForm_nastr *window = Window.get();
    if (duringWait)
        QTimer::singleShot(0, window, duringWait);
    // The deadline sets TimedOut, which TearDown reports as a failure; closing the window ends the
    // wait so the test can finish.
    QTimer::singleShot(30000, window, [this, window] {
        TimedOut = true;
        window->close();
    });
    window->SpeedButton3Click();
}

QList<TProbeRun> LauncherTest::ProbeRuns(int count)
{
    EXPECT_TRUE(WaitFor([count] { return ProbeFiles().size() >= count; }))
        << "the probe was started " << ProbeFiles().size() << " times, not " << count;
    QList<TProbeRun> runs;
    for (const QString &name : ProbeFiles()) {
        QStringList lines = QString::fromLocal8Bit(ReadBytes(TestWorkDir() + "/" + name)).split('\n');
        TProbeRun run;
        run.Folder = lines.value(0);
        // The probe writes folder, count, then one argument per line, and the count drops the
        // empty piece after the last newline: arguments a and b give lines folder, 2, a, b and an
        // empty one, and mid(2, 2) is a, b.
        const int arguments = lines.value(1).toInt();
        run.Arguments = lines.mid(2, arguments);
        runs << run;
    }
    return runs;
}

void LauncherTest::ClearProbeRuns()
{
    for (const QString &name : ProbeFiles())
        QFile::remove(TestWorkDir() + "/" + name);
}
