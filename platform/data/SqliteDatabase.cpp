/*
 * Wraps one SQLite connection. OpenFile and OpenMemory create it. LoadTable fills the in-memory
 * database from a table file reader, binding each value by its field's storage. Query prepares
 * exactly one statement and reads every row into a TRecordSet, converting each column to the
 * storage of its declared type. It then types undeclared columns from their data. Failures become
 * EDatabaseError, and Fail adds SQLite's own message.
 */
#include "SqliteDatabase.h"

#include "DataError.h"
#include "Quoting.h"
#include "TableFile.h"
#include "ValueText.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// A prepared statement, finalized when it goes.
struct TStatement {
    sqlite3_stmt *Stmt = nullptr;
    // sqlite3_finalize accepts a null statement, so a prepare that failed leaves nothing to clean
    // up.
    ~TStatement() { sqlite3_finalize(Stmt); }
};

QString Utf16(const void *text, int bytes)
{
    // The count is in bytes of UTF-16, two per QChar: 10 bytes give 5 characters.
    return QString(static_cast<const QChar *>(text), bytes / 2);
}

constexpr int BusyTimeoutMs = 5000; // wait this long for a writer of a database file

// True when only whitespace and semicolons are left, so a trailing ';' after the one statement is
// accepted.
bool IsBlank(const QString &tail)
{
    for (QChar c : tail)
        if (!c.isSpace() && c != ';')
            return false;
    return true;
}

// The value of column `c` of the current row, in the storage of its field type.
TFieldValue ColumnValue(sqlite3_stmt *stmt, int c, TStorage storage, bool known)
{
    const int type = sqlite3_column_type(stmt, c);
    switch (type) {
    case SQLITE_NULL: return TFieldValue();
    // Integers keep their type in an undeclared or integer column and widen to double in a real
    // column; in any other column they fall through to the text path.
    case SQLITE_INTEGER:
        if (!known || storage == TStorage::Integer)
            return TFieldValue::Integer(sqlite3_column_int64(stmt, c));
        if (storage == TStorage::Real)
            return TFieldValue::Real(double(sqlite3_column_int64(stmt, c)));
        break;
    case SQLITE_FLOAT:
        // A float in an integer column stays a double rather than being truncated.
        if (!known || storage == TStorage::Real || storage == TStorage::Integer)
            return TFieldValue::Real(sqlite3_column_double(stmt, c));
        break;
    case SQLITE_BLOB:
        // Binary values show as fixed texts; only their presence is kept.
        return TFieldValue::Binary(QByteArray());
    default: break;
    }
    // Reached for text values and for numbers in a column whose storage is neither integer nor
    // real; SQLite then gives the number as text, e.g. 42 in a text column becomes "42".
    if (storage == TStorage::Binary)
        return TFieldValue::Binary(QByteArray());
    const void *text = sqlite3_column_text16(stmt, c);
    const QString s = Utf16(text, sqlite3_column_bytes16(stmt, c));
    if (storage == TStorage::Date || storage == TStorage::Time || storage == TStorage::DateTime)
        return FromIsoText(s, storage);
    return TFieldValue::Text(s);
}

// Used only for columns with no declared type, applied to their first non-null value.
TFieldType TypeOfValue(const TFieldValue &v)
{
    if (v.IsInteger()) return ftInteger;
    if (v.IsReal()) return ftFloat;
    if (v.IsBinary()) return ftBlob;
    return ftString;
}

} // namespace

TSqliteDatabase TSqliteDatabase::OpenFile(const QString &path)
{
    sqlite3 *db = nullptr;
    // The handle is wrapped before rc is checked because sqlite3_open_v2 can hand back a handle
    // even on failure, and the destructor must close it.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    TSqliteDatabase result(db, path);
    if (rc != SQLITE_OK)
        result.Fail(QString("Cannot open the SQLite database %1").arg(path));
    // A read waits up to 5 seconds for another connection's lock before failing as busy.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return result;
}

TSqliteDatabase TSqliteDatabase::OpenMemory()
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    TSqliteDatabase result(db, "memory");
    if (rc != SQLITE_OK)
        result.Fail("Cannot create an in-memory database");
    // This must run before any table exists, since SQLite changes the encoding only of an empty
    // database.
    result.Exec("PRAGMA encoding = 'UTF-16le'");
    return result;
}

TSqliteDatabase::~TSqliteDatabase()
{
    sqlite3_close(FDb);
}

// The moved-from object keeps a null handle, on which sqlite3_close does nothing.
TSqliteDatabase::TSqliteDatabase(TSqliteDatabase &&other) noexcept : FDb(other.FDb), FWhere(other.FWhere)
{
    other.FDb = nullptr;
}

void TSqliteDatabase::Fail(const QString &what) const
{
    // A null handle means sqlite3_open_v2 could not even allocate one, which SQLite does only when
    // out of memory.
    const QString message = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString("out of memory");
    throw EDatabaseError(QString("%1: %2").arg(what, message));
}

void TSqliteDatabase::Exec(const char *sql)
{
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(QString("SQLite failed on %1").arg(QLatin1String(sql)));
}

QString TSqliteDatabase::Quote(const QString &name)
{
    return QuoteDoubled(name, '"');
}

QStringList TSqliteDatabase::TableNames() const
{
    TStatement s;
    // The ESCAPE makes the underscore literal, so internal tables such as sqlite_sequence are
    // skipped while a name like "sqliteX" still matches.
    if (sqlite3_prepare_v2(FDb, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           -1, &s.Stmt, nullptr) != SQLITE_OK)
        Fail(QString("Cannot list the tables of %1").arg(FWhere));
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(s.Stmt)) == SQLITE_ROW)
        names << Utf16(sqlite3_column_text16(s.Stmt, 0), sqlite3_column_bytes16(s.Stmt, 0));
    if (rc != SQLITE_DONE)
        Fail(QString("Cannot list the tables of %1").arg(FWhere));
    return names;
}

void TSqliteDatabase::LoadTable(const QString &name, TTableFileReader &reader)
{
    std::vector<TFieldDef> fields = reader.Fields();
    // Repeated names would make CREATE TABLE fail, so they are renamed first: fields Name and NAME
    // become Name and NAME_1.
    MakeFieldNamesUnique(fields);
    QStringList columns, marks;
    for (const TFieldDef &f : fields) {
        // Each column declares the type name of its field type, so Query can read the same field
        // type back through sqlite3_column_decltype.
        columns << Quote(f.Name) + ' ' + DeclaredTypeFor(f.Type);
        marks << "?";
    }
    const QString create = QString("CREATE TABLE %1 (%2)").arg(Quote(name), columns.join(", "));
    if (sqlite3_exec(FDb, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(QString("Cannot load table %1").arg(name));
    const QString insert = QString("INSERT INTO %1 VALUES (%2)").arg(Quote(name), marks.join(","));
    TStatement s;
    // The insert is prepared once and reused for every record: bind, step, reset.
    if (sqlite3_prepare16_v2(FDb, insert.utf16(), -1, &s.Stmt, nullptr) != SQLITE_OK)
        Fail(QString("Cannot load table %1").arg(name));
    std::vector<TStorage> storage;
    for (const TFieldDef &f : fields)
        storage.push_back(StorageOf(f.Type));
    // All rows go into one transaction; otherwise SQLite commits each insert on its own, which is
    // much slower.
    Exec("BEGIN");
    reader.Read([&](std::vector<TFieldValue> &values) {
        for (size_t i = 0; i < values.size(); ++i) {
            const TFieldValue &v = values[i];
            // SQLite parameters are numbered from 1, so value 0 binds to parameter 1.
            const int p = int(i) + 1;
            // Nulls, texts and reals bind directly, and binaries as an empty blob, keeping only
            // that a value is there. Any other value binds as an integer in a numeric column, or
            // else as ISO text, so that dates and times compare in the right order.
            // SQLITE_TRANSIENT has SQLite copy the text before the temporary string goes away.
            if (v.IsNull())
                sqlite3_bind_null(s.Stmt, p);
            else if (v.IsText())
                sqlite3_bind_text16(s.Stmt, p, v.ToText().utf16(), int(v.ToText().size() * 2), SQLITE_TRANSIENT);
            else if (v.IsReal())
                sqlite3_bind_double(s.Stmt, p, v.ToReal());
            else if (v.IsBinary())
                sqlite3_bind_zeroblob(s.Stmt, p, 0);
            else if (storage[i] == TStorage::Integer || storage[i] == TStorage::Real)
                sqlite3_bind_int64(s.Stmt, p, v.ToInteger());
            else {
                const QString iso = IsoText(v, storage[i]);
                sqlite3_bind_text16(s.Stmt, p, iso.utf16(), int(iso.size() * 2), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s.Stmt) != SQLITE_DONE)
            Fail(QString("Cannot load table %1").arg(name));
        // Reset makes the statement ready for the next record; the next binds replace the old
        // values.
        sqlite3_reset(s.Stmt);
    });
    Exec("COMMIT");
}

TRecordSet TSqliteDatabase::Query(const QString &sql, QString *missingTable)
{
    TStatement s;
    const void *tail = nullptr;
    // The length is given in bytes, twice the QChar count; tail receives where the first statement
    // ends.
    if (sqlite3_prepare16_v2(FDb, sql.utf16(), int(sql.size() * 2), &s.Stmt, &tail) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(FDb));
        const QString prefix = "no such table: ";
        // The missing table is returned rather than thrown only when the caller asks for it, so
        // TQuery can load that table and retry. The name is as SQLite prints it, e.g. main.cust.
        if (missingTable && message.startsWith(prefix)) {
            *missingTable = message.mid(prefix.size());
            return TRecordSet();
        }
        throw EDatabaseError(QString("Error in SQL: %1\n%2").arg(message, sql));
    }
    // Text holding only whitespace or comments prepares without error but yields no statement.
    if (!s.Stmt)
        throw EDatabaseError(QString("Error in SQL: there is no statement in \"%1\"").arg(sql));
    // tail points into the same UTF-16 buffer, so the difference in char16_t units is the number
    // of characters the first statement used.
    const qsizetype used = (static_cast<const char16_t *>(tail) - reinterpret_cast<const char16_t *>(sql.utf16()));
    if (!IsBlank(sql.mid(used)))
        throw EDatabaseError(QString("Error in SQL: only one statement can be run, but more follow\n%1").arg(sql));
    const int columns = sqlite3_column_count(s.Stmt);
    // Statements such as INSERT or CREATE have no columns; they are refused here before they are
    // ever stepped.
    if (columns == 0)
        throw EDatabaseError(QString("Error in SQL: the statement returns no records\n%1").arg(sql));
    TRecordSet set;
    std::vector<TStorage> storage;
    std::vector<bool> known;
    for (int c = 0; c < columns; ++c) {
        TFieldDef f;
        const void *name = sqlite3_column_name16(s.Stmt, c);
        f.Name = QString::fromUtf16(static_cast<const char16_t *>(name));
        const char *declared = sqlite3_column_decltype(s.Stmt, c);
        f.Type = FieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString());
        // sqlite3_column_decltype is null for expressions. A column whose type comes out ftUnknown
        // takes numbers as they come and is typed after all rows are read.
        known.push_back(f.Type != ftUnknown);
        storage.push_back(StorageOf(f.Type));
        set.Fields.push_back(f);
    }
    int rc;
    while ((rc = sqlite3_step(s.Stmt)) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            set.Cells.push_back(ColumnValue(s.Stmt, c, storage[size_t(c)], known[size_t(c)]));
    if (rc != SQLITE_DONE)
        throw EDatabaseError(QString("Error in SQL: %1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(FDb)), sql));
    // An expression's type is that of its first value.
    for (int c = 0; c < columns; ++c) {
        if (known[size_t(c)])
            continue;
        // A column with no non-null value, as in an empty result or all nulls, becomes text.
        TFieldType type = ftString;
        for (int r = 0; r < set.RecordCount(); ++r)
            if (const TFieldValue &v = set.Record(r)[c]; !v.IsNull()) {
                type = TypeOfValue(v);
                break;
            }
        set.Fields[size_t(c)].Type = type;
    }
    // This runs last, so "SELECT a, a" returns fields a and a_1.
    MakeFieldNamesUnique(set.Fields);
    return set;
}
