/*
 * Gives each server test its own registry.ini of test ProgIDs before it runs and kills every
 * server it started afterwards. The pids come from servers.pid in the test home.
 */
#include "TestServers.h"

#include "ServerStart.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>

void WriteTestRegistry()
{
    // Word.Application is switched off here, so connects to it fail as switched off;
    // Test.NoCommand has no Command key.
    WriteBytes(TestHome() + "/registry.ini",
               "[Test.App]\r\nEnabled=1\r\nCommand=autotestserver\r\n"
               "[Test.Basic]\r\nEnabled=1\r\nCommand=autotestserver\r\n"
               "[Test.Off]\r\nEnabled=0\r\nCommand=autotestserver\r\n"
               "[Test.Missing]\r\nCommand=no-such-automation-server\r\n"
               "[Test.Quitter]\r\nCommand=autotestserver --exit-at-once\r\n"
               "[Test.Mute]\r\nCommand=autotestserver --never-listen\r\n"
               "[Test.NoCommand]\r\nEnabled=1\r\n"
               "[Word.Application]\r\nEnabled=0\r\n");
}

QList<qint64> StartedServerPids()
{
    QList<qint64> pids;
    QFile file(TestHome() + "/servers.pid");
    // A missing file gives an empty list, and blank lines are skipped.
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids << line.trimmed().toLongLong();
    return pids;
}

void EndStartedServers()
{
    const QList<qint64> pids = StartedServerPids();
    // All servers are killed before any wait starts, so they end together and each later wait
    // mostly finds its server already gone.
    for (qint64 pid : pids)
        if (ProcessRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    for (qint64 pid : pids)
        EXPECT_TRUE(WaitUntil([pid] { return !ProcessRunning(pid); })) << "server " << pid << " still runs";
}


