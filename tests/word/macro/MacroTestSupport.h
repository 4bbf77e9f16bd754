// A word processor made of fake objects (FakeObjects.h) and a macro engine on top, for running
// small scripts: each script's body is wrapped into a Sub and run; the calls it made and the
// errors it logged are then compared with what the script expects.
#pragma once

#include "FakeObjects.h"
#include "MacroEngine.h"

#include <string>

// A gtest parameter name made of the words of a case's name.
std::string GTestCaseName(const std::string &words);

struct TMacroFixture {
    explicit TMacroFixture(bool lenient = false);

    // "Sub MAIN" (WordBasic) or "Sub Test" (VBA), the body lines, "End Sub". The body's first
    // line is line 2 of the macro.
    static QString Wrap(TMacroDialect dialect, const QString &body);
    // Compiles and runs the wrapped body as macro `name`; throws what the engine throws.
    void Run(TMacroDialect dialect, const QString &body, const QString &name = "test");
    // The calls recorded so far, one per line, and the log's entries as "line kind" texts.
    QString CallsText() const { return Calls->join('\n'); }
    QStringList LogText() const;

    std::shared_ptr<QStringList> Calls;
    std::shared_ptr<TFakeObject> WordBasic;
    std::shared_ptr<TFakeObject> Application;
    TMacroEngine Engine;
};
