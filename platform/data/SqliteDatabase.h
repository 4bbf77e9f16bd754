// SQLite, where every query runs: a database file opened read-only, or an in-memory database
// into which a folder's tables are copied under the names a query uses.
//
// The in-memory database keeps its text as UTF-16, the form Qt's strings already have, so
// copying text in and out costs no conversion. Its columns declare their field type (see
// FieldType.h); dates and times are stored as ISO text so that SQL compares and sorts them.
#pragma once

#include "RecordSet.h"

#include <QString>
#include <QStringList>

struct sqlite3;
class TTableFileReader;

class TSqliteDatabase {
public:
    static TSqliteDatabase OpenFile(const QString &path); // read-only
    static TSqliteDatabase OpenMemory();
    ~TSqliteDatabase();
    TSqliteDatabase(TSqliteDatabase &&other) noexcept;
    TSqliteDatabase(const TSqliteDatabase &) = delete;
    TSqliteDatabase &operator=(const TSqliteDatabase &) = delete;

    QStringList TableNames() const;

    // Copies every record of `reader` into a new table `name`.
    void LoadTable(const QString &name, TTableFileReader &reader);

    // Runs one statement that returns records and reads them all. `missingTable` is set to the
    // name SQLite reports for "no such table" (the statement is then not run and the result is
    // empty); other errors throw EDatabaseError with SQLite's message.
    TRecordSet Query(const QString &sql, QString *missingTable = nullptr);

    // An identifier in double quotes, its own quotes doubled.
    static QString Quote(const QString &name);

private:
    explicit TSqliteDatabase(sqlite3 *db, const QString &where) : FDb(db), FWhere(where) {}
    sqlite3 *FDb;
    QString FWhere; // the file, or the folder whose tables are loaded
    void Exec(const char *sql);
    [[noreturn]] void Fail(const QString &what) const;
};
