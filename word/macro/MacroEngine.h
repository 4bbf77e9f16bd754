// The macro engine of the word processor: compiles WordBasic macros and VBA modules and runs
// their Subs on the word processor's objects. This is the API the word processor calls.
//
//     TMacroEngine engine;
//     engine.SetWordBasicRoot(wordBasic);      // commands and functions: Insert, SelInfo, ...
//     engine.SetApplicationRoot(application);  // VBA's global names: Selection, Documents, ...
//     engine.SetDoEventsHook([] { QCoreApplication::processEvents(); });
//     TMacroModulePtr m = TMacroEngine::Compile(TMacroDialect::WordBasic, "mervoltscanf", text);
//     engine.Run(m);                           // WordBasic: Sub MAIN
//     engine.Run(vbaModule, "mervolt");        // VBA: the procedure by name
//
// Compiling checks the whole text and throws EMacroError (kind Syntax, naming the macro and the
// line). A run throws EMacroError when an error ends it (a macro without
// `On Error Resume Next`); the errors that `On Error Resume Next` swallows go to the macro error
// log (MacroErrorLog.h). The word processor's objects report errors as EOleError; an
// UnknownMember or UnknownArgument kind is logged as a name the word processor does not know.
//
// A macro may run another: the root object's ToolsMacro .Run or Application.Run calls Run again
// on the same engine, and the call returns when that macro has ended. An EMacroError thrown by
// such a nested Run should pass through the object's Invoke unchanged, so that the caller's log
// names the macro and line where it happened. A module is held by its shared pointer while it
// runs, so the word processor may drop (remove, replace) a module that is running.
//
// Files opened by macros belong to the engine and stay open across nested runs; when the
// outermost run ends they are closed and written.
#pragma once

#include "MacroErrorLog.h"
#include "MacroFiles.h"
#include "MacroProgram.h"
#include "MacroRuntime.h"

#include <functional>

class TMacroEngine {
public:
    TMacroEngine();
    ~TMacroEngine();
    TMacroEngine(const TMacroEngine &) = delete;
    TMacroEngine &operator=(const TMacroEngine &) = delete;

    // The objects that WordBasic macros and VBA modules call. The engine keeps them; they
    // should refer back to the engine by reference, not by an owning pointer.
    void SetWordBasicRoot(TAutoObjectPtr root) { FWordBasic = std::move(root); }
    void SetApplicationRoot(TAutoObjectPtr root) { FApplication = std::move(root); }
    // Called by DoEvents.
    void SetDoEventsHook(std::function<void()> hook) { FDoEvents = std::move(hook); }
    // The macro error log; TSettings' MacroErrorLog unless set; empty: no log.
    void SetErrorLogPath(const QString &path) { FLog = TMacroErrorLog(path); }
    QString ErrorLogPath() const { return FLog.Path(); }

    // `name` is the macro's name (WordBasic) or the module's name (VBA).
    static TMacroModulePtr Compile(TMacroDialect dialect, const QString &name, const QString &text);

    // Runs Sub `sub` of the module: empty means "MAIN" for WordBasic and the first Sub for VBA.
    void Run(TMacroModulePtr module, const QString &sub = QString());
    // How many runs are active: 0 outside macros, 1 in a macro, 2 in a macro it ran, ...
    int RunDepth() const { return FDepth; }
    // Ends the running macros (and the macros that ran them) with an error "The macro was
    // interrupted" at their next look, within a few hundred steps or at a DoEvents. Outside
    // macros nothing happens.
    void Interrupt()
    {
        if (FDepth > 0)
            FInterrupted = true;
    }

    // A macro that runs itself without end would exhaust the stack. Runs nest as deep as the
    // go macro's batch running stored macros (3); 64 leaves room and stays far inside the stack.
    static constexpr int MaxRunDepth = 64;

private:
    TAutoObjectPtr FWordBasic;
    TAutoObjectPtr FApplication;
    std::function<void()> FDoEvents;
    TMacroErrorLog FLog;
    TMacroFiles FFiles;
    TMacroArgLists FArgLists;
    int FDepth = 0;
    bool FInterrupted = false;
};
