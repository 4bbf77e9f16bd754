// The WordBasic object, the root of WordBasic macros and of "Word.Basic": every command and
// function is a method (`Insert "x"` is Insert("x"), `SelInfo(12)` is SelInfo(12)), dialog
// arguments are named arguments (`.Name="x"`; a bare `.Run` passes 1). Functions answer with
// WordBasic's numbers: -1 for true, 0 for false.
//
// This part registers the macro, file and window commands the program needs and the typing
// commands that also act on the macro-editing window; the object model registers the editing
// commands on the same table.
#pragma once

#include "HostObject.h"

class TWordBasicObject : public THostObject<TWordBasicObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "WordBasic"; }
};

// WordBasic's true and false.
inline Variant WordBasicBool(bool value)
{
    return Variant(qint64(value ? -1 : 0));
}

void RegisterWordBasicMembers();

// The groups of commands, one file each.
void RegisterWordBasicMacroCommands();
void RegisterWordBasicEditCommands();
void RegisterWordBasicFileCommands();
void RegisterWordBasicAppCommands();
void RegisterWordBasicHandCommands();
