// What the launcher's tests share: an application object as the program has it (no title of
// its own), a responder that answers every box and dialog (and fails the test on one that
// nothing answered), the launcher window, and the outputs of the generator probe.
#pragma once

#include "Application.h"
#include "Otcnastr.h"
#include "Responder.h"
#include "TestSupport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The probe that stands for the designer, found beside the test program.
inline const QString GeneratorProbe = "launcher_generator_probe";

// One start of the probe: the folder it ran in and its arguments.
struct TProbeRun {
    QString Folder;
    QStringList Arguments;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh application object and launcher window, shown; the window starts the probe.
    TForm_nastr &MakeWindow();
    // Chooses `path` through "Select Blank".
    void Choose(const QString &path);
    // Presses "Generate". `duringWait` runs once the press waits, inside the wait; a window
    // that has not ended after 30 seconds is closed, which fails the test.
    void Generate(const std::function<void()> &duringWait = {});
    // Waits until `count` probe outputs are in the current folder, then reads them.
    QList<TProbeRun> ProbeRuns(int count = 1);
    // The probe outputs in the current folder, removed.
    void ClearProbeRuns();

    std::unique_ptr<TApplication> App;
    std::unique_ptr<TScriptedResponder> Responder;
    std::unique_ptr<TForm_nastr> Window;
    bool TimedOut = false;
};
