// The main of every test program: a headless QApplication, and for each process its own
// settings folder ($MERVOLT_HOME) and current folder, so that tests running in parallel never
// share settings, temporary files or a word processor's socket.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    const int rc = RUN_ALL_TESTS();
    QDir::setCurrent(QDir::tempPath());
    return rc;
}
