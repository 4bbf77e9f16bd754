/*
 * Implements the macro language's built-in functions. FindMacroBuiltin looks a name up in a table
 * that maps each spelling, with or without the trailing $, to an id and the argument counts it
 * accepts. CallMacroBuiltin then computes the result for that id from the given arguments. Text
 * conversion, truth values and Now depend on the dialect, and Eof asks the macro's open files.
 */
#include "MacroBuiltins.h"

#include "CodePage.h"
#include "MacroError.h"
#include "MacroFiles.h"
#include "MacroValue.h"

#include "MacroNameTable.h"
#include <cmath>

namespace {

enum TBuiltinId { BLen, BLeft, BMid, BAsc, BChr, BVal, BStr, BLTrim, BTrim, BAbs, BNow, BEof };

struct TBuiltinName {
    const char *Name;
    TMacroBuiltinInfo Value;
};

constexpr TBuiltinName Builtins[] = {
    {"Len", {BLen, 1, 1}},     {"Left", {BLeft, 2, 2}},   {"Left$", {BLeft, 2, 2}},
    {"Mid", {BMid, 2, 3}},     {"Mid$", {BMid, 2, 3}},    {"Asc", {BAsc, 1, 1}},
    {"Chr", {BChr, 1, 1}},     {"Chr$", {BChr, 1, 1}},    {"Val", {BVal, 1, 1}},
    {"Str", {BStr, 1, 1}},     {"Str$", {BStr, 1, 1}},    {"LTrim", {BLTrim, 1, 1}},
    {"LTrim$", {BLTrim, 1, 1}}, {"Trim", {BTrim, 1, 1}},  {"Trim$", {BTrim, 1, 1}},
    {"Abs", {BAbs, 1, 1}},     {"Now", {BNow, 0, 0}},     {"Eof", {BEof, 1, 1}},
};

[[noreturn]] void InvalidCall(const char *function)
{
    ThrowMacroRuntime(QString("Invalid procedure call or argument to %1").arg(function));
}

QString TrimBlanks(const QString &s, bool left, bool right)
{
    // Only the space character is trimmed; tabs and other blanks stay.
    qsizetype b = 0, e = s.size();
    while (left && b < e && s[b] == ' ')
        ++b;
    while (right && e > b && s[e - 1] == ' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace

bool FindMacroBuiltin(const QString &name, TMacroBuiltinInfo *info)
{
    // Built once, on the first lookup.
    static const auto table = MakeMacroNameTable(Builtins);
    return FindMacroName(table, name, info);
}

Variant CallMacroBuiltin(int id, const QList<Variant> &args, TMacroDialect dialect,
                         TMacroFiles &files)
{
    using namespace MacroValue;
    const auto text = [&](int i) { return ToText(args[i], dialect); };
    switch (TBuiltinId(id)) {
    case BLen: return Variant(qint64(text(0).size()));
    case BLeft: {
        const qint64 n = ToWhole(args[1]);
        if (n < 0)
            InvalidCall("Left$");
        return Variant(text(0).left(n));
    }
    case BMid: {
        const qint64 start = ToWhole(args[1]);
        if (start < 1)
            InvalidCall("Mid$");
        // -1 tells QString::mid to take everything to the end of the string.
        qint64 n = -1;
        if (args.size() > 2) {
            n = ToWhole(args[2]);
            if (n < 0)
                InvalidCall("Mid$");
        }
        // Positions are 1-based: Mid$("abcdef", 2, 3) starts at index 1 and gives "bcd".
        return Variant(text(0).mid(start - 1, n));
    }
    case BAsc: {
        const QString s = text(0);
        if (s.isEmpty())
            InvalidCall("Asc");
        // Asc gives the character's byte in the current code page. A character the page cannot
        // encode gives 63, the code of '?'.
        const int b = TCodePage::Current().EncodeChar(s[0]);
        return Variant(qint64(b < 0 ? '?' : b));
    }
    case BChr: {
        const qint64 code = ToWhole(args[0]);
        // Only 0..255 fit in one byte of the code page.
        if (code < 0 || code > 255)
            InvalidCall("Chr$");
        return Variant(QString(TCodePage::Current().DecodeByte((unsigned char)code)));
    }
    case BVal: return MacroValue::Val(text(0));
    case BStr: {
        // An Integer keeps its type; any other value is converted to a number first.
        const Variant n = args[0].type() == Variant::Type::Integer ? args[0]
                                                                   : Variant(ToNumber(args[0]));
        const QString s = NumberText(n);
        // A non-negative number gets a leading space where the sign would be: Str(5) gives " 5",
        // Str(-5) gives "-5".
        return Variant(s.startsWith('-') ? s : ' ' + s);
    }
    case BLTrim: return Variant(TrimBlanks(text(0), true, false));
    case BTrim: return Variant(TrimBlanks(text(0), true, true));
    case BAbs: {
        const Variant &v = args[0];
        // Integers and Booleans give a whole-number result; any other value becomes a
        // floating-point absolute value.
        if (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Boolean)
            return Variant(qint64(std::llabs(v.ToInteger())));
        return Variant(std::fabs(ToNumber(v)));
    }
    case BNow:
        // WordBasic gets a date serial number; the other dialect gets a date-time value.
        if (dialect == TMacroDialect::WordBasic)
            return Variant(DateSerial(QDateTime::currentDateTime()));
        return Variant(QDateTime::currentDateTime());
    // The answer is given as the dialect's truth value.
    case BEof: return Truth(files.Eof(ToWhole(args[0])), dialect);
    }
    // Reached only for an id outside TBuiltinId, and gives an empty value.
    return Variant();
}
