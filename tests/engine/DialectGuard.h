// Sets the macro dialect of the generators for one test block and puts VBA back after it.
#pragma once

#include "MacroMachinery.h"

struct DialectGuard {
    explicit DialectGuard(bool wordBasic) { UseWordBasic = wordBasic; }
    ~DialectGuard() { UseWordBasic = false; }
    DialectGuard(const DialectGuard &) = delete;
    DialectGuard &operator=(const DialectGuard &) = delete;
};
