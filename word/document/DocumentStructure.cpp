/*
 * Helpers that read and set how Word's structure sits in a QTextDocument: where a block ends,
 * whether it opens its container, which table follows a block or holds a position, and whether an
 * empty block is a table's hidden lead. Tables get one common format, with their edge and gap kept
 * in twips as properties beside the point values Qt lays out with. Cell widths, borders and the
 * keep-together flag travel on each cell's format. Column widths and cell ranges are derived from
 * the cells, and a cell's end is found by scanning the table's slots rather than its list of
 * cells.
 */
#include "DocumentStructure.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextLength>
#include <QVector>

QChar BlockEndChar(const QTextBlock &block)
{
    // A table or cell boundary ends the block with FrameStart, a table's end with FrameEnd, and a
    // paragraph end with U+2029.
    return block.document()->characterAt(BlockEndPosition(block));
}

int BlockEndPosition(const QTextBlock &block)
{
    // A block's length counts its end character, so a block at 10 holding "ab" has length 3 and
    // ends at 12.
    return block.position() + block.length() - 1;
}

bool IsFirstInContainer(const QTextBlock &block)
{
    const int pos = block.position();
    // A FrameStart just before the block means it is the first block of a cell, or of the first
    // cell of a table.
    return pos == 0 || block.document()->characterAt(pos - 1) == QChar(TextChars::FrameStart);
}

QTextTable *TableAfter(const QTextBlock &block)
{
    // This cheap check rules out most blocks before any frame lookup.
    if (BlockEndChar(block) != QChar(TextChars::FrameStart))
        return nullptr;
    const int end = BlockEndPosition(block);
    QTextTable *table = TableAtPosition(*block.document(), end + 1);
    // Cells begin with the same FrameStart character. When that character opens a cell, the table
    // found is the enclosing one, whose first position lies earlier, so the result is nullptr.
    return (table && table->firstPosition() == end + 1) ? table : nullptr;
}

QTextTable *TableAtPosition(const QTextDocument &document, int position)
{
    // The walk goes outward from the innermost frame and skips frames that are not tables, such as
    // the root frame, so the first table it meets is the innermost one.
    for (QTextFrame *frame = document.frameAt(position); frame; frame = frame->parentFrame())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

bool IsHiddenTableLead(const QTextBlock &block)
{
    // A length of 1 means the block holds only its end character. The cheap tests run before
    // TableAfter's frame lookup.
    return block.length() == 1 && block.blockFormat().boolProperty(WordProperty::TableLead)
        && IsFirstInContainer(block) && TableAfter(block);
}

void MarkTableLead(QTextCursor &cursor)
{
    QTextBlockFormat f = cursor.blockFormat();
    f.setProperty(WordProperty::TableLead, true);
    cursor.setBlockFormat(f);
}

QTextTableFormat NewTableFormat(int columns, int left, int gap)
{
    QTextTableFormat f;
    f.setColumns(columns);
    f.setBorder(0);
    f.setCellSpacing(0);
    // Qt takes points and twips are twentieths of a point, so a gap of 108 twips becomes 5.4.
    f.setCellPadding(gap / 20.0);
    f.setBorderCollapse(true);
    f.setAlignment(Qt::AlignLeft);
    // The twips values are kept unrounded, so they can be read back exactly.
    f.setProperty(WordProperty::TableLeft, left);
    f.setProperty(WordProperty::TableGap, gap);
    return f;
}

void SyncColumnWidths(QTextTable *table)
{
    const int columns = table->columns();
    // A table with no columns or no rows has no first row to measure.
    if (columns == 0 || table->rows() == 0)
        return;
    QVector<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        const int width = CellProperties(cell).Width;
        // A merged cell's width is shared evenly among the columns it covers, so a 4000-twip cell
        // spanning two columns gives each 2000. A cell with no width gives DefaultTextWidth split
        // evenly over all columns.
        const int share = width > 0 ? width / cell.columnSpan() : DefaultTextWidth / columns;
        widths.append(QTextLength(QTextLength::FixedLength, share / 20.0));
    }
    QTextTableFormat f = table->format();
    f.setColumnWidthConstraints(widths);
    table->setFormat(f);
}

QTextTableCellFormat CellFormatWith(const QTextTableCell &cell, const TCellFormat &format, bool keepTogether)
{
    // The cell's existing format is the starting point, so the character properties Qt keeps on it
    // survive.
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    format.ToQt(f);
    f.setProperty(WordProperty::RowKeepTogether, keepTogether);
    return f;
}

void SetCellProperties(QTextTableCell cell, const TCellFormat &format, bool keepTogether)
{
    cell.setFormat(CellFormatWith(cell, format, keepTogether));
}

TCellFormat CellProperties(const QTextTableCell &cell)
{
    return TCellFormat::FromQt(cell.format().toTableCellFormat());
}

bool CellKeepsTogether(const QTextTableCell &cell)
{
    return cell.format().boolProperty(WordProperty::RowKeepTogether);
}

bool StartsAt(const QTextTable *table, const QTextTableCell &cell, int row, int column)
{
    // The cell found here is only the continuation of a merged cell when that same cell also fills
    // the slot to its left or the slot above.
    return !(column > 0 && table->cellAt(row, column - 1) == cell) && !(row > 0 && table->cellAt(row - 1, column) == cell);
}

TCellPositions CellPositions(const QTextTable *table, int row, int column, const QTextTableCell &cell)
{
    const int first = cell.firstPosition();
    // For a slot a merged cell only continues into, Qt's own lastPosition is used.
    if (!StartsAt(table, cell, row, column))
        return {first, cell.lastPosition()};
    const int columns = table->columns();
    const int slotCount = table->rows() * columns;
    // In a 2x2 table whose first cell spans both columns, slot 1 holds that same cell (not further
    // on) and is passed over. Slot 2 starts later, so the cell ends one position before it.
    for (int slot = row * columns + column + 1; slot < slotCount; ++slot) {
        const int next = table->cellAt(slot / columns, slot % columns).firstPosition();
        if (next > first)
            return {first, next - 1};
    }
    // When no later cell exists, the cell runs to the table's last position.
    return {first, table->lastPosition()};
}

int CellLastPosition(const QTextTable *table, int row, int column, const QTextTableCell &cell)
{
    return CellPositions(table, row, column, cell).Last;
}
