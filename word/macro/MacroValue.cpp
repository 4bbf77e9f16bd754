/*
 * Implements the operators and conversions of the macro values on top of the automation Variant.
 * Binary sends + - * to Arith, which keeps two whole-kind operands on 64-bit integers and falls
 * back to doubles only when the result overflows. Comparisons go through Compare and come back as
 * the dialect's truth value from Truth; And and Or go through Logic. ToNumber, ToText and IsTrue
 * raise "Type mismatch" for values they cannot convert, and ParseNumber is the one reader of
 * numeric text that they, Compare and Val share.
 */
#include "MacroValue.h"

#include "MacroError.h"
#include "Settings.h"

#include <cmath>
#include <limits>

namespace MacroValue {

namespace {

[[noreturn]] void TypeMismatch()
{
    ThrowMacroRuntime("Type mismatch");
}

// Empty counts as whole, so arithmetic on an unassigned variable stays on the integer path.
bool IsWholeKind(const Variant &v)
{
    return v.type() == Variant::Type::Integer || v.type() == Variant::Type::Boolean
        || v.type() == Variant::Type::Empty;
}

bool IsNumberKind(const Variant &v)
{
    return v.IsNumeric() || v.type() == Variant::Type::Date;
}

Variant Whole(qint64 v)
{
    return Variant(v);
}

// + - * of two whole numbers stays whole unless it overflows.
Variant Arith(TMacroBinaryOp op, const Variant &a, const Variant &b)
{
    // Whole operands are tried in 64 bits first; on overflow the same operation is redone in
    // doubles, so 2^62 * 4 gives the Double 18446744073709551616 instead of wrapping.
    if (IsWholeKind(a) && IsWholeKind(b)) {
        const qint64 x = a.ToInteger(), y = b.ToInteger();
        qint64 r = 0;
        bool overflow = false;
        switch (op) {
        case TMacroBinaryOp::Add: overflow = __builtin_add_overflow(x, y, &r); break;
        case TMacroBinaryOp::Subtract: overflow = __builtin_sub_overflow(x, y, &r); break;
        // Binary calls Arith only for Add, Subtract and Multiply, so the default case is Multiply.
        default: overflow = __builtin_mul_overflow(x, y, &r); break;
        }
        if (!overflow)
            return Whole(r);
    }
    // Any string, date or overflowing case lands here; ToNumber throws for a string that is no
    // number and for an object.
    const double x = ToNumber(a), y = ToNumber(b);
    switch (op) {
    case TMacroBinaryOp::Add: return Variant(x + y);
    case TMacroBinaryOp::Subtract: return Variant(x - y);
    default: return Variant(x * y);
    }
}

// -1, 0 or 1; strings compare by character code.
int Compare(const Variant &a, const Variant &b, TMacroDialect dialect)
{
    const bool aText = a.IsString(), bText = b.IsString();
    if (aText && bText) {
        const int c = QString::compare(a.ToString(), b.ToString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Exactly one side is a string from here on.
    if (aText != bText) {
        const Variant &text = aText ? a : b;
        const Variant &other = aText ? b : a;
        Variant number;
        // Empty against a string is compared as text on both sides.
        if (other.IsEmpty()) {
            const int c = QString::compare(a.ToString(), b.ToString(), Qt::CaseSensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (dialect == TMacroDialect::WordBasic)
            TypeMismatch();
        // A string that is no number sorts after any number, so 5 < "abc" whichever side each is
        // on.
        if (!ParseNumber(text.ToString(), &number))
            return aText ? 1 : -1; // a number is less than a string that is no number
        // The parsed string keeps its own side, so "10" against 9 gives 1.
        const double x = aText ? number.ToDouble() : ToNumber(a);
        const double y = aText ? ToNumber(b) : number.ToDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Neither side is a string: numbers, Booleans, dates and Empty compare as numbers, and an
    // object throws in ToNumber.
    const double x = ToNumber(a), y = ToNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

Variant Logic(TMacroBinaryOp op, const Variant &a, const Variant &b, TMacroDialect dialect)
{
    // Only two VBA Booleans give a Boolean result; every other pair is combined bit by bit as
    // whole numbers, so 6 And 3 is 2.
    if (dialect == TMacroDialect::Vba && a.type() == Variant::Type::Boolean
        && b.type() == Variant::Type::Boolean) {
        const bool x = a.ToBool(), y = b.ToBool();
        return Variant(op == TMacroBinaryOp::And ? (x && y) : (x || y));
    }
    const qint64 x = ToWhole(a), y = ToWhole(b);
    return Whole(op == TMacroBinaryOp::And ? (x & y) : (x | y));
}

qint64 WholeDivisor(const Variant &b)
{
    // The divisor is rounded before the zero test, so 0.4 rounds to 0 and also counts as division
    // by zero.
    const qint64 y = ToWhole(b);
    if (y == 0)
        ThrowMacroRuntime("Division by zero");
    return y;
}

} // namespace

double DateSerial(const QDateTime &dt)
{
    static const QDate epoch(1899, 12, 30);
    // Whole days since the epoch plus the time as a fraction of a day; noon on 1 January 1900
    // gives 2 + 0.5 = 2.5.
    return double(epoch.daysTo(dt.date())) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
}

double ToNumber(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return 0;
    case Variant::Type::Boolean:
    case Variant::Type::Integer: return double(v.ToInteger());
    case Variant::Type::Double: return v.ToDouble();
    case Variant::Type::Date: return DateSerial(v.ToDate());
    case Variant::Type::String: {
        Variant n;
        if (ParseNumber(v.ToString(), &n))
            return n.ToDouble();
        // TypeMismatch never returns, so this case cannot fall through into the next one.
        TypeMismatch();
    }
    case Variant::Type::Object: break;
    }
    TypeMismatch();
}

qint64 ToWhole(const Variant &v)
{
    // Integers and Booleans are returned as they are; only other kinds go through a double and are
    // rounded.
    if (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Boolean)
        return v.ToInteger();
    // nearbyint rounds ties to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double d = std::nearbyint(ToNumber(v));
    // 9.2e18 lies just under the largest qint64, so the cast cannot overflow; the negated test
    // also sends NaN and infinities to Overflow.
    if (!(std::fabs(d) < 9.2e18))
        ThrowMacroRuntime("Overflow");
    return qint64(d);
}

QString NumberText(double d)
{
    // Whole values below 1e15 are written without a fraction: 3.0 gives "3". Other values use 15
    // significant digits, so 0.1 + 0.2 gives "0.3" and 1e20 gives "1E+20".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    s.replace("e+", "E+").replace("e-", "E-");
    return s;
}

QString NumberText(const Variant &v)
{
    // Integers are printed from their 64-bit value, so large whole numbers keep every digit that a
    // double would lose.
    if (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Boolean)
        return QString::number(v.ToInteger());
    return NumberText(ToNumber(v));
}

QString ToText(const Variant &v, TMacroDialect dialect)
{
    switch (v.type()) {
    // Empty gives an empty string.
    case Variant::Type::Empty: return QString();
    case Variant::Type::Boolean:
        if (dialect == TMacroDialect::Vba)
            return v.ToBool() ? "True" : "False";
        return QString::number(v.ToInteger());
    case Variant::Type::Integer:
    case Variant::Type::Double: return NumberText(v);
    case Variant::Type::String: return v.ToString();
    case Variant::Type::Date:
        // Dates use the date format from the settings, followed by the time.
        return v.ToDate().toString(TSettings::Instance().DateFormat() + " hh:mm:ss");
    case Variant::Type::Object: break;
    }
    TypeMismatch();
}

bool IsTrue(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return false;
    case Variant::Type::String: {
        // The text is trimmed and may be True or False in any case, or a number: " 0 " is false,
        // and any other text throws.
        const QString s = v.ToString().trimmed();
        if (s.compare("True", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare("False", Qt::CaseInsensitive) == 0)
            return false;
        Variant n;
        if (ParseNumber(s, &n))
            return n.ToDouble() != 0;
        TypeMismatch();
    }
    case Variant::Type::Object: TypeMismatch();
    // Numbers, Booleans and dates are true when not zero.
    default: return ToNumber(v) != 0;
    }
}

Variant Truth(bool b, TMacroDialect dialect)
{
    if (dialect == TMacroDialect::Vba)
        return Variant(b);
    // WordBasic has no Boolean, so true is the whole number -1.
    return Whole(b ? -1 : 0);
}

namespace {

// A whole number of plain digits, with or without a minus, short enough that it cannot
// overflow: what macros read from their data files nearly always. Read here as toLongLong
// reads it, without its conversions.
bool ParsePlainWhole(QStringView text, qint64 *out)
{
    // At most 18 digits stay below the qint64 limit, so no overflow check is needed. A leading
    // blank, a plus sign or a lone "-" fails here and is left to the slower path.
    const bool negative = !text.isEmpty() && text.front() == u'-';
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    if (digits < 1 || digits > 18)
        return false;
    qint64 v = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    *out = negative ? -v : v;
    return true;
}

} // namespace

bool ParseNumber(QStringView text, Variant *out)
{
    if (qint64 plain = 0; ParsePlainWhole(text, &plain)) {
        *out = Whole(plain);
        return true;
    }
    const QStringView s = text.trimmed();
    // Blank text is no number.
    if (s.isEmpty())
        return false;
    bool ok = false;
    const qint64 whole = s.toLongLong(&ok);
    if (ok) {
        *out = Whole(whole);
        return true;
    }
    // Only plain decimal notation: toDouble alone would also take "inf" and "nan".
    for (const QChar c : s)
        if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    // "1e3" passes the filter and comes back as the Double 1000.
    const double d = s.toDouble(&ok);
    if (ok)
        *out = Variant(d);
    return ok;
}

Variant Val(const QString &text)
{
    QString digits;
    bool seenDigit = false, seenPoint = false, seenExp = false;
    // Blanks anywhere are skipped, so "1 2 3" reads as 123. The scan stops at the first character
    // that cannot continue the number, so "12.5.7" reads as 12.5.
    for (const QChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c.isDigit()) {
            digits += c;
            seenDigit = true;
        } else if ((c == '-' || c == '+')
                   && (digits.isEmpty() || digits.endsWith('E'))) {
            // A sign is kept only at the start or right after the exponent mark.
            digits += c;
        } else if (c == '.' && !seenPoint && !seenExp) {
            digits += c;
            seenPoint = true;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && seenDigit && !seenExp) {
            // D and d are accepted as exponent marks and written as E, which ParseNumber
            // understands.
            digits += 'E';
            seenExp = true;
        } else {
            break;
        }
    }
    // A trailing exponent mark, point or sign is dropped: "12E" reads as 12 and "3." as 3.
    while (!digits.isEmpty() && !digits.back().isDigit())
        digits.chop(1);
    Variant number;
    // Text with no digit, such as "-x", gives the whole number 0.
    if (!seenDigit || !ParseNumber(digits, &number))
        return Whole(0);
    if (number.type() == Variant::Type::Double) {
        const double d = number.ToDouble();
        // A whole result below 9e15 comes back as Integer, so Val("1E3") is the whole number 1000.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return Whole(qint64(d));
    }
    return number;
}

Variant Unary(TMacroUnaryOp op, const Variant &v, TMacroDialect dialect)
{
    switch (op) {
    case TMacroUnaryOp::Negate:
        // The smallest qint64 has no positive counterpart, so its negation is done as a double.
        if (IsWholeKind(v) && v.ToInteger() != std::numeric_limits<qint64>::min())
            return Whole(-v.ToInteger());
        return Variant(-ToNumber(v));
    case TMacroUnaryOp::Plus:
        // Numbers, dates and Empty come back unchanged; a numeric string becomes a Double.
        if (IsNumberKind(v) || v.IsEmpty())
            return v;
        return Variant(ToNumber(v));
    case TMacroUnaryOp::Not:
        if (dialect == TMacroDialect::Vba && v.type() == Variant::Type::Boolean)
            return Variant(!v.ToBool());
        // Not 0 gives -1 and Not 5 gives -6.
        return Whole(~ToWhole(v));
    }
    return Variant();
}

Variant Binary(TMacroBinaryOp op, const Variant &a, const Variant &b, TMacroDialect dialect)
{
    switch (op) {
    case TMacroBinaryOp::Add:
        if (a.IsString() || b.IsString()) {
            if (a.IsString() && b.IsString())
                return Variant(a.ToString() + b.ToString());
            // In WordBasic, + of a string and a non-string throws before any conversion.
            if (dialect == TMacroDialect::WordBasic)
                TypeMismatch();
            // In VBA, Empty + "a" joins as text. A number and a string are added as numbers, so
            // "2" + 3 gives the Double 5.
            if (a.IsEmpty() || b.IsEmpty())
                return Variant(a.ToString() + b.ToString());
        }
        return Arith(op, a, b);
    case TMacroBinaryOp::Subtract:
    case TMacroBinaryOp::Multiply: return Arith(op, a, b);
    case TMacroBinaryOp::Divide: {
        // / always gives a Double: 4 / 2 is 2.0.
        const double y = ToNumber(b);
        if (y == 0)
            ThrowMacroRuntime("Division by zero");
        return Variant(ToNumber(a) / y);
    }
    case TMacroBinaryOp::IntDivide: {
        const qint64 y = WholeDivisor(b);
        return Whole(ToWhole(a) / y);
    }
    case TMacroBinaryOp::Mod: {
        const qint64 y = WholeDivisor(b);
        // The remainder takes the dividend's sign: -7 Mod 3 is -1.
        return Whole(ToWhole(a) % y);
    }
    case TMacroBinaryOp::Power: return Variant(std::pow(ToNumber(a), ToNumber(b)));
    case TMacroBinaryOp::Concat: return Variant(ToText(a, dialect) + ToText(b, dialect));
    case TMacroBinaryOp::Equal: return Truth(Compare(a, b, dialect) == 0, dialect);
    case TMacroBinaryOp::NotEqual: return Truth(Compare(a, b, dialect) != 0, dialect);
    case TMacroBinaryOp::Less: return Truth(Compare(a, b, dialect) < 0, dialect);
    case TMacroBinaryOp::Greater: return Truth(Compare(a, b, dialect) > 0, dialect);
    case TMacroBinaryOp::LessEqual: return Truth(Compare(a, b, dialect) <= 0, dialect);
    case TMacroBinaryOp::GreaterEqual: return Truth(Compare(a, b, dialect) >= 0, dialect);
    case TMacroBinaryOp::And:
    case TMacroBinaryOp::Or: return Logic(op, a, b, dialect);
    }
    return Variant();
}

} // namespace MacroValue
