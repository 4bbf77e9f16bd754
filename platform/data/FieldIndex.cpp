/*
 * Builds, for one field, a list of (key, record) pairs sorted by the key the filter comparisons
 * use, plus a list of its null records. It answers a single field-against-constant comparison by
 * binary search on that list. TFieldIndexes builds an index lazily, on the second request for a
 * field, and hands each comparison to it. TFieldIndex::Select checks that the comparison fits,
 * converts the constant to the same key type and selects a range, which is then put back in record
 * order.
 */
#include "FieldIndex.h"

#include "Filter.h"

#include <algorithm>
#include <cmath>

namespace {

// Every record of `records` whose value of `field` `key` can see, with that value, sorted by
// value; a stable sort keeps equal values in record order.
template <typename K, typename KeyFn>
std::vector<std::pair<K, int>> SortedKeys(const TRecordSet &records, int field, KeyFn key)
{
    std::vector<std::pair<K, int>> keyed;
    const int n = records.RecordCount();
    keyed.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        K k{};
        if (key(records.Record(r)[field], k))
            keyed.emplace_back(std::move(k), r);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return keyed;
}

// Puts records selected out of `recordCount` back in record order. Sorting costs a few
// comparisons a record; once the selection is a good part of the table, marking the records
// and reading the marks in order costs less.
void InRecordOrder(std::vector<int> &selected, int recordCount)
{
    // Example: 100 selected of 10,000 records gives 1,600 < 10,000, so they are sorted; 1,000
    // selected take the marking pass.
    if (selected.size() * 16 < size_t(recordCount)) {
        std::sort(selected.begin(), selected.end());
        return;
    }
    std::vector<char> marked(size_t(recordCount), 0);
    for (int r : selected)
        marked[size_t(r)] = 1;
    selected.clear();
    for (int r = 0; r < recordCount; ++r)
        if (marked[size_t(r)])
            selected.push_back(r);
}

} // namespace

TFieldIndex::TFieldIndex(const TRecordSet &records, int field)
    : FField(field), FMode(FilterModeOf(records.Fields[size_t(field)].Type)), FRecordCount(records.RecordCount())
{
    const TFieldType type = records.Fields[size_t(field)].Type;
    for (int r = 0; r < FRecordCount; ++r)
        if (records.Record(r)[field].IsNull())
            FNulls.push_back(r);
    switch (FMode) {
    case TFilterMode::Text:
        FKeyed = SortedKeys<QString>(records, field, [type](const TFieldValue &v, QString &k) {
            k = TextKey(v, type);
            return true;
        });
        break;
    case TFilterMode::Number:
        // The lambda notes any NaN key while building, which later makes Select refuse every
        // non-blank comparison.
        FKeyed = SortedKeys<double>(records, field, [this](const TFieldValue &v, double &k) {
            if (!NumberKey(v, k))
                return false;
            if (std::isnan(k))
                FUnordered = true;
            return true;
        });
        break;
    case TFilterMode::Boolean: FKeyed = SortedKeys<qint64>(records, field, BooleanKey); break;
    case TFilterMode::Ordinal: FKeyed = SortedKeys<qint64>(records, field, OrdinalKey); break;
    }
}

template <> bool TFieldIndex::ConstKey(const TFilterComparison &c, QString &key) const
{
    key = TextKey(c.Const, c.RType);
    return true;
}

template <> bool TFieldIndex::ConstKey(const TFilterComparison &c, double &key) const
{
    // A NaN constant cannot be placed in the order, so the comparison is left to evaluation.
    return NumberKey(c.Const, key) && !std::isnan(key);
}

template <> bool TFieldIndex::ConstKey(const TFilterComparison &c, qint64 &key) const
{
    // Boolean and Ordinal keys share the qint64 list; the index's mode picks the conversion.
    return FMode == TFilterMode::Boolean ? BooleanKey(c.Const, key) : OrdinalKey(c.Const, key);
}

template <typename K>
void TFieldIndex::SelectRange(const TKeyed<K> &keyed, const K &key, TFilterOp op, std::vector<int> &selected) const
{
    // lo is the first entry not below key and hi the first above it. For keys 1, 3, 3, 5 and key
    // 3, lo and hi are positions 1 and 3: Lt takes position 0, Le 0 to 2, Gt 3, Ge 1 to 3, and Ne
    // 0 and 3.
    const auto lo = std::lower_bound(keyed.begin(), keyed.end(), key,
                                     [](const auto &entry, const K &k) { return entry.first < k; });
    const auto hi = std::upper_bound(lo, keyed.end(), key,
                                     [](const K &k, const auto &entry) { return k < entry.first; });
    const auto take = [&selected](auto from, auto to) {
        for (auto i = from; i != to; ++i)
            selected.push_back(i->second);
    };
    selected.clear();
    switch (op) {
    case TFilterOp::Eq: take(lo, hi); return; // equal values are in record order already
    case TFilterOp::Ne:
        take(keyed.begin(), lo);
        take(hi, keyed.end());
        break;
    case TFilterOp::Lt: take(keyed.begin(), lo); break;
    case TFilterOp::Le: take(keyed.begin(), hi); break;
    case TFilterOp::Gt: take(hi, keyed.end()); break;
    case TFilterOp::Ge: take(lo, keyed.end()); break;
    }
    // Ranges other than Eq mix values, so their records are restored to record order.
    InRecordOrder(selected, FRecordCount);
}

bool TFieldIndex::Select(const TFilterComparison &c, std::vector<int> &selected) const
{
    // Only this field against a constant, in the index's own mode, is answered here.
    if (c.L != FField || c.R >= 0 || c.Mode != FMode)
        return false;
    // A blank constant stands for null: Eq gives the null records, and any ordering selects
    // nothing.
    if (c.Blank) {
        switch (c.Op) {
        case TFilterOp::Eq: selected = FNulls; return true;
        case TFilterOp::Ne: return false; // the records that are not null: about all of them
        default: selected.clear(); return true;
        }
    }
    if (FUnordered)
        return false;
    return std::visit(
        [&](const auto &keyed) {
            // The key type is the first type of the list's pairs, which picks the matching
            // ConstKey.
            typename std::decay_t<decltype(keyed)>::value_type::first_type key{};
            if (!ConstKey(c, key))
                return false;
            SelectRange(keyed, key, c.Op, selected);
            return true;
        },
        FKeyed);
}

void TFieldIndexes::Clear()
{
    FIndexes.clear();
    FCompared.clear();
}

bool TFieldIndexes::Select(const TRecordSet &records, const TFilter &filter, std::vector<int> &selected)
{
    const TFilterComparison *c = filter.FieldComparison();
    if (!c)
        return false;
    // Both vectors get one slot per field on first use.
    if (FIndexes.size() != records.Fields.size()) {
        FIndexes.resize(records.Fields.size());
        FCompared.resize(records.Fields.size());
    }
    const size_t field = size_t(c->L);
    // The first comparison of a field only marks it and returns false, so the caller evaluates;
    // the second builds the index.
    if (!FIndexes[field]) {
        if (!FCompared[field]) {
            FCompared[field] = true;
            return false;
        }
        FIndexes[field] = std::make_unique<TFieldIndex>(records, c->L);
    }
    return FIndexes[field]->Select(*c, selected);
}
