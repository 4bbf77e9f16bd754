/*
 * Runs the SQL of a query against the database its name resolves to: an SQLite file directly, or,
 * for a folder, an in-memory SQLite database filled on demand. Each failed run reports one missing
 * table. Its file is found in the folder and loaded, and the statement is tried again.
 */
#include "Query.h"

#include "Session.h"
#include "SqlTableNames.h"
#include "SqliteDatabase.h"
#include "TableFile.h"

#include <QSet>

QString TQuery::Describe() const
{
    return QString("the query on \"%1\"").arg(DatabaseName());
}

TRecordSet TQuery::Load()
{
    const QString sql = FSQL.join('\n');
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QString("The query on \"%1\" has no SQL text").arg(DatabaseName()));
    const TDatabase db = TSession::Default().FindDatabase(DatabaseName());
    if (db.Kind == TDatabase::Sqlite)
        return TSqliteDatabase::OpenFile(db.Path).Query(sql);

    TSqliteDatabase memory = TSqliteDatabase::OpenMemory();
    const QString text = QuoteTableFileNames(sql, db.Path);
    QSet<QString> loaded;
    for (;;) {
        QString missing;
        // Each pass loads at most one table, so SQL over three folder tables runs four times:
        // three misses, then the result.
        TRecordSet set = memory.Query(text, &missing);
        if (missing.isEmpty())
            return set;
        // "main.cust" names table cust of the one database there is.
        QString file = FindTableFile(db.Path, missing);
        QString name = missing;
        if (file.isEmpty() && missing.startsWith("main.", Qt::CaseInsensitive)) {
            name = missing.mid(5);
            file = FindTableFile(db.Path, name);
        }
        // A table loaded once but reported missing again would repeat the loop forever, so that
        // case throws too.
        if (file.isEmpty() || loaded.contains(name.toLower()))
            throw EDatabaseError(QString("Table \"%1\" not found in folder %2").arg(missing, db.Path));
        loaded.insert(name.toLower());
        memory.LoadTable(name, *OpenTableFile(file));
    }
}
