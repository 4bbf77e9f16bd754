// Whole numbers typed into the parameter grid, read as the class library's string-to-integer
// conversion reads them: blanks in front are skipped; then either an optional sign and decimal
// digits, or "$", "x" or "0x" (x in either case) and hexadecimal digits; nothing may follow.
// A decimal value must fit in 32 bits; a hexadecimal one may use all 32 bits, the highest being
// the sign.
#pragma once

#include <QString>
#include <optional>

std::optional<int> ReadWholeNumber(const QString &text);

// The number in `text`, or `fallback` when it holds no whole number.
int WholeNumberOr(const QString &text, int fallback);
