// Writing Paradox and dBASE tables from a field list and records of QVariants.
//
// Field types are the formats' own letters. Paradox: A alpha, N number, $ money, S short,
// I long, D date, T time, @ timestamp, L logical, M memo, F formatted memo, G graphic, O OLE,
// B binary, Y bytes, # BCD, + autoinc. dBASE: C, N, F, D, L, M (memos go to a dBASE III .dbt).
// Values: QString, integers, double, bool, QDate, QTime, QDateTime, QByteArray; a null
// QVariant writes a blank field. Throws EDatabaseError when a file cannot be written.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct TWriteField {
    QString Name;
    char Type;
    int Size = 0;     // alpha, bytes, blob leader + 10, dBASE widths
    int Decimals = 0; // BCD, dBASE N and F
};

using TWriteRecord = QVariantList;

// `codePage` is written into the header and used to encode text.
void WriteParadoxTable(const QString &path, const QList<TWriteField> &fields,
                       const QList<TWriteRecord> &records, int codePage = 1252);
// `languageDriver` is the header's code page byte (0x57: windows-1252); text is encoded in
// windows-1252 unless `codePage` names another.
void WriteDbaseTable(const QString &path, const QList<TWriteField> &fields,
                     const QList<TWriteRecord> &records, int languageDriver = 0x57,
                     const QString &codePage = "windows-1252");
