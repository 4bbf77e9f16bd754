// While calls go on, the client's thread and the server's main thread run on one CPU, the
// client's; when the calls pause or the connection ends each has its usual CPUs again; and a
// program started from a thread held on one CPU is given the thread's usual CPUs.
#include "TestServers.h"
#include "UsualCpus.h"

#include <QProcess>
#include <sched.h>
#include <csignal>
#include <unistd.h>

namespace {

cpu_set_t MaskOf(pid_t thread)
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    EXPECT_EQ(::sched_getaffinity(thread, sizeof cpus, &cpus), 0);
    return cpus;
}

bool Same(const cpu_set_t &a, const cpu_set_t &b)
{
    return CPU_EQUAL(&a, &b);
}

} // namespace

TEST_F(TServerTest, ARunOfCallsKeepsClientAndServerOnOneCpuUntilTheCallsPause)
{
    const cpu_set_t before = MaskOf(0);
    if (CPU_COUNT(&before) < 2)
        GTEST_SKIP() << "this process may use one CPU only";
    pid_t server = 0;
    {
        const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
        server = pid_t(app->Get("Pid").ToInteger());
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(app->Get("CpusNow").ToInteger(), 1);
        const cpu_set_t held = MaskOf(0);
        EXPECT_EQ(CPU_COUNT(&held), 1);
        EXPECT_TRUE(Same(MaskOf(server), held));

        // once the calls pause both have their usual CPUs again, and the next call holds them again
        EXPECT_TRUE(WaitUntil([&] {
            const cpu_set_t s = MaskOf(server);
            return Same(MaskOf(0), before) && CPU_COUNT(&s) == CPU_COUNT(&before);
        }));
        EXPECT_EQ(app->Get("CpusNow").ToInteger(), 1);
    }
    // the end of the connection lets the client go at once, the server when it has no more calls
    EXPECT_TRUE(Same(MaskOf(0), before));
    EXPECT_TRUE(WaitUntil([&] {
        const cpu_set_t s = MaskOf(server);
        return CPU_COUNT(&s) == CPU_COUNT(&before);
    }));
}

TEST(UsualCpus, AProgramStartedFromAThreadHeldOnOneCpuGetsTheUsualOnes)
{
    const cpu_set_t before = MaskOf(0);
    if (CPU_COUNT(&before) < 2)
        GTEST_SKIP() << "this process may use one CPU only";
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    qint64 held = 0, given = 0;
    QProcess::startDetached("sleep", {"2"}, QString(), &held);
    {
        const TUsualCpus usual(before);
        QProcess::startDetached("sleep", {"2"}, QString(), &given);
        GiveUsualCpus(given);
    }
    // once the TUsualCpus is gone nothing changes, though the thread is still held on one CPU
    GiveUsualCpus(held);
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    ASSERT_GT(held, 0);
    ASSERT_GT(given, 0);
    EXPECT_TRUE(Same(MaskOf(pid_t(held)), one)); // what a start leaves without it
    EXPECT_TRUE(Same(MaskOf(pid_t(given)), before));
    ::kill(pid_t(held), SIGTERM);
    ::kill(pid_t(given), SIGTERM);
}
