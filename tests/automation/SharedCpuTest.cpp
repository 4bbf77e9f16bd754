// A client and the server process it calls are kept on one CPU while the client holds its
// connection, and each gets its CPUs back afterwards: the client when its last connection goes,
// the server when its last client has gone.
#include "TestServers.h"

#include <sched.h>
#include <unistd.h>

namespace {

cpu_set_t CpusOf(pid_t thread)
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

TEST_F(TServerTest, ClientAndServerShareOneCpuWhileConnected)
{
    const cpu_set_t before = CpusOf(0);
    if (CPU_COUNT(&before) < 2)
        GTEST_SKIP() << "this process may use one CPU only";
    pid_t server = 0;
    {
        const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
        server = pid_t(app->Get("Pid").ToInteger());
        const cpu_set_t client = CpusOf(0);
        EXPECT_EQ(CPU_COUNT(&client), 1);
        EXPECT_TRUE(Same(client, CpusOf(server)));

        // a second connection of the same thread keeps the one CPU, and its end leaves it so
        GetActiveOleObject("Test.Basic").ToObject()->Get("ProgId");
        EXPECT_TRUE(Same(client, CpusOf(0)));
        EXPECT_EQ(app->Get("ProgId").ToString(), "Test.App");
    }
    EXPECT_TRUE(Same(before, CpusOf(0)));
    // the test server started with this process's CPUs
    EXPECT_TRUE(WaitUntil([&] { return Same(CpusOf(server), before); }));
}
