// The complete texts of the macros that the fill engine and the designer generate, for the
// tests that compile and run every one of them.
#pragma once

#include "MacroProgram.h"

#include <vector>

struct TEngineMacroText {
    const char *Name;
    TMacroDialect Dialect;
    const char *Text;
};

const std::vector<TEngineMacroText> &EngineMacroTexts();
