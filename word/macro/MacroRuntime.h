// Runs one compiled Sub: the instruction loop, expressions, call chains on the word processor's
// objects, variables, loops, With slots and the one error path.
//
// Every instruction runs inside one handler. An error (EMacroFault, the word processor's
// EOleError, any other Exception) becomes an error of the macro's current line: with
// `On Error Resume Next` it is written to the macro error log and the next instruction runs
// (for If and While that is the first instruction of the block, as in VBA); without it the
// error ends the Sub as an EMacroError. An EMacroError that a nested macro run passes up keeps
// its own macro, line and kind.
//
// Calls on objects: a member read without arguments is a PropertyGet; a member written with
// parentheses or arguments is a Method call (`.Information(12)`, `SelInfo(12)`,
// `VBComponents(n)`); the member that a call statement calls is a Method; an assignment's
// last member is a PropertyPut with the value as its last positional argument. A call whose
// result the macro uses (in an expression, or a member on the way) carries
// TCallArgs::ResultUsed. For Each reads the collection's Count (PropertyGet) once and takes
// Item(1) to Item(Count) (Method) before the first pass. A name the root object does not know is an UnknownCommand (WordBasic, and a
// VBA statement's own name) or an UnknownObject (a VBA global name read as a value or an
// object). A VBA name that the Sub never assigns, and that is no constant or function of the
// language, is a global name of the root object (Selection, ActiveDocument, ...).
#pragma once

#include "MacroErrorLog.h"
#include "MacroProgram.h"

#include <functional>
#include <memory>
#include <vector>

class TMacroFiles;

// The argument lists of the calls under way, kept from one call to the next: a list emptied
// after its call keeps its room, so that once the lists have grown a call's arguments cost no
// allocation. A call whose arguments hold another call takes the next list; so does a macro
// that a call runs.
class TMacroArgLists {
public:
    // An empty list, held until the matching Release.
    TCallArgs &Take();
    // Empties the list taken last (what it held is let go now) and gives it back.
    void Release();

private:
    std::vector<std::unique_ptr<TCallArgs>> FLists;
    size_t FTaken = 0;
};

struct TMacroRunContext {
    TAutoObjectPtr Root;
    TMacroFiles &Files;
    const TMacroErrorLog &Log;
    const std::function<void()> &DoEvents;
    // Set when the running macros are to be interrupted; looked at every few hundred steps,
    // after the DoEvents hook has run, so that a macro that never yields can be interrupted.
    const bool &Interrupted;
    TMacroArgLists &ArgLists;
};

// The name a Sub's errors are logged under: the macro's name (WordBasic),
// "Module.Procedure" (VBA).
QString MacroRunName(const TMacroModule &module, const TMacroSub &sub);

// Throws EMacroError when an error ends the Sub.
void RunMacroSub(const TMacroModule &module, const TMacroSub &sub, TMacroRunContext &context);
