// Table files of a folder database: finding them by the name a query uses, and reading them.
//
// A reader checks the file's header and structure before it trusts any size or offset in it,
// so a truncated or garbled file gives an EDatabaseError naming the file, never a crash. Records
// come out one at a time in file order (deleted records skipped), their values already decoded.
#pragma once

#include "RecordSet.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TTableFileReader {
public:
    virtual ~TTableFileReader() = default;
    const std::vector<TFieldDef> &Fields() const { return FFields; }
    // The number of records the header counts (deleted ones included): room to reserve.
    int RecordCountHint() const { return FRecordCountHint; }
    // Calls `record` once per record with one value per field; the vector is reused.
    virtual void Read(const std::function<void(std::vector<TFieldValue> &)> &record) = 0;

protected:
    std::vector<TFieldDef> FFields;
    int FRecordCountHint = 0;
};

// By extension: .db is Paradox, .dbf is dBASE (any case). Throws EDatabaseError.
std::unique_ptr<TTableFileReader> OpenTableFile(const QString &path);

// The file in `folder` for a table name: the name as it stands when it has an extension,
// else the name with .db, then with .dbf. Names match without regard to case. Empty when
// there is none.
QString FindTableFile(const QString &folder, const QString &name);

// The .db and .dbf files of a folder, with their extensions, sorted without regard to case.
QStringList TableFilesIn(const QString &folder);

// A companion file (.MB, .DBT, .FPT) beside a table: `extension` in any case. Empty when none.
QString FindCompanionFile(const QString &tablePath, const QString &extension);

// Reads a whole file; throws EDatabaseError naming it when it cannot be read.
QByteArray ReadWholeFile(const QString &path, const QString &what);
