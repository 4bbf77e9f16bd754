/*
 * Tests ShellExecute and FindProgram: a missing, empty or non-runnable program gives false, a
 * program beside the test binaries starts with each argument whole, and that folder is searched
 * before PATH. Each started program writes its output to a ".tmp" file and renames it, so
 * WaitForFile sees only complete output. PathFolder puts a scratch folder at the front of PATH and
 * restores the old value when destroyed.
 */
#include "Shell.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString Probe = "framework_shell_probe";

// What a started program wrote, once its file is there; empty after ten seconds.
QByteArray WaitForFile(const QString &path)
{
    // Polls every 10 ms for up to 10 s; because writers rename a finished ".tmp" into place, the
    // file's existence means its content is complete.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    // Checked again after the loop, so a file arriving right at the deadline is still read.
    return QFile::exists(path) ? ReadBytes(path) : QByteArray();
}

// A folder put in front of PATH for the length of a test.
class PathFolder {
public:
    PathFolder() : FOld(qgetenv("PATH"))
    {
        QDir().mkpath("bin-on-path");
        FFolder = TestWorkDir() + "/bin-on-path";
        // The trailing ':' puts the folder ahead of every existing PATH entry.
        qputenv("PATH", (FFolder + ":").toLocal8Bit() + FOld);
    }
    ~PathFolder() { qputenv("PATH", FOld); }
    void AddScript(const QString &name, const QString &marker)
    {
        const QString path = FFolder + "/" + name;
        // The script hands over its marker through ".tmp" and mv, like the probe, so WaitForFile
        // works for both.
        WriteBytes(path, ("#!/bin/sh\nprintf '" + marker + "\\n' > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n")
                             .toLocal8Bit());
        // Without the owner's execute bit the script could not be started.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QByteArray FOld;
    QString FFolder;
};

} // namespace

TEST(Shell, MissingProgramFails)
{
    EXPECT_FALSE(ShellExecute("no-such-program-of-mervolt", {}));
    EXPECT_FALSE(ShellExecute(TestWorkDir() + "/missing/prog", {}));
    EXPECT_FALSE(ShellExecute("", {}));
    // A file that is there but cannot be run.
    WriteBytes("plain", "not a program");
    // The file exists but cannot be run, which must still give false.
    EXPECT_FALSE(ShellExecute(TestWorkDir() + "/plain", {}));
}

TEST(Shell, ProgramBesideTheCallerStartsWithEachArgumentWhole)
{
    ASSERT_EQ(FindProgram(Probe), TestBinDir() + "/" + Probe);
    const QString out = TestWorkDir() + "/probe.out";
    // Spaces, quotes and an empty string each reach the probe as one argument; the empty one shows
    // up as an empty line.
    ASSERT_TRUE(ShellExecute(Probe, {out, "/my reports/sales.rep", "\"quoted\"", ""}));
    EXPECT_EQ(WaitForFile(out), QByteArray("beside\n/my reports/sales.rep\n\"quoted\"\n\n"));
}

TEST(Shell, BesideTheCallerComesBeforePath)
{
    PathFolder path;
    // A script of the probe's own name on PATH; getting "beside" shows the copy beside the caller
    // wins.
    path.AddScript(Probe, "path");
    path.AddScript("mervolt_path_probe", "path");

    const QString first = TestWorkDir() + "/first.out";
    ASSERT_TRUE(ShellExecute(Probe, {first}));
    EXPECT_EQ(WaitForFile(first), QByteArray("beside\n"));

    const QString second = TestWorkDir() + "/second.out";
    // This name exists only on PATH, so the script's marker comes back.
    ASSERT_TRUE(ShellExecute("mervolt_path_probe", {second}));
    EXPECT_EQ(WaitForFile(second), QByteArray("path\n"));
}
