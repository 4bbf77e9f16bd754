// Rows appended to a table with their text: a fill that steps out of a table's last cell row
// after row and types into each new cell hands the rows over whole.
#include "WordDocument.h"

#include "DocumentStructure.h"

#include <QTextTable>
#include <QVariant>

namespace {

// Where a table keeps its identity: a property of its own, which goes with it.
constexpr const char *IdentityProperty = "mervoltTableIdentity";

} // namespace

int TWordDocument::TableIdentity(QTextTable *table)
{
    CheckTable(table);
    const QVariant identity = table->property(IdentityProperty);
    if (identity.isValid())
        return identity.toInt();
    table->setProperty(IdentityProperty, ++FTableIdentities);
    return FTableIdentities;
}

QTextTable *TWordDocument::TableOfIdentity(int identity) const
{
    for (QTextTable *table : Tables())
        if (table->property(IdentityProperty).toInt() == identity)
            return table;
    return nullptr;
}

bool TWordDocument::AppendsRowsCellByCell(QTextTable *table) const
{
    CheckTable(table);
    const int last = RowCount(table) - 1;
    const int columns = table->columns();
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(last, c);
        if (!StartsAt(table, cell, last, c) || cell.rowSpan() != 1 || cell.columnSpan() != 1)
            return false;
    }
    return true;
}

TCharFormat TWordDocument::AppendedCellInsertionFormat(QTextTable *table, int column) const
{
    // A new row's cell takes the format of the cell above it (FormatNewRows), which is its
    // mark's: the character format of its one empty paragraph, which typing there gets.
    CheckCell(table, RowCount(table) - 1, column);
    return FFormatCache->Reader.FromQt(table->cellAt(RowCount(table) - 1, column).format());
}

void TWordDocument::AppendTypedRows(QTextTable *table, const TTypedRows &rows)
{
    for (int r = 0; r < rows.Rows(); ++r) {
        AppendRows(table, 1);
        const int index = RowCount(table) - 1;
        int column = -1, position = 0;
        rows.ForEachPiece(r, [&](int c, QStringView text, const TCharFormat &format) {
            if (c != column) {
                column = c;
                position = CellRange(table, index, c).Start;
            }
            position = InsertText(position, text.toString(), format);
        });
    }
}
