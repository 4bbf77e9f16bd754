// Field types as the reports see them, whatever table format a value came from.
//
// Paradox, dBASE and SQLite columns all map onto this one list. Inside the in-memory SQLite
// database that holds folder tables, a column's declared type carries the type's name after an
// affinity keyword ("TEXT ftDate"), so that a query over such a table gives its fields their
// original types back.
#pragma once

#include <QString>

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
};

// "ftString" and so on.
QString FieldTypeName(TFieldType type);

// How values of a type are held in memory and in SQLite.
enum class TStorage { Integer, Real, Text, Date, Time, DateTime, Binary };
TStorage StorageOf(TFieldType type);

// The declared type of a column of the in-memory database ("INTEGER ftSmallint").
QString DeclaredTypeFor(TFieldType type);
// The field type for an SQLite declared type: our own marker when present, else the usual
// meaning of SQL type names. Empty text (an expression) gives ftUnknown.
TFieldType FieldTypeFromDeclared(const QString &declared);
