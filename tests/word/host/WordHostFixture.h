// A private word processor for a test: the test's own registry.ini naming the wordhost that
// was built with it, starting it through automation (or by hand), and ending every wordhost
// that runs on the test's settings folder when the test is over.
//
//     class MyTest : public TWordHostTest {};
//     TEST_F(MyTest, Something)
//     {
//         const TAutoObjectPtr word = Word();                 // "Word.Application"
//         const TAutoObjectPtr basic = Word("Word.Basic");
//         ...
//     }
//
// Each test process has its own settings folder (TestMain.cpp), so a test only ever sees the
// word processors it started itself. Drop every object before the test ends.
//
// At its end a TWordHostTest fails on every logged macro error (the macro error log of the
// settings folder) but those that the engine's go and loader macros swallow on purpose; a test
// that makes an error on purpose checks it and clears the log.
#pragma once

#include "AutoClient.h"
#include "TestSupport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// The wordhost program beside the test programs.
QString WordHostProgram();

// registry.ini naming WordHostProgram() for both ProgIDs, each switched on or off.
void WriteWordRegistry(bool application = true, bool basic = true);

// The processes of `program` (a whole path) that run on this test's settings folder.
QList<qint64> RunningPrograms(const QString &program);
// The wordhost processes that run on this test's settings folder.
QList<qint64> RunningWordHosts();
// Kills each of them and waits until it has gone.
void EndWordHosts();

// Starts wordhost as a user would (answering both ProgIDs, shown), with `arguments`, and
// waits until it answers "Word.Basic". Returns its process id.
qint64 StartWordHostByHand(const QStringList &arguments = {});


// The error of a call that must fail.
inline EOleError OleErrorOf(const std::function<void()> &call) { return ErrorOf<EOleError>(call); }

// Arguments of a call: positional ones, then named ones.
TCallArgs Args(std::initializer_list<Variant> positional, std::initializer_list<TNamedArg> named = {});
TCallArgs Named(std::initializer_list<TNamedArg> named);

// The root object of the ProgID: a running wordhost, else one started through the registry.
TAutoObjectPtr Word(const QString &progId = "Word.Application");

// True for the errors that the go and loader macros swallow on purpose.
struct TMacroErrorEntry;
bool IsSwallowedOnPurpose(const TMacroErrorEntry &entry);
// Fails the test for each logged error that is not swallowed on purpose.
void ExpectNoUnexpectedErrorsLogged();

class TWordHostTest : public ::testing::Test {
protected:
    void SetUp() override { WriteWordRegistry(); }
    void TearDown() override
    {
        EndWordHosts();
        ExpectNoUnexpectedErrorsLogged();
    }
};
