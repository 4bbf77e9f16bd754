// The main of every test program: a headless QApplication, and for each test case its own
// settings folder ($MERVOLT_HOME) and current folder, so that tests running in parallel never
// share settings, temporary files or a word processor's socket, and a case run with the others
// in one process finds what it would find alone in its own.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Before each case but the first, the folders of the case before are moved aside and fresh
// empty ones take their places under the same paths, which the program may have noted.
class TFoldersOfEachCase : public ::testing::EmptyTestEventListener {
public:
    explicit TFoldersOfEachCase(const QString &root) : FRoot(root) {}

    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (FCount++ == 0)
            return;
        QDir root(FRoot);
        for (const char *name : {"home", "work"}) {
            root.rename(name, QString("%1-%2").arg(name).arg(FCount - 1));
            root.mkpath(name);
        }
        QDir::setCurrent(root.filePath("work"));
    }

private:
    QString FRoot;
    int FCount = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + "/mervolt-test-XXXXXX");
    if (!home.isValid())
        return 2;
    QDir(home.path()).mkpath("home");
    QDir(home.path()).mkpath("work");
    qputenv("MERVOLT_HOME", QDir(home.path()).filePath("home").toLocal8Bit());
    QDir::setCurrent(QDir(home.path()).filePath("work"));

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFoldersOfEachCase(home.path()));
    const int rc = RUN_ALL_TESTS();
    QDir::setCurrent(QDir::tempPath());
    return rc;
}
