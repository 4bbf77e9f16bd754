// The language's own functions: Len, Left$, Mid$, Asc, Chr$, Val, Str$, LTrim$, Trim, Abs,
// Now, Eof. They are registered in one name table (names match without case; the forms with
// and without "$" are the same function) and looked up once, when a Sub compiles.
//
// Characters and codes go through the settings code page: Chr$(254) is the code page's byte
// 0xFE, Asc gives a character's byte (63, "?", for one the code page cannot hold).
#pragma once

#include "MacroProgram.h"

#include <QList>

class TMacroFiles;

struct TMacroBuiltinInfo {
    int Id = -1;
    int MinArgs = 0;
    int MaxArgs = 0;
};

// False when the name is no built-in function.
bool FindMacroBuiltin(const QString &name, TMacroBuiltinInfo *info);

// Runs built-in `id` on evaluated arguments. Errors are EMacroFault (Runtime).
Variant CallMacroBuiltin(int id, const QList<Variant> &args, TMacroDialect dialect,
                         TMacroFiles &files);
