// Servers as processes: started when none runs, attached to when one does, private sockets,
// a server that dies during a call, a stale socket, and one call at a time for all clients.
#include "ServerSocket.h"
#include "ServerStart.h"
#include "TestServers.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SocketOf(const QString &progId)
{
    return TestHome() + "/run/" + progId;
}

} // namespace

TEST_F(TServerTest, StartsOneWhenNoneRunsAndAttachesToIt)
{
    EXPECT_FALSE(QFileInfo::exists(SocketOf("Test.Basic")));
    const TAutoObjectPtr basic = CreateOleObject("Test.Basic").ToObject();
    EXPECT_EQ(basic->Get("StartedFor").ToString(), "Test.Basic");
    EXPECT_EQ(basic->Get("ProgId").ToString(), "Test.Basic");
    const qint64 pid = basic->Get("Pid").ToInteger();
    EXPECT_EQ(StartedServerPids(), QList<qint64>{pid});

    // The same server answers its other ProgID, and a second create attaches instead of starting.
    const TAutoObjectPtr app = GetActiveOleObject("Test.App").ToObject();
    EXPECT_EQ(app->Get("ProgId").ToString(), "Test.App");
    EXPECT_EQ(app->Get("Pid").ToInteger(), pid);
    EXPECT_EQ(CreateOleObject("Test.App").ToObject()->Get("Pid").ToInteger(), pid);
    EXPECT_EQ(GetActiveOleObject("Test.Basic").ToObject()->Get("Pid").ToInteger(), pid);
    EXPECT_EQ(StartedServerPids().size(), 1);

    // Dropping every proxy leaves the server running; Quit ends it and removes its sockets.
    const TAutoObjectPtr again = GetActiveOleObject("Test.App").ToObject();
    again->Call("Quit");
    EXPECT_TRUE(WaitUntil([pid] { return !ProcessRunning(pid); }));
    EXPECT_FALSE(QFileInfo::exists(SocketOf("Test.App")));
    EXPECT_FALSE(QFileInfo::exists(SocketOf("Test.Basic")));
}

TEST_F(TServerTest, SocketsAndTheirFolderAreTheUsersOnly)
{
    // A folder left wider by someone else is narrowed.
    ASSERT_TRUE(QDir().mkdir(TestHome() + "/run"));
    ASSERT_EQ(::chmod(QFile::encodeName(TestHome() + "/run").constData(), 0755), 0);
    const Variant app = CreateOleObject("Test.App");

    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(TestHome() + "/run").constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (const char *progId : {"Test.App", "Test.Basic"}) {
        struct stat socket {};
        ASSERT_EQ(::stat(QFile::encodeName(SocketOf(progId)).constData(), &socket), 0) << progId;
        EXPECT_TRUE(S_ISSOCK(socket.st_mode)) << progId;
        EXPECT_EQ(socket.st_mode & 077, 0u) << progId << ": no access for group or others";
        EXPECT_EQ(socket.st_uid, ::getuid());
    }
}

// A run folder that belongs to another user is refused, whatever its mode: its owner could put
// sockets of their own in it. (Giving a folder away takes root.)
TEST_F(TServerTest, ARunFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the run folder to another user needs root; skipped";
    const QString run = TestHome() + "/run";
    ASSERT_TRUE(QDir().mkdir(run));
    ASSERT_EQ(::chmod(QFile::encodeName(run).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(run).constData(), 4242, 4242), 0);
    const EOleError e = ErrorOf([] { CreateOleObject("Test.App"); });
    EXPECT_EQ(e.Message(), QString("The folder %1 belongs to another user (uid 4242); it cannot hold the "
                                   "automation sockets of user 0")
                               .arg(run));
    EXPECT_EQ(StartedServerPids(), QList<qint64>());
    ASSERT_EQ(::chown(QFile::encodeName(run).constData(), 0, 0), 0);
    EXPECT_EQ(CreateOleObject("Test.App").ToObject()->Get("ProgId").ToString(), "Test.App");
}

TEST_F(TServerTest, AServerKilledDuringACallEndsTheCallAtOnce)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    const TAutoObjectPtr items = app->Get("Items").ToObject();
    const qint64 pid = app->Get("Pid").ToInteger();
    QTimer::singleShot(300, [pid] { ::kill(pid_t(pid), SIGKILL); });
    QElapsedTimer elapsed;
    elapsed.start();
    const EOleError e = ErrorOf([&] { app->Call("Sleep", {60000}); });
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(e.Kind(), TOleErrorKind::Disconnected);
    EXPECT_EQ(e.Message(), "The automation server \"Test.App\" ended during the call of \"Sleep\"");

    // Every later call on the connection fails the same way without waiting.
    elapsed.restart();
    const EOleError later = ErrorOf([&] { items->Get("Count"); });
    EXPECT_EQ(later.Kind(), TOleErrorKind::Disconnected);
    EXPECT_LT(elapsed.elapsed(), 1000);
}

TEST_F(TServerTest, AStaleSocketIsReplacedByANewServer)
{
    const TAutoObjectPtr first = CreateOleObject("Test.App").ToObject();
    const qint64 firstPid = first->Get("Pid").ToInteger();
    // The server ends in the middle of a call and leaves its sockets behind.
    EXPECT_EQ(ErrorOf([&] { first->Call("Exit"); }).Kind(), TOleErrorKind::Disconnected);
    ASSERT_TRUE(WaitUntil([&] { return !ProcessRunning(firstPid); }));
    ASSERT_TRUE(QFileInfo::exists(SocketOf("Test.App")));

    EXPECT_TRUE(ErrorOf([] { GetActiveOleObject("Test.App"); }).Message().contains("is not running"));
    const TAutoObjectPtr second = CreateOleObject("Test.App").ToObject();
    const qint64 secondPid = second->Get("Pid").ToInteger();
    EXPECT_NE(secondPid, firstPid);
    EXPECT_EQ(StartedServerPids(), (QList<qint64>{firstPid, secondPid}));
    // The new server took over the other stale socket as well.
    EXPECT_EQ(GetActiveOleObject("Test.Basic").ToObject()->Get("Pid").ToInteger(), secondPid);
}

// Client a's call processes events on the server for a while. A call from client b, and a
// second call that a makes from its own event processing while it waits, both wait until the
// first has ended; each answer finds its own call.
TEST_F(TServerTest, CallsOfAllClientsRunOneAtATime)
{
    const TAutoObjectPtr a = CreateOleObject("Test.App").ToObject();
    const TAutoObjectPtr b = GetActiveOleObject("Test.App").ToObject();
    QElapsedTimer elapsed;
    elapsed.start();
    QString fromB;
    qint64 bDoneAt = 0;
    Variant nested;
    QTimer::singleShot(100, [&] {
        fromB = b->Call("Echo", {"from b"}).ToString();
        bDoneAt = elapsed.elapsed();
    });
    QTimer::singleShot(200, [&] { nested = a->Call("Echo", {7}); });
    a->Call("Sleep", {600});
    EXPECT_GE(elapsed.elapsed(), 600);
    EXPECT_EQ(fromB, "from b");
    EXPECT_GE(bDoneAt, 600);
    EXPECT_EQ(nested.ToInteger(), 7);
    EXPECT_EQ(a->Get("MaxDepth").ToInteger(), 1) << "a call ran inside another";

    // A macro that runs outside any call holds calls back too.
    a->Call("StartMacro", {500});
    WaitUntil([] { return false; }, 100);
    elapsed.restart();
    EXPECT_FALSE(b->Get("MacroRunning").ToBool());
    EXPECT_GE(elapsed.elapsed(), 250);
}

// A call that processes events on the server takes the client's request to interrupt it, sent
// from the client's own events while the call waits; the connection goes on serving calls.
TEST_F(TServerTest, AWaitingCallIsInterruptedFromTheCallersEvents)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    bool sent = false;
    QTimer::singleShot(100, [&] { sent = InterruptServerCall(app); });
    QElapsedTimer elapsed;
    elapsed.start();
    const EOleError error = ErrorOf([&] { app->Call("SleepUntilInterrupted", {20000}); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(error.Message(), "Interrupted");
    EXPECT_GE(elapsed.elapsed(), 100);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(app->Call("Echo", {"after"}).ToString(), "after");
}
