// Indexes that answer the commonest filter, one field compared with one constant (CUSTNO=1221,
// QTY<=10, "Ship VIA"='UPS'), at the cost of the records it selects rather than of the table.
//
// An index holds one field's records sorted by the value that the filter's comparisons see of
// the field (FilterCompare.h), records with equal values in record order. A comparison is then
// a binary search for its bounds; equal values come out in record order as they stand, and the
// records of a range are put back in record order, so an index selects exactly the records the
// evaluation selects, in the same order. The evaluation stays the answer for every other
// filter, and where an index cannot order the values: a number that is not a number (NaN)
// compares equal to everything.
//
// A dataset keeps its indexes while its records stay the same. An index is built the second
// time a filter compares its field with a constant: a filter applied once costs no more than
// its evaluation, and a filter changed over and over (a detail filter, once per master record)
// pays for the sorting once.
#pragma once

#include "FilterCompare.h"
#include "RecordSet.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

class TFilter;

class TFieldIndex {
public:
    TFieldIndex(const TRecordSet &records, int field);
    // The records that `c`, a comparison of this index's field with a constant, selects, in
    // record order. False, with `selected` untouched, for a comparison the index cannot answer.
    bool Select(const TFilterComparison &c, std::vector<int> &selected) const;

private:
    template <typename K> using TKeyed = std::vector<std::pair<K, int>>; // value, record

    int FField;
    TFilterMode FMode;
    int FRecordCount;
    std::vector<int> FNulls; // records whose value is null, in record order
    bool FUnordered = false; // a value NaN
    std::variant<TKeyed<QString>, TKeyed<double>, TKeyed<qint64>> FKeyed;

    template <typename K> bool ConstKey(const TFilterComparison &c, K &key) const;
    template <typename K> void SelectRange(const TKeyed<K> &keyed, const K &key, TFilterOp op,
                                           std::vector<int> &selected) const;
};

// The indexes of one dataset's records.
class TFieldIndexes {
public:
    // Forgets every index: the records have changed.
    void Clear();
    // The records of `records` that `filter` selects, in record order, through an index of the
    // field it compares; false, with `selected` untouched, when `filter` is not one field
    // compared with a constant, or the index cannot answer it (or is not built yet).
    bool Select(const TRecordSet &records, const TFilter &filter, std::vector<int> &selected);

private:
    std::vector<std::unique_ptr<TFieldIndex>> FIndexes; // by field
    std::vector<bool> FCompared;                        // by field: compared once before
};
