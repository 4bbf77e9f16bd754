/*
 * Loads every record of one named table into a TRecordSet. For an SQLite database this is a quoted
 * SELECT of all columns; for a folder, the table's file is read record by record. The name can be
 * set only while the dataset is inactive.
 */
#include "Table.h"

#include "Session.h"
#include "SqliteDatabase.h"
#include "TableFile.h"

void TTable::SetTableName(const QString &name)
{
    CheckInactive("the table name");
    FTableName = name;
}

QString TTable::Describe() const
{
    return QString("table \"%1\" of \"%2\"").arg(FTableName, DatabaseName());
}

TRecordSet TTable::Load()
{
    if (FTableName.trimmed().isEmpty())
        throw EDatabaseError(QString("No table name given for database \"%1\"").arg(DatabaseName()));
    const TDatabase db = TSession::Default().FindDatabase(DatabaseName());
    if (db.Kind == TDatabase::Sqlite)
        return TSqliteDatabase::OpenFile(db.Path).Query("SELECT * FROM " + TSqliteDatabase::Quote(FTableName));
    const QString file = FindTableFile(db.Path, FTableName);
    if (file.isEmpty())
        throw EDatabaseError(QString("Table \"%1\" not found in folder %2").arg(FTableName, db.Path));
    auto reader = OpenTableFile(file);
    TRecordSet set;
    set.Fields = reader->Fields();
    MakeFieldNamesUnique(set.Fields);
    // RecordCountHint only sizes the reservation; the number of records is whatever Read delivers.
    set.Cells.reserve(size_t(reader->RecordCountHint()) * set.Fields.size());
    // Each record's values are moved, not copied, onto the end of the flat cell vector.
    reader->Read([&](std::vector<TFieldValue> &values) {
        for (TFieldValue &v : values)
            set.Cells.push_back(std::move(v));
    });
    return set;
}
