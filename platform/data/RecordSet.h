// The fields and records that a dataset holds once it is open: field definitions and the
// values of every record, row after row in one flat vector.
#pragma once

#include "FieldType.h"
#include "FieldValue.h"

#include <QString>
#include <vector>

struct TFieldDef {
    QString Name;
    TFieldType Type = ftUnknown;
    int Size = 0; // the width in the table file, 0 where a type has none
};

struct TRecordSet {
    std::vector<TFieldDef> Fields;
    std::vector<TFieldValue> Cells; // record r, field f at r * Fields.size() + f

    int FieldCount() const { return int(Fields.size()); }
    int RecordCount() const { return Fields.empty() ? 0 : int(Cells.size() / Fields.size()); }
    const TFieldValue *Record(int r) const { return Cells.data() + size_t(r) * Fields.size(); }
};

// Makes field names unique the way result columns are: a name met again gets "_1", "_2", ...
// (compared without regard to case, as field names are looked up).
void MakeFieldNamesUnique(std::vector<TFieldDef> &fields);
