// A query: SQL text run against a database, its records read into memory when it opens.
//
// For an SQLite database the SQL runs on the file (opened read-only). For a folder, the tables
// that the SQL names ("cust.db" in double quotes, cust.db, or cust for cust.db or cust.dbf) are
// read from their files into an in-memory SQLite database under the names used, and the SQL
// runs there. Only one statement, and one that returns records, can run.
#pragma once

#include "DataSet.h"

class TQuery : public TDataSet {
public:
    // The SQL lines, run joined by line ends; a change takes effect at the next Open.
    QStringList &SQL() { return FSQL; }
    const QStringList &SQL() const { return FSQL; }

protected:
    TRecordSet Load() override;
    QString Describe() const override;

private:
    QStringList FSQL;
};
