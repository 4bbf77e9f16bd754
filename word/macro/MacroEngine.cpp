/*
 * Picks the Sub to run, refuses runaway nesting and a missing root object, and runs the Sub with a
 * context built from the engine's files, log, DoEvents hook, interrupt flag and argument lists.
 * FDepth counts the active runs, and a macro that runs another re-enters Run. Only the outermost
 * run, on its way out, clears the interrupt flag and closes the files the macros opened.
 */
#include "MacroEngine.h"

#include "MacroCompiler.h"
#include "MacroError.h"
#include "MacroRuntime.h"

TMacroEngine::TMacroEngine() = default;
TMacroEngine::~TMacroEngine() = default;

TMacroModulePtr TMacroEngine::Compile(TMacroDialect dialect, const QString &name, const QString &text)
{
    return CompileMacroModule(dialect, name, text);
}

void TMacroEngine::Run(TMacroModulePtr module, const QString &sub)
{
    const bool wordBasic = module->Dialect() == TMacroDialect::WordBasic;
    const TMacroSub *found = nullptr;
    if (!sub.isEmpty())
        found = module->FindSub(sub);
    else if (wordBasic)
        found = module->FindSub("MAIN");
    else if (!module->Subs().empty())
        found = &module->Subs().front();
    if (!found)
        throw EMacroError(module->Name(), 0, TMacroErrorKind::Runtime,
                          QString("There is no procedure \"%1\"").arg(sub.isEmpty() ? "MAIN" : sub));
    // The name errors are given under, put together only for an error.
    const auto runName = [&] { return MacroRunName(*module, *found); };
    // Checked before the depth rises: with FDepth at 63 one more run starts, and at 64 the next is
    // refused.
    if (FDepth >= MaxRunDepth)
        throw EMacroError(runName(), 0, TMacroErrorKind::Runtime,
                          QString("Macros are nested more than %1 deep").arg(MaxRunDepth));
    const TAutoObjectPtr root = wordBasic ? FWordBasic : FApplication;
    if (!root)
        throw EMacroError(runName(), 0, TMacroErrorKind::Runtime,
                          wordBasic ? "No WordBasic object to run on" : "No Application object to run on");

    TMacroRunContext context{root, FFiles, FLog, FDoEvents, FInterrupted, FArgLists};
    if (FDepth == 0)
        FInterrupted = false;
    ++FDepth;
    try {
        RunMacroSub(*module, *found, context);
    } catch (...) {
        // The depth is lowered on an error too, so it stays balanced. A file that fails to write
        // here is dropped, so the original error is the one rethrown.
        if (--FDepth == 0) {
            FInterrupted = false;
            try {
                FFiles.CloseAll();
            } catch (const EMacroFault &) {
                // The error that ended the run is the one to report.
            }
        }
        throw;
    }
    if (--FDepth == 0) {
        FInterrupted = false;
        try {
            FFiles.CloseAll();
        } catch (const EMacroFault &e) {
            // On a normal end, a file that cannot be written becomes the run's error.
            throw EMacroError(runName(), 0, TMacroErrorKind::Runtime, e.Message());
        }
    }
}
