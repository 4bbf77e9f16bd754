// A server inside the test process (the client's wait loop runs it): stale sockets, a ProgID
// that another server already answers, and removing the sockets when the server goes.
#include "AutoServer.h"
#include "ServerSocket.h"
#include "TestServers.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class TNamed : public TAutoObject {
public:
    explicit TNamed(const QString &name) : FName(name) {}
    QString ClassName() const override { return "Named"; }
    Variant Invoke(const QString &name, TInvokeKind, const TCallArgs &) override
    {
        if (name.compare("Name", Qt::CaseInsensitive) != 0)
            UnknownMember(name);
        return FName;
    }

private:
    QString FName;
};

TAutoServer::TFactory Roots(const QString &tag)
{
    return [tag](const QString &progId) -> TAutoObjectPtr { return std::make_shared<TNamed>(tag + " " + progId); };
}

// A socket file with no server behind it, as a killed server leaves one.
void MakeStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

TEST_F(TServerTest, AServerRemovesAStaleSocketAndLeavesALiveOneAlone)
{
    const QString path = AutomationSocketPath("Test.App");
    MakeStaleSocket(path);
    EXPECT_TRUE(ErrorOf([] { GetActiveOleObject("Test.App"); }).Message().contains("is not running"));

    auto first = std::make_unique<TAutoServer>(QStringList{"Test.App"}, Roots("first"));
    EXPECT_EQ(first->Listen(), QStringList{"Test.App"});
    EXPECT_EQ(GetActiveOleObject("Test.App").ToObject()->Get("Name").ToString(), "first Test.App");

    // A second server leaves "Test.App" to the first and answers only what is free.
    TAutoServer second({"Test.App", "Test.Basic"}, Roots("second"));
    EXPECT_EQ(second.Listen(), QStringList{"Test.Basic"});
    EXPECT_EQ(GetActiveOleObject("Test.App").ToObject()->Get("Name").ToString(), "first Test.App");
    EXPECT_EQ(GetActiveOleObject("Test.Basic").ToObject()->Get("Name").ToString(), "second Test.Basic");

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path)) << "a server removes its sockets when it goes";
    EXPECT_EQ(second.Listen(), (QStringList{"Test.Basic", "Test.App"})) << "listening again takes up what is free";
    EXPECT_EQ(GetActiveOleObject("Test.App").ToObject()->Get("Name").ToString(), "second Test.App");
}

TEST(AutoServer, StartedForIsTheArgumentAfterAutomation)
{
    EXPECT_EQ(TAutoServer::StartedFor({"wordhost", "--automation", "Word.Basic"}), "Word.Basic");
    EXPECT_EQ(TAutoServer::StartedFor({"wordhost", "report.doc"}), "");
    EXPECT_EQ(TAutoServer::StartedFor({"wordhost", "--automation"}), "");
}
