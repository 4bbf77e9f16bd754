/*
 * Converts the tagged value between its kinds, compares values, names kinds, and looks up a call's
 * arguments by name or position. Conversions throw only where a double or numeric string rounds to
 * an integer out of range. Otherwise, an unparsable string gives 0, false or an invalid date. Name
 * matching underlies TCallArgs::Find, on which Get and Has build.
 */
#include "Variant.h"

#include "AutoObject.h"

#include <cmath>

bool Variant::ToBool() const
{
    switch (FType) {
    case Type::Empty: return false;
    case Type::Boolean:
    // Boolean shares FInt with Integer, holding -1 or 0, so both convert alike.
    case Type::Integer: return FInt != 0;
    case Type::Double: return FDouble != 0;
    case Type::String: {
        if (FString.compare("True", Qt::CaseInsensitive) == 0)
            return true;
        if (FString.compare("False", Qt::CaseInsensitive) == 0)
            return false;
        return ToDouble() != 0;
    }
    case Type::Date: return FDate->isValid();
    case Type::Object: return bool(FObject);
    }
    return false;
}

namespace {

// Half to even; a number that no integer can hold (inf, nan, 1e300) is an error, not some
// other number.
qint64 RoundToInteger(double d)
{
    const double r = std::nearbyint(d);
    // The test is written as a negation so that NaN, which fails every comparison, is rejected.
    // The upper bound is exclusive because 2^63 itself overflows qint64. Half to even: 2.5 gives
    // 2, 3.5 gives 4.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw EOleError(QString("Overflow: %1 does not fit in an integer").arg(d), TOleErrorKind::BadArgument);
    return qint64(r);
}

} // namespace

qint64 Variant::ToInteger() const
{
    switch (FType) {
    case Type::Boolean:
    case Type::Integer: return FInt;
    case Type::Double: return RoundToInteger(FDouble);
    case Type::String: {
        bool ok = false;
        const QString s = FString.trimmed();
        // Parsing as an integer first keeps precision a double would lose, as for
        // "9007199254740993". "2.5" then takes the double path and gives 2, and text that is no
        // number gives 0.
        const qint64 v = s.toLongLong(&ok);
        if (ok)
            return v;
        const double d = s.toDouble(&ok);
        return ok ? RoundToInteger(d) : 0;
    }
    default: return 0;
    }
}

double Variant::ToDouble() const
{
    switch (FType) {
    case Type::Boolean:
    case Type::Integer: return double(FInt);
    case Type::Double: return FDouble;
    case Type::String: {
        bool ok = false;
        const double d = FString.trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    default: return 0;
    }
}

QString Variant::ToString() const
{
    switch (FType) {
    case Type::Empty: return QString();
    case Type::Boolean: return FInt ? "True" : "False";
    case Type::Integer: return QString::number(FInt);
    // Gives the shortest form that reads back as the same double: 0.1 gives "0.1".
    case Type::Double: return QString::number(FDouble, 'g', QLocale::FloatingPointShortest);
    case Type::String: return FString;
    case Type::Date: return FDate->toString(Qt::ISODate);
    case Type::Object: return FObject ? QString("[object]") : QString();
    }
    return QString();
}

QDateTime Variant::ToDate() const
{
    if (FType == Type::Date)
        return *FDate;
    if (FType == Type::String)
        return QDateTime::fromString(FString, Qt::ISODate);
    return QDateTime();
}

bool Variant::operator==(const Variant &other) const
{
    // Kinds must match: Integer 1 and Double 1.0 differ, as do Boolean True and Integer -1.
    if (FType != other.FType)
        return false;
    switch (FType) {
    case Type::Empty: return true;
    case Type::Boolean:
    case Type::Integer: return FInt == other.FInt;
    case Type::Double: return FDouble == other.FDouble;
    case Type::String: return FString == other.FString;
    case Type::Date: return *FDate == *other.FDate;
    // Objects are equal only when they are the same instance.
    case Type::Object: return FObject == other.FObject;
    }
    return false;
}

QString Variant::TypeName(Type t)
{
    switch (t) {
    case Type::Empty: return "Empty";
    case Type::Boolean: return "Boolean";
    case Type::Integer: return "Integer";
    case Type::Double: return "Double";
    case Type::String: return "String";
    case Type::Date: return "Date";
    case Type::Object: return "Object";
    }
    return QString();
}

bool NamesMatch(QStringView a, QStringView b)
{
    // Case folding keeps a string's length: names of different lengths never match.
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *p = a.utf16();
    const char16_t *q = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = p[i];
        char16_t y = q[i];
        if (x == y)
            continue;
        // The Kelvin sign folds to "k", the long s to "s": a character past ASCII goes to Qt.
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

const Variant *TCallArgs::Find(const QString &name, int index) const
{
    // A named argument wins over the positional one, and with duplicate names the first listed is
    // taken.
    for (const TNamedArg &a : Named)
        if (NamesMatch(a.Name, name))
            return &a.Value;
    // An index of -1 or past the end finds no positional argument.
    if (index >= 0 && index < Positional.size())
        return &Positional[index];
    return nullptr;
}

Variant TCallArgs::Get(const QString &name, int index, const Variant &def) const
{
    const Variant *v = Find(name, index);
    return v ? *v : def;
}
