// A field of an open dataset: its name, its type and the value of the current record.
//
// A TField belongs to its dataset and is valid while the dataset stays open. Its value is the
// current record's; on an empty dataset (or past the last record of a filtered one) it is null.
#pragma once

#include "FieldType.h"
#include "FieldValue.h"

#include <QString>

class TDataSet;

class TField {
public:
    TField(const TDataSet &owner, int index) : FOwner(owner), FIndex(index) {}

    QString FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    int Index() const { return FIndex; } // 0-based position in the dataset's field list

    bool IsNull() const { return Value().IsNull(); }
    // The layer's text of the value (ValueText.h); empty for null.
    QString AsString() const;
    // True for a true boolean, a non-zero number, or a text "True", "T", "Yes", "Y" or "1"
    // (any case); false otherwise and for null.
    bool AsBoolean() const;
    const TFieldValue &Value() const;

private:
    const TDataSet &FOwner;
    int FIndex;
};
