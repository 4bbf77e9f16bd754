// Reaching a real wordhost through the class registry: starting one when none runs, attaching
// to a running one, the four-step connect order that ends on "Word.Basic", and a wordhost that
// is killed during a call.
#include "WordHostFixture.h"

#include "ServerStart.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>

namespace {

struct TConnection {
    TAutoObjectPtr Object;
    QString ProgId;
};

// The engine's connect order: attach to and then start "Word.Application", then the same for
// "Word.Basic"; the error of the last attempt when all fail.
TConnection ConnectWord()
{
    const auto attempt = [](const QString &progId, bool start) {
        return start ? CreateOleObject(progId) : GetActiveOleObject(progId);
    };
    const std::pair<const char *, bool> attempts[] = {
        {"Word.Application", false}, {"Word.Application", true}, {"Word.Basic", false}};
    for (const auto &[progId, start] : attempts) {
        try {
            return {attempt(progId, start).ToObject(), progId};
        } catch (const EOleError &) {
        }
    }
    return {attempt("Word.Basic", true).ToObject(), "Word.Basic"};
}

QString SocketOf(const QString &progId)
{
    return TestHome() + "/run/" + progId;
}

} // namespace

class ConnectTest : public TWordHostTest {};

TEST_F(ConnectTest, StartsOneWhenNoneRunsAndAttachesToIt)
{
    ASSERT_TRUE(RunningWordHosts().isEmpty());
    const TAutoObjectPtr first = Word("Word.Application");
    const QList<qint64> started = RunningWordHosts();
    ASSERT_EQ(started.size(), 1);
    first->Get("Documents").ToObject()->Call("Add");

    // A second connection attaches to the same program and sees its document.
    const TAutoObjectPtr second = GetActiveOleObject("Word.Application").ToObject();
    EXPECT_EQ(second->Get("Documents").ToObject()->Get("Count").ToInteger(), 1);
    EXPECT_EQ(Word("Word.Application")->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "Document1");
    EXPECT_EQ(RunningWordHosts(), started);

    // Started for "Word.Application", it answers only that, on a socket only the user can open;
    // it is hidden until shown.
    EXPECT_FALSE(QFileInfo::exists(SocketOf("Word.Basic")));
    struct stat socket {};
    ASSERT_EQ(::stat(QFile::encodeName(SocketOf("Word.Application")).constData(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 077, 0u);
    EXPECT_FALSE(second->Get("Visible").ToBool());

    second->Call("Quit", Named({{"SaveChanges", 0}}));
    EXPECT_TRUE(WaitFor([] { return RunningWordHosts().isEmpty(); }));
    EXPECT_FALSE(QFileInfo::exists(SocketOf("Word.Application")));
}

TEST_F(ConnectTest, AWordHostStartedByHandAnswersBothAndIsShown)
{
    StartWordHostByHand();
    const TAutoObjectPtr app = GetActiveOleObject("Word.Application").ToObject();
    const TAutoObjectPtr basic = GetActiveOleObject("Word.Basic").ToObject();
    EXPECT_TRUE(app->Get("Visible").ToBool());
    // A new document of its own, seen through both doors.
    EXPECT_EQ(app->Get("Documents").ToObject()->Get("Count").ToInteger(), 1);
    basic->Call("FileNewDefault");
    EXPECT_EQ(app->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "Document2");
    basic->Call("AppClose");
    EXPECT_TRUE(WaitFor([] { return RunningWordHosts().isEmpty(); }));
}

// Which ProgID the connect order ends on, and whether it started a wordhost.
struct TConnectCase {
    const char *Name;
    bool ApplicationOn;
    bool BasicOn;
    bool BasicOnlyRunning; // a wordhost started for "Word.Basic" runs already
    const char *Expected;  // ProgID, or nullptr when the connect fails
    int ProcessesAfter;
};

void PrintTo(const TConnectCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ConnectOrderTest : public TWordHostTest, public ::testing::WithParamInterface<TConnectCase> {};

TEST_P(ConnectOrderTest, EndsWhereItShould)
{
    const TConnectCase c = GetParam();
    if (c.BasicOnlyRunning) {
        WriteWordRegistry(true, true);
        Word("Word.Basic");
        ASSERT_EQ(RunningWordHosts().size(), 1);
    }
    WriteWordRegistry(c.ApplicationOn, c.BasicOn);
    if (!c.Expected) {
        const EOleError e = OleErrorOf([] { ConnectWord(); });
        EXPECT_TRUE(e.Message().contains("\"Word.Basic\"")) << e.Message().toStdString();
    } else {
        const TConnection connection = ConnectWord();
        EXPECT_EQ(connection.ProgId, c.Expected);
        // The object is that ProgID's root: WordBasic answers commands, Application properties.
        if (connection.ProgId == "Word.Basic")
            EXPECT_EQ(connection.Object->Call("ScreenUpdating").ToInteger(), -1);
        else
            EXPECT_TRUE(connection.Object->Get("ScreenUpdating").ToBool());
    }
    EXPECT_EQ(RunningWordHosts().size(), c.ProcessesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectOrderTest,
    ::testing::Values(TConnectCase{"StartsApplication", true, true, false, "Word.Application", 1},
                      TConnectCase{"ApplicationOffStartsBasic", false, true, false, "Word.Basic", 1},
                      TConnectCase{"ApplicationOffAttachesToBasic", false, true, true, "Word.Basic", 1},
                      TConnectCase{"RunningBasicIsPassedOver", true, true, true, "Word.Application", 2},
                      TConnectCase{"BothOffFailsWithTheLastError", false, false, false, nullptr, 0}),
    [](const ::testing::TestParamInfo<TConnectCase> &info) { return std::string(info.param.Name); });

TEST_F(ConnectTest, AWordHostKilledDuringACallEndsTheCallAtOnce)
{
    const TAutoObjectPtr basic = Word("Word.Basic");
    // A macro that runs until it is stopped.
    basic->Call("ToolsMacro", Named({{"Name", "forever"}, {"Edit", 1}, {"Show", 3}}));
    basic->Call("EditSelectAll");
    basic->Call("EditClear");
    basic->Call("Insert", {"Sub MAIN\rWhile 1\rDoEvents\rWend\rEnd Sub\r"});
    basic->Call("FileClose", {1});
    const QList<qint64> pids = RunningWordHosts();
    ASSERT_EQ(pids.size(), 1);
    QTimer::singleShot(300, [pid = pids.front()] { ::kill(pid_t(pid), SIGKILL); });
    QElapsedTimer elapsed;
    elapsed.start();
    const EOleError e = OleErrorOf([&] { basic->Call("ToolsMacro", Named({{"Name", "forever"}, {"Run", 1}, {"Show", 3}})); });
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(e.Kind(), TOleErrorKind::Disconnected);
    EXPECT_TRUE(e.Message().contains("ToolsMacro")) << e.Message().toStdString();
}
