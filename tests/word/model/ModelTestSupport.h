// Support for the object model's tests in the test process: a word processor state of the
// test's own (TWordApp) with its macro error log in the test's folder, blanks written as RTF by
// the test, calls on the two roots, and macro bodies run in either dialect the way the engine
// wraps them ("On Error Resume Next" first).
//
// At its end a test fails on every logged error of a name the word processor does not know or
// of a syntax error, and on any other logged error unless the test took the log (TakeErrors).
#pragma once

#include "MacroErrorLog.h"
#include "RtfPieces.h"
#include "TestSupport.h"
#include "MacroProgram.h"
#include "WordApp.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

// Shows a range as "start..end" in failures.
inline void PrintTo(const TRange &r, std::ostream *os)
{
    *os << r.Start << ".." << r.End;
}

const char *DialectName(TMacroDialect dialect);

class TModelTest : public ::testing::Test {
protected:
    TWordApp App;

    void SetUp() override;
    void TearDown() override;

    // Writes the blank into the test's folder and opens it; the document is the active one.
    THostDocument &Open(const QByteArray &rtf, const QString &name = "blank.rtf");
    THostDocument &Active();

    TAutoObjectPtr Basic() const { return App.WordBasicObject(); }
    TAutoObjectPtr Selection() const;
    // A WordBasic command or function.
    Variant WB(const QString &command, const TCallArgs &args = {}) const;

    TRange Sel();
    void Select(int start, int end);
    QString Text();

    // Runs the body as a macro of the dialect (WordBasic: Sub MAIN; VBA: a module's Sub).
    void RunBody(TMacroDialect dialect, const QStringList &lines);

    // The logged errors so far, emptying the log.
    QList<TMacroErrorEntry> TakeErrors();
    QString LogPath() const;
};
