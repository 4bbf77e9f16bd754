// How a filter compares one value with another: the comparison that the filter's evaluation
// performs record by record, and the values it sees of a field value in each way of comparing.
// Field indexes (FieldIndex.h) sort records by those same values, so that an index and the
// evaluation can never disagree on what a comparison selects.
#pragma once

#include "FieldType.h"
#include "FieldValue.h"

#include <QString>

enum class TFilterOp { Eq, Ne, Lt, Gt, Le, Ge };
// Numbers numerically, text by character codes, dates and times as integers in time order,
// booleans as false before true.
enum class TFilterMode { Number, Text, Ordinal, Boolean };

TFilterMode FilterModeOf(TFieldType type);
bool Holds(TFilterOp op, int comparison);

template <typename T> int CompareKeys(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The value that a comparison of each mode sees of `value`, a value of a field of `type`.
// Text sees every value (a null one as empty text); the others return false for a value they
// cannot see (null, a text that is no number, a date that was not read), which then matches no
// comparison.
QString TextKey(const TFieldValue &value, TFieldType type);
bool NumberKey(const TFieldValue &value, double &key);
bool BooleanKey(const TFieldValue &value, qint64 &key); // 0 or 1
bool OrdinalKey(const TFieldValue &value, qint64 &key);

// One comparison of a filter: field L against field R (R >= 0) or against the constant. Blank
// stands for the empty text constant against a field that is not text: = '' then selects the
// null values, <> '' the others, and the other operators nothing.
struct TFilterComparison {
    int L = -1, R = -1;
    TFieldType LType = ftUnknown, RType = ftUnknown;
    TFilterOp Op = TFilterOp::Eq;
    TFilterMode Mode = TFilterMode::Text;
    TFieldValue Const;
    bool Blank = false;
};

bool ComparisonHolds(const TFilterComparison &c, const TFieldValue *record);
