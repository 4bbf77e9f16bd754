#include "Application.h"
#include "Exception.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Application, OneObjectReachableAsApplication)
{
    EXPECT_EQ(Application, nullptr);
    {
        TApplication app;
        EXPECT_EQ(Application, &app);
        EXPECT_THROW(TApplication(), Exception);
        EXPECT_EQ(app.Title(), QCoreApplication::applicationName()); // until set
        app.SetTitle("Mervolt");
        EXPECT_EQ(app.Title(), "Mervolt");
        EXPECT_EQ(ApplicationTitle(), "Mervolt");
        app.SetHelpFile("Mervolt.hlp");
        EXPECT_EQ(app.HelpFile(), "Mervolt.hlp");
    }
    EXPECT_EQ(Application, nullptr);
    EXPECT_EQ(ApplicationTitle(), QCoreApplication::applicationName());
}

TEST(Application, ProcessMessagesHandlesPendingEventsAndReturns)
{
    TApplication app;
    int handled = 0;
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(&app, [&handled] { ++handled; }, Qt::QueuedConnection);
    app.ProcessMessages();
    EXPECT_EQ(handled, 3);
    app.ProcessMessages(); // nothing pending: returns at once
    EXPECT_FALSE(app.Terminated());
}

TEST(Application, TerminateEndsTheMessageLoop)
{
    TApplication app;
    bool ran = false;
    QMetaObject::invokeMethod(&app, [&] { ran = true; app.Terminate(); }, Qt::QueuedConnection);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(app.Run(), 0); // terminated: returns at once
}

TEST(Application, TerminateOutsideTheLoopLeavesLaterLoopsRunning)
{
    // A batch run that ends before the message loop starts: the loop then returns at once,
    // and a modal loop started later in the process still runs until it is ended.
    {
        TApplication app;
        app.Terminate();
        EXPECT_TRUE(app.Terminated());
        EXPECT_EQ(app.Run(), 0);
    }
    QEventLoop modal;
    bool ran = false;
    QTimer::singleShot(0, &modal, [&] {
        ran = true;
        modal.exit(7);
    });
    EXPECT_EQ(modal.exec(), 7);
    EXPECT_TRUE(ran);
}

TEST(Application, WaitThatKeepsProcessingMessagesEndsOnTerminate)
{
    // The launcher's wait after a start: messages are handled until the program is told to end.
    TApplication app;
    int rounds = 0;
    QTimer::singleShot(20, &app, [&app] { app.Terminate(); });
    while (!app.Terminated()) {
        app.HandleMessage();
        ++rounds;
    }
    EXPECT_GE(rounds, 1);
    app.HandleMessage(); // terminated: does not wait
}

TEST(Application, ClosingTheLastWindowEndsAWaitInsideTheLoop)
{
    // The launcher: a handler inside the message loop keeps processing messages until the
    // program ends; closing its window must end the wait and the loop.
    TApplication app;
    QWidget window;
    window.setObjectName("MainWindow");
    window.show();
    bool waited = false;
    QMetaObject::invokeMethod(&app, [&] {
        QTimer::singleShot(0, &window, &QWidget::close);
        while (!app.Terminated())
            app.HandleMessage();
        waited = true;
    }, Qt::QueuedConnection);
    bool timedOut = false;
    QTimer::singleShot(10000, &app, [&] { timedOut = true; app.Terminate(); }); // must not hang
    app.Run();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(window.isVisible());
}
