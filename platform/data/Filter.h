// Record filters: a small expression language evaluated on a dataset's records.
//
//   filter     := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | "(" or ")" | comparison
//   comparison := operand ( "=" | "<>" | "<" | ">" | "<=" | ">=" ) operand
//   operand    := field | number | 'text'            ('' inside text stands for ')
//   field      := identifier | "any name"            ("" inside a name stands for ")
//
// Keywords match without regard to case; TRUE and FALSE are boolean constants unless a field
// has that name. A filter is compiled once against the dataset's fields, so an unknown field or
// a constant that cannot stand for a value of its field's type (a word compared with a number
// field, for instance) is an error when the filter is set, not a silent mismatch.
//
// Comparisons follow the field's type: numbers numerically, text by character codes, dates and
// times in time order (a date constant is quoted, in the settings' date format or as yyyy-MM-dd).
// An empty text constant means "blank": = '' selects the null values of any type, <> '' the
// others. A null text compares as empty text; a null value of another type matches no other
// comparison.
#pragma once

#include "RecordSet.h"

#include <QString>
#include <memory>

struct TFilterComparison;

class TFilter {
public:
    // Throws EDatabaseError whose text quotes the filter and says what is wrong.
    TFilter(const QString &text, const std::vector<TFieldDef> &fields, const QString &dateFormat);
    ~TFilter();
    bool Matches(const TFieldValue *record) const;
    // The whole filter when it is one field compared with one constant (CUSTNO=1221, 10>=QTY,
    // "Ship VIA"<>'UPS'), else null: the form that an index on the field can answer.
    const TFilterComparison *FieldComparison() const;

    struct TNode;

private:
    std::unique_ptr<TNode> FRoot;
};
