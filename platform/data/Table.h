// One table of a database by name, all its records: for a folder a .db or .dbf file read
// straight from disk, for an SQLite database one of its tables.
#pragma once

#include "DataSet.h"

class TTable : public TDataSet {
public:
    QString TableName() const { return FTableName; }
    void SetTableName(const QString &name);

protected:
    TRecordSet Load() override;
    QString Describe() const override;

private:
    QString FTableName;
};
