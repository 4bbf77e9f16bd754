// The code page of a table file: Paradox headers carry a DOS or Windows code page number,
// dBASE headers a language driver byte. A table without one, or with one we cannot use, is read
// in the code page of settings.ini.
#pragma once

#include "CodePage.h"

#include <memory>

std::shared_ptr<const TCodePage> CodePageByNumber(int number);
std::shared_ptr<const TCodePage> CodePageByDbaseDriver(int languageDriver);
