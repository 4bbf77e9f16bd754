// A query whose records are given by the test: the fields with their types and the values of
// each record, so that a test can make exactly the field types and values it needs.
#pragma once

#include "Query.h"

#include <initializer_list>
#include <utility>

class TFixtureQuery : public TQuery {
public:
    TFixtureQuery(std::vector<TFieldDef> fields, std::vector<std::vector<TFieldValue>> records)
    {
        FRecords.Fields = std::move(fields);
        for (auto &record : records)
            for (auto &value : record)
                FRecords.Cells.push_back(std::move(value));
        Open();
    }

protected:
    TRecordSet Load() override { return FRecords; }
    QString Describe() const override { return "the test's query"; }

private:
    TRecordSet FRecords;
};
