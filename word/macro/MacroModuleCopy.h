// Reusing a compiled module for a text that differs from the one it was compiled from only in
// the contents of its string literals: a report's batch of one document per record differs from
// the batch before only in the file name it saves to.
//
// A text's literals are read without the lexer: in a text without comments, a double quote
// starts or ends a string literal and nothing else (a doubled one inside stands for one quote).
// A module is reused only when its string literals, in the order of its instructions and their
// expressions, are exactly the literals of the text it was compiled from, and every literal
// that changes is one no other literal of that text equals: so each changed value lands in the
// place it was written, whatever order the compiler put things in.
#pragma once

#include "MacroProgram.h"

#include <optional>

struct TMacroLiteralText {
    QString Shape;        // the text with every literal's contents taken out
    QStringList Literals; // the literals' values, in the order they are written
};

// Nullopt for a text whose literals cannot be told without the lexer (a comment, an open quote).
std::optional<TMacroLiteralText> MacroLiteralText(const QString &text);

// A copy of `module` with the literals of `from` (the text it was compiled from) replaced by
// those of `to` (same shape); null when the module's literals do not allow it (see above).
TMacroModulePtr ReuseMacroModule(const TMacroModule &module, const TMacroLiteralText &from,
                                 const TMacroLiteralText &to);
