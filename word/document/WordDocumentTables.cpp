// Tables: cells by position, row and column edits, cell formats, converting text to a table.
//
// Appended rows come from a stock of spare rows at the table's end, grown in blocks: Qt's
// table edits cost time in proportion to the table, so one physical edit per appended row
// would make a long fill quadratic. Spare rows are formatted only when they come into use, and
// are dropped (one edit) before anything looks past the table's last visible row.
#include "WordDocument.h"

#include "DocumentStructure.h"
#include "QuietEdit.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Word's gap between cell text and cell edge for new tables, and the matching row edge.
constexpr int NewTableGap = 108;
constexpr int NewTableLeft = -108;

// A cell's look (its format, and its first paragraph's format), given to other cells. A cell
// that has it already is left alone; the formats are read once, when a cell lacks them.
class TCellLook {
public:
    TCellLook(const QTextDocument &document, const QTextTableCell &cell)
        : FDocument(document), FCell(cell), FFormatIndex(cell.tableCellFormatIndex()), FBlock(FirstBlock(cell)),
          FParagraphIndex(FBlock.blockFormatIndex())
    {
    }
    void GiveTo(QTextTableCell cell) const
    {
        if (cell.tableCellFormatIndex() != FFormatIndex) {
            if (!FFormat)
                FFormat = FCell.format();
            cell.setFormat(*FFormat);
        }
        const QTextBlock block = FirstBlock(cell);
        if (block.blockFormatIndex() != FParagraphIndex) {
            if (!FParagraph)
                FParagraph = FBlock.blockFormat();
            QTextCursor(block).setBlockFormat(*FParagraph);
        }
    }

private:
    const QTextDocument &FDocument;
    QTextTableCell FCell;
    int FFormatIndex;
    QTextBlock FBlock;
    int FParagraphIndex;
    mutable std::optional<QTextCharFormat> FFormat;
    mutable std::optional<QTextBlockFormat> FParagraph;

    QTextBlock FirstBlock(const QTextTableCell &cell) const
    {
        return FDocument.findBlock(cell.firstPosition());
    }
};

// True when the cell that starts at row, column (not the rest of a merged cell) holds the Qt
// position: what QTextTable::cellAt(position) tells with a search of the table's cells.
bool CellHolds(const QTextTable *table, int row, int column, int position)
{
    if (row < 0 || column < 0 || row >= table->rows() || column >= table->columns())
        return false;
    const QTextTableCell cell = table->cellAt(row, column);
    if (!StartsAt(table, cell, row, column))
        return false;
    const TCellPositions at = CellPositions(table, row, column, cell);
    return at.First <= position && position <= at.Last;
}

bool IsEmptyCell(const QTextTableCell &cell)
{
    return cell.firstPosition() == cell.lastPosition();
}

// True when a cell of the rows above `row` reaches into it.
bool ReachesInto(const QTextTable *table, int row)
{
    if (row == 0)
        return false;
    for (int c = 0; c < table->columns(); ++c)
        if (table->cellAt(row, c) == table->cellAt(row - 1, c))
            return true;
    return false;
}

} // namespace

int TWordDocument::SpareRows(const QTextTable *table) const
{
    for (const TSpareTable &spare : FSpareTables)
        if (spare.Table == table)
            return spare.Rows;
    return 0;
}

void TWordDocument::SetSpareRows(QTextTable *table, int count)
{
    ++FSpareChanges;
    for (TSpareTable &spare : FSpareTables)
        if (spare.Table == table) {
            spare.Rows = count;
            spare.Length = -1;
            return;
        }
    if (count > 0) {
        TSpareTable &spare = FSpareTables.emplace_back();
        spare.Table = table;
        spare.Rows = count;
    }
}

void TWordDocument::ForgetSpareSpan(QTextTable *table)
{
    for (TSpareTable &spare : FSpareTables)
        if (spare.Table == table)
            spare.Length = -1;
}

TRange TWordDocument::SpareSpan(const QTextTable *table) const
{
    // From behind the end-of-cell mark of the last visible row's last cell (the first spare
    // cell's first position) to behind the table's end. It is asked for at nearly every look at
    // the document, and each answer costs walks of Qt's tree of text pieces: a cursor standing
    // at its start is moved by Qt through every edit in front of it. Nothing is edited inside
    // or behind the spare rows while they are there (whatever would drops them first), and the
    // edits of the table that make or take spare rows, or add cells to them, forget the span.
    // Kept only where the first spare cell starts in its row (no cell reaching in from above,
    // whose edits would stand at the cursor's place).
    for (TSpareTable &spare : FSpareTables) {
        if (spare.Table != table || spare.Rows <= 0)
            continue;
        if (spare.Length >= 0)
            return {spare.Start.position(), spare.Start.position() + spare.Length};
        const int first = table->rows() - spare.Rows;
        const QTextTableCell cell = table->cellAt(first, 0);
        const TRange span{cell.firstPosition(), table->lastPosition() + 1};
        if (!StartsAt(table, cell, first, 0))
            return span;
        if (spare.Start.isNull())
            spare.Start = cell.firstCursorPosition();
        else
            spare.Start.setPosition(span.Start);
        spare.Length = span.End - span.Start;
        return span;
    }
    return {};
}

void TWordDocument::RemoveSpareRows(QTextTable *table, int spare) const
{
    // Qt removes a table's cells one at a time, and looks each one up in the whole table's list
    // of cells (twice): removing the spare rows of a long table so would cost their number of
    // cells times the table's. Qt merges cells without those look-ups, and the spare cells are
    // empty, so merging them moves no text: merged into one cell of one row, they go with one
    // removal. Where the merge cannot be made (a cell above reaches into the spare rows) they are
    // removed row by row. All in one edit block: Qt rebuilds its list of the document's frames
    // at the end of each block that removed cells, in proportion to the whole document.
    const TQuietEdit edit(FDoc.get());
    const int rows = table->rows();
    const int first = rows - spare;
    const int columns = table->columns();
    // Qt takes each row's merged cells out of its list of the table's cells, moving all behind
    // them: merging many rows at once costs their number squared. Merged first in blocks from
    // the end, each block one cell, the rows of a block move only what is behind them in it and
    // the blocks below, which are one cell each. Only where the whole merge can be made (no
    // cell above reaches in): a block that stays merged would spoil the removal row by row.
    const int block = std::max(16, int(std::sqrt(double(spare))));
    if (spare > 2 * block && !ReachesInto(table, first)) {
        for (int top = rows - block; top > first + block; top -= block)
            table->mergeCells(top, 0, block, columns);
    }
    table->mergeCells(first, 0, spare, columns);
    const QTextTableCell merged = table->cellAt(first, 0);
    if (merged.row() == first && merged.column() == 0 && merged.rowSpan() == spare
        && merged.columnSpan() == columns) {
        // The merged cell's spans are in its mark's format, which is its first paragraph's
        // character format to Qt.
        QTextCharFormat oneRow = merged.format();
        oneRow.setTableCellRowSpan(1);
        oneRow.setTableCellColumnSpan(columns);
        QTextCursor(FDoc->findBlock(merged.firstPosition())).setBlockCharFormat(oneRow);
        table->removeRows(first, 1);
        return;
    }
    table->removeRows(first, spare);
}

void TWordDocument::CheckTable(QTextTable *table) const
{
    // what is done to a table may move the frames behind it, and may look at the ones inside it
    ListFrames();
    if (!table || table->document() != FDoc.get())
        throw EWordDocumentError("The table is not in this document");
}

void TWordDocument::CheckCell(QTextTable *table, int row, int column) const
{
    CheckTable(table);
    if (row < 0 || row >= RowCount(table) || column < 0 || column >= table->columns())
        throw EWordDocumentError(QString("The table has no cell in row %1, column %2")
                                     .arg(row + 1)
                                     .arg(column + 1));
}

QList<QTextTable *> TWordDocument::Tables() const
{
    ListFrames();
    QList<QTextTable *> tables;
    for (QTextFrame *frame : FDoc->rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.append(table);
    return tables;
}

QTextTable *TWordDocument::TableAt(int position) const
{
    Expose(position);
    return TableAtPosition(*FDoc, std::clamp(position, 0, FDoc->characterCount() - 1));
}

TCellPosition TWordDocument::CellAt(int position) const
{
    // as TableAt, keeping the position it looked at
    Expose(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    QTextTable *table = TableAtPosition(*FDoc, position);
    if (!table)
        return {};
    if (FLastCell.Table == table) {
        // the cell found last, the next one and the one before
        const int row = FLastCell.Row, column = FLastCell.Column, last = table->columns() - 1;
        const std::pair<int, int> guesses[] = {{row, column},
                                               column < last ? std::pair(row, column + 1) : std::pair(row + 1, 0),
                                               column > 0 ? std::pair(row, column - 1) : std::pair(row - 1, last)};
        for (const auto &[r, c] : guesses)
            if (CellHolds(table, r, c, position))
                return FLastCell = {table, r, c};
    }
    const QTextTableCell cell = table->cellAt(position);
    return FLastCell = {table, cell.row(), cell.column()};
}

int TWordDocument::RowCount(QTextTable *table) const
{
    CheckTable(table);
    return table->rows() - SpareRows(table);
}

int TWordDocument::ColumnCount(QTextTable *table) const
{
    CheckTable(table);
    return table->columns();
}

TRange TWordDocument::CellRange(QTextTable *table, int row, int column) const
{
    CheckCell(table, row, column);
    Expose(table->firstPosition());
    FLastCell = {table, row, column}; // mostly a cell's range is asked for to go into it
    const TCellPositions at = CellPositions(table, row, column, table->cellAt(row, column));
    return {at.First, at.Last};
}

TRange TWordDocument::RowRange(QTextTable *table, int row) const
{
    CheckCell(table, row, 0);
    Expose(table->firstPosition());
    const int last = table->columns() - 1;
    return {table->cellAt(row, 0).firstPosition(),
            CellLastPosition(table, row, last, table->cellAt(row, last)) + 1};
}

TRange TWordDocument::TableRange(QTextTable *table) const
{
    CheckTable(table);
    Expose(table->firstPosition());
    const int row = RowCount(table) - 1, last = table->columns() - 1;
    return {table->firstPosition(), CellLastPosition(table, row, last, table->cellAt(row, last)) + 1};
}

TCellFormat TWordDocument::CellFormat(QTextTable *table, int row, int column) const
{
    CheckCell(table, row, column);
    return CellProperties(table->cellAt(row, column));
}

void TWordDocument::SetCellFormat(QTextTable *table, int row, int column, const TCellFormat &format)
{
    CheckCell(table, row, column);
    const QTextTableCell cell = table->cellAt(row, column);
    SetCellProperties(cell, format, CellKeepsTogether(cell));
    if (row == 0)
        SyncColumnWidths(table);
}

bool TWordDocument::RowKeepsTogether(QTextTable *table, int row) const
{
    CheckCell(table, row, 0);
    return CellKeepsTogether(table->cellAt(row, 0));
}

void TWordDocument::SetRowsKeepTogether(QTextTable *table, int firstRow, int lastRow, bool keep)
{
    CheckCell(table, firstRow, 0);
    CheckCell(table, lastRow, 0);
    // Cell formats only, no table structure: one edit block for all of them. The cells of a long
    // table share a handful of formats: what each becomes is worked out once, and a cell whose
    // format stays as it is is left alone.
    //
    // Mostly the new format is the old one with only the flag set: Qt merges one property into a
    // cell's format for half what setting the whole format costs. The cell's format is its mark's,
    // which Qt gives as the character format of the cell's first paragraph.
    QTextCursor mark(FDoc.get());
    const TQuietEdit edit(mark);
    struct TChange {
        bool Needed = false;  // false: the cell keeps its format
        bool FlagOnly = false; // the flag merged into the format gives the new format
        QTextTableCellFormat Format;
    };
    QHash<int, TChange> changes; // by format index
    QTextCharFormat flag;
    flag.setProperty(WordProperty::RowKeepTogether, keep);
    const int columns = table->columns();
    for (int row = firstRow; row <= lastRow; ++row)
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(row, c);
            if (!StartsAt(table, cell, row, c))
                continue;
            const int index = cell.tableCellFormatIndex();
            auto it = changes.find(index);
            if (it == changes.end()) {
                const QTextCharFormat old = cell.format();
                TChange change;
                change.Format = CellFormatWith(cell, CellProperties(cell), keep);
                change.Needed = change.Format != old;
                QTextCharFormat merged = old;
                merged.merge(flag);
                change.FlagOnly = merged == change.Format;
                it = changes.insert(index, change);
            }
            if (!it->Needed)
                continue;
            if (it->FlagOnly) {
                mark.setPosition(cell.firstPosition());
                mark.mergeBlockCharFormat(flag);
            } else {
                cell.setFormat(it->Format);
            }
        }
}

void TWordDocument::FormatNewRows(QTextTable *table, int sourceRow, int firstRow, int count)
{
    const int columns = table->columns();
    std::vector<TCellLook> looks;
    looks.reserve(columns);
    for (int c = 0; c < columns; ++c)
        looks.emplace_back(*FDoc, table->cellAt(sourceRow, c));
    for (int r = firstRow; r < firstRow + count; ++r)
        for (int c = 0; c < columns; ++c)
            looks[c].GiveTo(table->cellAt(r, c));
}

void TWordDocument::FormatNewColumns(QTextTable *table, int sourceColumn, int firstColumn, int count)
{
    for (int r = 0; r < table->rows(); ++r) {
        const TCellLook look(*FDoc, table->cellAt(r, sourceColumn));
        for (int c = firstColumn; c < firstColumn + count; ++c)
            look.GiveTo(table->cellAt(r, c));
    }
    SyncColumnWidths(table);
}

void TWordDocument::AppendRows(QTextTable *table, int count)
{
    CheckTable(table);
    if (count <= 0)
        return;
    Expose(table->firstPosition());
    const int spare = SpareRows(table);
    const int visible = table->rows() - spare;
    int left = spare - count;
    if (left < 0) {
        // Growing costs time in proportion to the table (Qt rebuilds its grid of cells, once a
        // column when the last row is split, and its list of frames), while a spare row costs
        // only its making and, if it is never used, its share of one merge. Blocks that grow
        // with the table (a quarter of it) keep the growing's share of each row's cost the same
        // however long the table gets; a short table takes about 8 * sqrt(rows) at a time. A
        // quarter leaves up to a quarter of the rows unused at the end, and costs about as much
        // as they do then; an eighth costs twice as much growing (100,000 rows of four columns:
        // a tenth more instructions), a half more unused rows than growing saves.
        const int rows = table->rows();
        const int block = std::min(rows, std::max({1, int(8 * std::sqrt(double(rows))), rows / 4}));
        const int grow = std::max(-left, block);
        if (spare > 0 || !GrowLastRow(table, grow))
            table->appendRows(grow);
        left += grow;
    }
    // The spare rows' new start is placed inside the edit block that gives the new rows their
    // look: a cursor moved outside one has Qt work out its x position.
    const TQuietEdit edit(FDoc.get());
    FormatNewRows(table, visible - 1, visible, count);
    SetSpareRows(table, left);
    SpareSpan(table);
}

bool TWordDocument::GrowLastRow(QTextTable *table, int count)
{
    // Qt gives the cells it appends one format, the table end's; each would then be given the
    // look of its column one by one. A cell stretched over the new rows and split again gives
    // the new cells its own format and paragraph format instead: the last row's cells, each of
    // its own, stretched and split, make the new rows with that row's look at one edit a column.
    const int last = table->rows() - 1;
    const int columns = table->columns();
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(last, c);
        if (cell.row() != last || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1)
            return false;
    }
    // One edit block: Qt rebuilds its list of frames once, at its end. The splits inside it may
    // look at the table, whose list of cells Qt keeps up to date at every new cell.
    QTextCursor mark(FDoc.get());
    const TQuietEdit edit(mark);
    // A cell's spans are in its mark's format, the character format of its first paragraph; the
    // split takes them out again, which leaves the cell's format as it was.
    QTextCharFormat stretched;
    stretched.setTableCellRowSpan(1 + count);
    for (int c = 0; c < columns; ++c) {
        mark.setPosition(table->cellAt(last, c).firstPosition());
        mark.mergeBlockCharFormat(stretched);
    }
    for (int c = 0; c < columns; ++c)
        table->splitCell(last, c, 1, 1);
    return true;
}

void TWordDocument::InsertRows(QTextTable *table, int row, int count)
{
    CheckTable(table);
    if (row == RowCount(table)) {
        AppendRows(table, count);
        return;
    }
    CheckCell(table, row, 0);
    if (count <= 0)
        return;
    table->insertRows(row, count);
    const TQuietEdit edit(FDoc.get());
    FormatNewRows(table, row + count, row, count);
}

void TWordDocument::DeleteRows(QTextTable *table, int row, int count)
{
    CheckCell(table, row, 0);
    const int visible = RowCount(table);
    count = std::min(count, visible - row);
    if (count <= 0)
        return;
    if (count == visible) {
        DeleteTable(table);
        return;
    }
    if (row + count == visible) {
        // Empty rows at the end go back to the spare stock: no table edit at all.
        bool empty = true;
        for (int r = row; r < visible && empty; ++r)
            for (int c = 0; c < table->columns() && empty; ++c)
                empty = IsEmptyCell(table->cellAt(r, c));
        if (empty) {
            SetSpareRows(table, SpareRows(table) + count);
            return;
        }
    }
    const TRange rows{RowRange(table, row).Start, RowRange(table, row + count - 1).End};
    RemoveFieldsWithin(rows.Start, rows.End);
    table->removeRows(row, count);
}

void TWordDocument::AppendColumns(QTextTable *table, int count)
{
    CheckTable(table);
    if (count <= 0)
        return;
    const int columns = table->columns();
    table->appendColumns(count);
    ForgetSpareSpan(table);
    FormatNewColumns(table, columns - 1, columns, count);
}

void TWordDocument::InsertColumns(QTextTable *table, int column, int count)
{
    CheckTable(table);
    if (column == table->columns()) {
        AppendColumns(table, count);
        return;
    }
    CheckCell(table, 0, column);
    if (count <= 0)
        return;
    table->insertColumns(column, count);
    ForgetSpareSpan(table);
    FormatNewColumns(table, column + count, column, count);
}

void TWordDocument::DeleteColumns(QTextTable *table, int column, int count)
{
    CheckCell(table, 0, column);
    count = std::min(count, table->columns() - column);
    if (count <= 0)
        return;
    if (count == table->columns()) {
        DeleteTable(table);
        return;
    }
    Settle();
    for (int r = 0; r < table->rows(); ++r)
        for (int c = column; c < column + count; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            RemoveFieldsWithin(cell.firstPosition(), cell.lastPosition());
        }
    table->removeColumns(column, count);
    SyncColumnWidths(table);
}

void TWordDocument::DeleteTable(QTextTable *table)
{
    CheckTable(table);
    Expose(table->firstPosition());
    const int start = table->firstPosition() - 1; // the start character
    const int end = table->lastPosition() + 1;    // the block behind the table
    const QTextBlock before = FDoc->findBlock(start);
    const QTextBlock after = FDoc->findBlock(end);
    const bool hiddenLead = IsHiddenTableLead(before);
    const QTextBlockFormat beforeFormat = before.blockFormat();
    const TCharFormat beforeMark = TCharFormat::FromQt(before.charFormat());
    const QTextBlockFormat afterFormat = after.blockFormat();
    const TCharFormat afterMark = TCharFormat::FromQt(after.charFormat());
    RemoveFieldsWithin(start + 1, end - 1);
    RemoveRange(start, end);
    // The paragraphs before and behind the table ran together; part them again, unless the
    // one before was only the table's hidden lead.
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(start);
    if (!hiddenLead) {
        cursor.insertBlock();
        QTextCursor first(cursor.block().previous());
        first.setBlockFormat(beforeFormat);
        first.mergeBlockCharFormat(beforeMark.ToQt());
    }
    cursor.setBlockFormat(afterFormat);
    cursor.mergeBlockCharFormat(afterMark.ToQt());
}

QTextTable *TWordDocument::ConvertToTable(int position, int columns, int rows, int columnWidth)
{
    Settle();
    const QTextBlock block = FDoc->findBlock(std::clamp(position, 0, FDoc->characterCount() - 1));
    columns = std::max(1, columns);

    // The paragraph's text, cut into cells at its tabs, each piece with its format.
    struct TPiece {
        QString Text;
        QTextCharFormat Format;
    };
    std::vector<std::vector<TPiece>> cells(1);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QStringList parts = f.text().split('\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                cells.emplace_back();
            if (!parts[i].isEmpty())
                cells.back().push_back({parts[i], f.charFormat()});
        }
    }
    const int count = int(cells.size());
    rows = std::max({rows, (count + columns - 1) / columns, 1});
    const QTextBlockFormat paragraph = block.blockFormat();
    const QTextCharFormat mark = TCharFormat::FromQt(block.charFormat()).ToQt();

    // The table takes the paragraph's place: it starts where the paragraph before ends (or,
    // first in its container, behind a hidden lead), and the paragraph behind follows it.
    const int blockStart = block.position();
    const int textEnd = BlockEndPosition(block);
    RemoveFieldsWithin(blockStart, textEnd);
    const bool joinPrevious =
        blockStart > 0 && FDoc->characterAt(blockStart - 1) == QChar(TextChars::ParagraphEnd);
    const int at = joinPrevious ? blockStart - 1 : blockStart;
    RemoveRange(at, textEnd);
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(at);
    if (!joinPrevious && IsFirstInContainer(cursor.block()))
        MarkTableLead(cursor);
    QTextTable *table = cursor.insertTable(rows, columns, NewTableFormat(columns, NewTableLeft, NewTableGap));

    const QTextBlock rest = FDoc->findBlock(table->lastPosition() + 1);
    const QTextBlock next = rest.next();
    if (BlockEndChar(rest) == QChar(TextChars::ParagraphEnd) && next.isValid()) {
        const QTextBlockFormat nextFormat = next.blockFormat();
        const TCharFormat nextMark = TCharFormat::FromQt(next.charFormat());
        RemoveRange(rest.position(), rest.position() + 1);
        QTextCursor merged(FDoc->findBlock(table->lastPosition() + 1));
        merged.setBlockFormat(nextFormat);
        merged.mergeBlockCharFormat(nextMark.ToQt());
    }

    TCellFormat cellFormat;
    cellFormat.Width = columnWidth > 0 ? columnWidth : DefaultTextWidth / columns;
    for (int i = 0; i < rows * columns; ++i) {
        const QTextTableCell cell = table->cellAt(i / columns, i % columns);
        SetCellProperties(cell, cellFormat, false);
        QTextCursor c = cell.firstCursorPosition();
        c.setBlockFormat(paragraph);
        c.mergeBlockCharFormat(mark);
        if (i < count)
            for (const TPiece &p : cells[i])
                c.insertText(p.Text, p.Format);
    }
    SyncColumnWidths(table);
    return table;
}
