// The helper programs' command line: --help says how a program is used; an option it does not
// know, or a wrong number of arguments, is refused with the same text and makes nothing.
#include "CommandLine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

TEST(ProgramUsage, UnexpectedArgumentsAreAnsweredWithTheUsage)
{
    const struct {
        QStringList Args;
        int Exit;
        const char *Out, *Err;
    } cases[] = {
        {{"--help"}, 0, "usage: %1 FOLDER\n", ""},
        {{"-h"}, 0, "usage: %1 FOLDER\n", ""},
        {{"--verbose"}, 2, "", "usage: %1 FOLDER\n"},
        {{}, 2, "", "usage: %1 FOLDER\n"},
        {{"a", "b"}, 2, "", "usage: %1 FOLDER\n"},
    };
    const QString program = TestBinDir() + "/mervolt_sample_data";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        QProcess p;
        p.setWorkingDirectory(TestWorkDir());
        p.start(program, c.Args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.Exit);
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()), QString(c.Out).arg(program));
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()), QString(c.Err).arg(program));
        for (const QString &arg : c.Args)
            EXPECT_FALSE(QFileInfo::exists(TestWorkDir() + "/" + arg));
    }
}

TEST(ProgramUsage, KnownOptionsAndPlainArgumentsPass)
{
    static const char *const options[] = {"--measure", nullptr};
    char name[] = "prog", measure[] = "--measure", folder[] = "out", dash[] = "-";
    char *good[] = {name, measure, folder, nullptr};
    char *plain[] = {name, dash, nullptr};
    int exitCode = -1;
    EXPECT_FALSE(AnswerUsage(3, good, 1, 2, "x", &exitCode, options));
    EXPECT_FALSE(AnswerUsage(2, plain, 1, 1, "x", &exitCode)); // "-": standard input, a name
    EXPECT_EQ(exitCode, -1);
}
