/*
 * Parses the grid's whole numbers by hand, character by character. It skips leading spaces only;
 * then a "$", "x"/"X" or "0x"/"0X" prefix selects hexadecimal digits, and otherwise an optional
 * sign and decimal digits are read. Both kinds accumulate in 64 bits and are range-checked after
 * every digit. Any other character, including trailing blanks, an empty digit run or an
 * out-of-range value, yields no number.
 */
#include "WholeNumber.h"

#include <cstdint>

namespace {

int HexDigit(QChar c)
{
    if (c >= QChar('0') && c <= QChar('9'))
        return c.unicode() - '0';
    if (c >= QChar('a') && c <= QChar('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QChar('A') && c <= QChar('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int> ReadWholeNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QChar(' '))
        ++i;
    if (i == n)
        return std::nullopt;

    qsizetype hexStart = -1;
    // A sign before a prefix, as in "-$10", falls to the decimal path and fails on the "$"; a lone
    // "0" stays decimal.
    if (text[i] == QChar('$') || text[i] == QChar('x') || text[i] == QChar('X'))
        hexStart = i + 1;
    else if (text[i] == QChar('0') && i + 1 < n && (text[i + 1] == QChar('x') || text[i + 1] == QChar('X')))
        hexStart = i + 2;
    if (hexStart >= 0) {
        if (hexStart == n)
            return std::nullopt;
        std::uint64_t value = 0;
        for (qsizetype j = hexStart; j < n; ++j) {
            const int digit = HexDigit(text[j]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // Any 32-bit pattern is accepted and read as signed: "$FFFFFFFF" gives 4294967295, which
        // becomes -1.
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == QChar('+') || text[i] == QChar('-')) {
        negative = text[i] == QChar('-');
        ++i;
    }
    if (i == n)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (text[i] < QChar('0') || text[i] > QChar('9'))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

int WholeNumberOr(const QString &text, int fallback)
{
    return ReadWholeNumber(text).value_or(fallback);
}
