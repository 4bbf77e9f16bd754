/*
 * Maps each field type to its name, its in-memory storage and an SQLite affinity through one table
 * that is searched linearly. DeclaredTypeFor writes the affinity and the type name as a column's
 * declared type. FieldTypeFromDeclared reads that pair back, or else guesses the type from common
 * SQL type words.
 */
#include "FieldType.h"

#include <QStringList>

namespace {

struct TTypeInfo {
    TFieldType Type;
    const char *Name;
    TStorage Storage;
    const char *Affinity; // keyword that gives SQLite the right column affinity
};

constexpr TTypeInfo Types[] = {
    {ftUnknown, "ftUnknown", TStorage::Text, "TEXT"},
    {ftString, "ftString", TStorage::Text, "TEXT"},
    {ftSmallint, "ftSmallint", TStorage::Integer, "INTEGER"},
    {ftInteger, "ftInteger", TStorage::Integer, "INTEGER"},
    {ftWord, "ftWord", TStorage::Integer, "INTEGER"},
    {ftBoolean, "ftBoolean", TStorage::Integer, "INTEGER"},
    {ftFloat, "ftFloat", TStorage::Real, "REAL"},
    {ftCurrency, "ftCurrency", TStorage::Real, "REAL"},
    {ftBCD, "ftBCD", TStorage::Real, "REAL"},
    {ftDate, "ftDate", TStorage::Date, "TEXT"},
    {ftTime, "ftTime", TStorage::Time, "TEXT"},
    {ftDateTime, "ftDateTime", TStorage::DateTime, "TEXT"},
    {ftBytes, "ftBytes", TStorage::Binary, "BLOB"},
    {ftVarBytes, "ftVarBytes", TStorage::Binary, "BLOB"},
    {ftAutoInc, "ftAutoInc", TStorage::Integer, "INTEGER"},
    {ftBlob, "ftBlob", TStorage::Binary, "BLOB"},
    {ftMemo, "ftMemo", TStorage::Text, "TEXT"},
    {ftGraphic, "ftGraphic", TStorage::Binary, "BLOB"},
    {ftFmtMemo, "ftFmtMemo", TStorage::Binary, "BLOB"},
    {ftParadoxOle, "ftParadoxOle", TStorage::Binary, "BLOB"},
    {ftDBaseOle, "ftDBaseOle", TStorage::Binary, "BLOB"},
    {ftTypedBinary, "ftTypedBinary", TStorage::Binary, "BLOB"},
};

const TTypeInfo &Info(TFieldType type)
{
    for (const TTypeInfo &t : Types)
        if (t.Type == type)
            return t;
    // A type missing from the table gets the ftUnknown entry: Text storage and TEXT affinity.
    return Types[0];
}

// Usual SQL type names, tried in this order on the upper-cased declared type.
struct TSqlName {
    const char *Part;
    TFieldType Type;
};
// These are matched as substrings in this order, so longer words come first: DATETIME comes before
// DATE and TIME, and SMALLINT before INT. VARCHAR finds CHAR, and BIGINT finds INT.
constexpr TSqlName SqlNames[] = {
    {"BOOL", ftBoolean},      {"DATETIME", ftDateTime}, {"TIMESTAMP", ftDateTime},
    {"DATE", ftDate},         {"TIME", ftTime},         {"MONEY", ftCurrency},
    {"CURRENCY", ftCurrency}, {"DECIMAL", ftBCD},       {"NUMERIC", ftBCD},
    {"SMALLINT", ftSmallint}, {"INT", ftInteger},       {"MEMO", ftMemo},
    {"CLOB", ftMemo},         {"CHAR", ftString},       {"TEXT", ftString},
    {"BLOB", ftBlob},         {"REAL", ftFloat},        {"FLOA", ftFloat},
    {"DOUB", ftFloat},
};

} // namespace

QString FieldTypeName(TFieldType type)
{
    return QString::fromLatin1(Info(type).Name);
}

TStorage StorageOf(TFieldType type)
{
    return Info(type).Storage;
}

QString DeclaredTypeFor(TFieldType type)
{
    const TTypeInfo &t = Info(type);
    // ftSmallint gives "INTEGER ftSmallint".
    return QString("%1 %2").arg(QLatin1String(t.Affinity), QLatin1String(t.Name));
}

TFieldType FieldTypeFromDeclared(const QString &declared)
{
    // simplified collapses runs of spaces, so "TEXT  ftDate" still splits into two words; the name
    // must then match exactly, case included.
    const QStringList words = declared.simplified().split(' ');
    if (words.size() == 2)
        for (const TTypeInfo &t : Types)
            if (words[1] == QLatin1String(t.Name))
                return t.Type;
    const QString upper = declared.toUpper();
    // This tests the original text after upper-casing, so a declared type made only of spaces is
    // not empty and ends as ftString.
    if (upper.isEmpty())
        return ftUnknown;
    for (const TSqlName &n : SqlNames)
        if (upper.contains(QLatin1String(n.Part)))
            return n.Type;
    // A word matching no entry, such as GEOMETRY, becomes ftString.
    return ftString;
}
