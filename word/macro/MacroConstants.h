// Word's named constants (wdStory, wdCell, ...) with their documented values, for VBA macros.
// Names match without case ("wdGotoField" is wdGoToField). The table holds the enumerations
// that the generated macros use, each with its neighbours, looked up once when a Sub compiles.
#pragma once

#include <QString>

// False when Word has no constant of that name.
bool FindWordConstant(const QString &name, qint64 *value);
// A name Word's constants are spelled in: "wd" followed by a letter.
bool LooksLikeWordConstant(const QString &name);
