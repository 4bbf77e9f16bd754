// What a table scan learns about one table of a blank: whether it exists, its template row and
// the template cells with the field each one shows. One set per process, written by a table scan
// or by a read of the scan cache, read by the columnar and master-detail runs.
#pragma once

#include <vector>

// One template cell: the table it was scanned for, the 0-based field of its column placeholder
// (-1 when it holds none) and the width its values are padded to (0 without a placeholder).
struct TTableHeaderItem {
    TTableHeaderItem(int tableNum, int fieldIndex, int len) : TableNum(tableNum), FieldIndex(fieldIndex), Len(len) {}
    int TableNum;
    int FieldIndex;
    int Len;
    bool operator==(const TTableHeaderItem &) const = default;
};

// The template cells of one table in template order.
using TTableHeaderList = std::vector<TTableHeaderItem>;

extern bool TableExists;
extern int TemplateCellCount;
extern int TableColCount;
extern int TableRowCount;
// Template row (template column of an inverted table), from 1; -1 without a column placeholder.
extern int TemplateLine;
// Some template cell has a field; only then is the table filled.
extern bool HasPlaceholders;
extern TTableHeaderList TableHeaderList;
