// The class registry, and every way a connect can fail: each error names the ProgID.
#include "ClassRegistry.h"
#include "IniFile.h"
#include "ServerStart.h"
#include "TestServers.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>

// A plain TEST rather than TServerTest, so no test registry is written and the case's home starts
// empty; the assertion makes sure that registry.ini can only come from the TClassRegistry below.
TEST(ClassRegistry, WritesTheDefaultsWhenMissing)
{
    const QString path = TestHome() + "/registry.ini";
    ASSERT_FALSE(QFileInfo::exists(path));
    // Constructing the registry by itself writes registry.ini with both Word ProgIDs enabled and
    // running wordhost. The TIniFile then reads that file back, and Find must report the same
    // values.
    const TClassRegistry registry;
    const TIniFile ini(path);
    for (const char *progId : {"Word.Application", "Word.Basic"}) {
        EXPECT_EQ(ini.ReadString(progId, "Enabled", ""), "1") << progId;
        EXPECT_EQ(ini.ReadString(progId, "Command", ""), "wordhost") << progId;
        const TClassEntry entry = registry.Find(progId);
        EXPECT_TRUE(entry.Enabled);
        EXPECT_EQ(entry.Command, "wordhost");
    }
}

TEST(ClassRegistry, KeysMissingFromTheFileKeepTheirDefaults)
{
    const QString path = TestHome() + "/registry.ini";
    // Only Word.Basic has a section, and it holds only Enabled. Word.Application has no section at
    // all, yet it must still get the default command, and the test asks for it in lower case.
    const QByteArray text = "[Word.Basic]\r\nEnabled=0\r\n";
    WriteBytes(path, text);
    const TClassRegistry registry;
    EXPECT_EQ(registry.Find("word.application").Command, "wordhost");
    // For a switched-off class, Find throws an EOleError instead of returning its entry.
    const EOleError off = ErrorOf([&] { registry.Find("Word.Basic"); });
    EXPECT_TRUE(off.Message().contains("\"Word.Basic\" is switched off")) << off.Message().toStdString();
    // The file is compared byte for byte, so the registry must not rewrite an existing file to add
    // the keys it lacks.
    EXPECT_EQ(ReadBytes(path), text);
}

// Connects that fail, and how: the message names the ProgID and the reason.
TEST_F(TServerTest, FailedConnectsNameTheProgId)
{
    // Attach picks GetActiveOleObject, which connects to a running server, instead of
    // CreateOleObject. Word.Application is switched off by the test registry, and Test.Unknown has
    // no section in it.
    struct TCase {
        const char *ProgId;
        bool Attach;
        const char *Reason;
    } const cases[] = {
        {"Test.Off", false, "is switched off in"},
        {"Test.Off", true, "is switched off in"},
        {"Word.Application", false, "is switched off in"},
        {"Word.Application", true, "is switched off in"},
        {"Test.Unknown", false, "is not registered in"},
        {"Test.App", true, "is not running"},
        {"Word.Basic", true, "is not running"},
        {"Test.Missing", false, "cannot be started: the program \"no-such-automation-server\" was not found"},
        {"Test.NoCommand", false, "cannot be started: it has no command"},
        {"Test.Quitter", false, "ended before it answered"},
        {"../Test.App", false, "is not a valid automation class name"},
    };
    for (const TCase &c : cases) {
        QElapsedTimer elapsed;
        elapsed.start();
        const EOleError e = ErrorOf([&] { c.Attach ? GetActiveOleObject(c.ProgId) : CreateOleObject(c.ProgId); });
        EXPECT_TRUE(e.Message().contains(QString("\"%1\"").arg(c.ProgId))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(c.Reason)) << e.Message().toStdString();
        // Each failure must come back within 5 seconds, so no case may wait out a long start.
        EXPECT_LT(elapsed.elapsed(), 5000) << c.ProgId;
    }
    // Only the one that ends before it listens was ever started.
    EXPECT_EQ(StartedServerPids().size(), 1);
}

TEST_F(TServerTest, AServerThatNeverAnswersFailsAtTheTimeLimit)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Test.Mute's server never listens. The 1000 ms limit appears in the message as "1 seconds",
    // and the wait must end between 1 and 4 seconds.
    const EOleError e = ErrorOf([] { TAutoClient::Create("Test.Mute", 1000); });
    EXPECT_TRUE(e.Message().contains("\"Test.Mute\" cannot be started")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("did not answer within 1 seconds")) << e.Message().toStdString();
    EXPECT_GE(elapsed.elapsed(), 1000);
    EXPECT_LT(elapsed.elapsed(), 4000);
    // The one server that was started is still running after the failure; TearDown kills it.
    ASSERT_EQ(StartedServerPids().size(), 1);
    EXPECT_TRUE(ProcessRunning(StartedServerPids()[0]));
}
