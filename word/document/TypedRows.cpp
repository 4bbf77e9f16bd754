/*
 * Records typed pieces compactly. Type finds or adds the piece's format in the shared format list,
 * then notes where its text lands in the single string. CellIsEmpty scans one row's pieces for the
 * column.
 */
#include "TypedRows.h"

void TTypedRows::Type(int column, const QString &text, const TCharFormat &format)
{
    // A fill types a handful of formats, mostly the one it typed last.
    if (FLastFormat < 0 || FFormats[FLastFormat] != format) {
        // The cached index does not match, so search the list; a format not found is appended, and
        // its index becomes the new cache.
        FLastFormat = -1;
        for (int i = 0; i < int(FFormats.size()) && FLastFormat < 0; ++i)
            if (FFormats[i] == format)
                FLastFormat = i;
        if (FLastFormat < 0) {
            FLastFormat = int(FFormats.size());
            FFormats.push_back(format);
        }
    }
    // Start is the string's length before the append, so the piece covers exactly the characters
    // added next.
    FPieces.push_back({column, FLastFormat, FText.size(), text.size()});
    FText += text;
}

bool TTypedRows::CellIsEmpty(int row, int column) const
{
    bool empty = true;
    ForEachPiece(row, [&](int c, QStringView, const TCharFormat &) { empty = empty && c != column; });
    return empty;
}
