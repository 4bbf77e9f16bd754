/*
 * Edits tables for the selection and for table objects. Each edit works on a block of cells: rows
 * first..last by columns first..last of one table. A block comes from kept rows (KeptTableRows.h)
 * where they answer, else from the cells of the selection's start and end (TableMoves.h). Deleting
 * rows or columns removes the whole table when every line goes, then leaves the insertion point in
 * the model. Border numbers map to and from the model's styles and widths, and every border read
 * or change walks the block's cells through ForEachEdge, one cell format at a time.
 */
#include "TableEdits.h"

#include "FontFields.h"
#include "KeptTableRows.h"
#include "ModelOptions.h"
#include "SelectionState.h"
#include "TableMoves.h"
#include "AppOptions.h"
#include "WordApp.h"

#include <QTextTable>
#include <algorithm>

namespace {

// Throws a bad-argument error naming what was given, for a number that no table below maps.
[[noreturn]] void RefuseNumber(const char *what, qint64 number)
{
    throw EOleError(QString("%1 %2 is not one of Word's").arg(what).arg(number), TOleErrorKind::BadArgument);
}

// One row of the width table: Word's width number and the same width in twips. Twips are used here
// as the twentieths of a point, so number 8 (one point) gives 20.
struct TWidthNumber {
    qint64 Number;
    int Twips;
};

// WdLineWidth: eighths of a point.
constexpr TWidthNumber Widths[] = {{2, 5}, {4, 10}, {6, 15}, {8, 20}, {12, 30}, {18, 45}, {24, 60}, {36, 90}, {48, 120}};

// The place where a removed table stood: behind the paragraph in front of it, or the start of
// the document (or cell) when the table opened it.
int PlaceOfTable(const TWordDocument &model, QTextTable *table)
{
    // Read before DeleteTable, because the range is asked of the table itself and cannot be asked
    // once the table is gone.
    const int before = model.TableRange(table).Start - 1;
    return model.KindAt(before) == TCharKind::TableStart ? before : before + 1;
}

} // namespace

TCellBlock KeptOrSelectedCells(THostDocument &document, const QString &command)
{
    // Kept rows answer first. Only without them is the block worked out from the selection, which
    // throws outside a table.
    if (const std::optional<TCellBlock> kept = KeptSelectedCells(document))
        return *kept;
    return SelectedCells(document, command);
}

TCellBlock SelectedCells(THostDocument &document, const QString &command)
{
    const TCellRef start = RequireCellOfStart(document, command);
    TCellRef end = CellOfSelectionEnd(document);
    // Example: a selection that starts in cell (1,1) and ends past a 3x4 table's end is cut to
    // that table's cell (2,3), giving rows 1..2 and columns 1..3.
    if (end.Table != start.Table) {
        // The selection runs out of the table: it takes the table's last cell in.
        const TWordDocument &model = document.Model();
        end = {start.Table, model.RowCount(start.Table) - 1, model.ColumnCount(start.Table) - 1};
    }
    // Start and end are ordered per axis. A selection from (0,2) to (1,0) becomes rows 0..1 and
    // columns 0..2.
    return {start.Table, std::min(start.Row, end.Row), std::max(start.Row, end.Row),
            std::min(start.Column, end.Column), std::max(start.Column, end.Column)};
}

TCellBlock WholeTable(const TWordDocument &model, QTextTable *table)
{
    return {table, 0, model.RowCount(table) - 1, 0, model.ColumnCount(table) - 1};
}

namespace {

// Deletes rows (or columns) first..last; see the header.
void DeleteTableLines(THostDocument &document, QTextTable *table, int first, int last, bool columns)
{
    TWordDocument &model = document.Model();
    const int count = columns ? model.ColumnCount(table) : model.RowCount(table);
    // A range that covers or overshoots both ends counts as every line. For example, 0..2 of 3
    // rows removes the table instead of leaving a table with no rows.
    if (first <= 0 && last >= count - 1) {
        const int place = PlaceOfTable(model, table);
        model.DeleteTable(table);
        SelectInsertionPoint(document, place);
        return;
    }
    if (columns)
        model.DeleteColumns(table, first, last - first + 1);
    else
        model.DeleteRows(table, first, last - first + 1);
    // The line now at `first`, or the new last one when the deleted lines ended the table.
    // Example: deleting rows 2..2 of 3 leaves 2 rows, so next = min(2, 1) = 1.
    const int next = std::min(first, (columns ? model.ColumnCount(table) : model.RowCount(table)) - 1);
    SelectInsertionPoint(document, model.CellRange(table, columns ? 0 : next, columns ? next : 0).Start);
}

} // namespace

void DeleteTableRows(THostDocument &document, QTextTable *table, int first, int last)
{
    DeleteTableLines(document, table, first, last, false);
}

void DeleteTableColumns(THostDocument &document, QTextTable *table, int first, int last)
{
    DeleteTableLines(document, table, first, last, true);
}

void InsertColumnAtSelection(THostDocument &document, const QString &command)
{
    TWordDocument &model = document.Model();
    // The header ties this to GoToStartOfColumn's end-of-row column. There the new column goes at
    // the right, not left of a cell.
    if (QTextTable *table = RowEndColumnTable(document)) {
        AppendTableColumn(document, table);
        return;
    }
    const TCellRef cell = RequireCellOfStart(document, command);
    model.InsertColumns(cell.Table, cell.Column, 1);
    SelectInsertionPoint(document, model.CellRange(cell.Table, 0, cell.Column).Start);
}

void AppendTableColumn(THostDocument &document, QTextTable *table)
{
    TWordDocument &model = document.Model();
    // The column goes in at the right, and the insertion point goes to its top cell, whose index
    // is the new count minus one.
    model.AppendColumns(table, 1);
    SelectInsertionPoint(document, model.CellRange(table, 0, model.ColumnCount(table) - 1).Start);
}

bool RowsKeepTogether(const TWordDocument &model, const TCellBlock &block)
{
    // Only the first row of the block is read, so a mixed block answers for its first row.
    return model.RowKeepsTogether(block.Table, block.FirstRow);
}

void SetRowsKeepTogether(TWordDocument &model, const TCellBlock &block, bool keep)
{
    model.SetRowsKeepTogether(block.Table, block.FirstRow, block.LastRow, keep);
}

void SetRowsKeepTogether(THostDocument &document, const TCellBlock &block, bool keep)
{
    // Kept rows take the change themselves when the block lies in them. Otherwise the block is
    // settled first, so that its table pointer is current before the model is changed.
    if (SetKeptRowsKeepTogether(document, block, keep))
        return;
    const TCellBlock settled = SettleBlock(document, block);
    SetRowsKeepTogether(document.Model(), settled, keep);
}

TBorderStyle BorderStyleOfNumber(qint64 number)
{
    switch (number) {
    case 0: return TBorderStyle::None;
    // Numbers 3 to 6 all become Dashed, and Dashed goes back out as 3, so 5 read back gives 3.
    case -1: // True
    case 1: return TBorderStyle::Single;
    case 2: return TBorderStyle::Dotted;
    case 3:
    case 4:
    case 5:
    case 6: return TBorderStyle::Dashed;
    case 7: return TBorderStyle::Double;
    default: break;
    }
    RefuseNumber("The border line style", number);
}

qint64 NumberOfBorderStyle(TBorderStyle style)
{
    switch (style) {
    case TBorderStyle::None: return 0;
    case TBorderStyle::Single: return 1;
    case TBorderStyle::Dotted: return 2;
    case TBorderStyle::Dashed: return 3;
    case TBorderStyle::Double: return 7;
    }
    // Reached only for a value outside the five enumerators, which then answers 0.
    return 0;
}

int BorderWidthOfNumber(qint64 number)
{
    // Only exact numbers are accepted: 8 gives 20 twips, while 10 is not in the table and throws.
    for (const TWidthNumber &w : Widths)
        if (w.Number == number)
            return w.Twips;
    RefuseNumber("The border line width", number);
}

qint64 NumberOfBorderWidth(int twips)
{
    // Rounds up to the first width at least as wide. For example, 25 twips gives 12 (30 twips), 0
    // gives 2, and anything over 120 twips gives 48.
    for (const TWidthNumber &w : Widths)
        if (w.Twips >= twips)
            return w.Number;
    return Widths[std::size(Widths) - 1].Number;
}

TBorder DefaultBorder(TWordApp &app)
{
    TAppOptions &options = ModelOptions(app);
    TBorder border;
    border.Style = BorderStyleOfNumber(options.Value("DefaultBorderLineStyle").ToInteger());
    // With no line style the width option is never read, so an unknown width number there does not
    // throw.
    border.Width = border.Style == TBorderStyle::None
        ? 0
        : BorderWidthOfNumber(options.Value("DefaultBorderLineWidth").ToInteger());
    border.Color = ColorOfIndex(int(options.Value("DefaultBorderColorIndex").ToInteger()));
    return border;
}

namespace {

// Calls `visit(row, column, side)` for every cell border on the block's edges.
template <class TVisit>
void ForEachEdge(const TCellBlock &b, int edges, TVisit visit)
{
    // Top and bottom are visited across the columns, then left and right down the rows. A corner
    // cell is therefore visited once for each outside edge it lies on.
    for (int c = b.FirstColumn; c <= b.LastColumn; ++c) {
        if (edges & EdgeTop)
            visit(b.FirstRow, c, TBorderSide::Top);
        if (edges & EdgeBottom)
            visit(b.LastRow, c, TBorderSide::Bottom);
    }
    for (int r = b.FirstRow; r <= b.LastRow; ++r) {
        if (edges & EdgeLeft)
            visit(r, b.FirstColumn, TBorderSide::Left);
        if (edges & EdgeRight)
            visit(r, b.LastColumn, TBorderSide::Right);
    }
    for (int r = b.FirstRow; r <= b.LastRow; ++r)
        for (int c = b.FirstColumn; c <= b.LastColumn; ++c) {
            // An inside edge is shared by two cells, so both sides are visited and the neighbours
            // keep matching borders. A 2x2 block with EdgesInside makes eight visits. A block of
            // one column visits no vertical inside edge.
            if ((edges & EdgeInsideVertical) && c < b.LastColumn) {
                visit(r, c, TBorderSide::Right);
                visit(r, c + 1, TBorderSide::Left);
            }
            if ((edges & EdgeInsideHorizontal) && r < b.LastRow) {
                visit(r, c, TBorderSide::Bottom);
                visit(r + 1, c, TBorderSide::Top);
            }
        }
}

} // namespace

void ChangeBlockBorders(TWordDocument &model, const TCellBlock &block, int edges,
                        const std::function<void(TBorder &)> &change)
{
    // Each visit reads the whole cell format, changes one side and writes the format back. A cell
    // visited twice gets both sides, one after the other.
    ForEachEdge(block, edges, [&](int row, int column, TBorderSide side) {
        TCellFormat format = model.CellFormat(block.Table, row, column);
        change(format.Border(side));
        model.SetCellFormat(block.Table, row, column, format);
    });
}

TBorder BlockBorder(const TWordDocument &model, const TCellBlock &block, int edges)
{
    // Keeps only the first border visited: with EdgesOutside that is the top of the first cell. If
    // the edges select nothing, as with inside verticals in one column, a default TBorder is
    // answered.
    std::optional<TBorder> first;
    ForEachEdge(block, edges, [&](int row, int column, TBorderSide side) {
        if (!first)
            first = model.CellFormat(block.Table, row, column).Border(side);
    });
    return first.value_or(TBorder());
}

bool BlockHasBorders(const TWordDocument &model, const TCellBlock &block, int edges)
{
    // Starts true, so a set of edges that selects no border answers true.
    bool all = true;
    ForEachEdge(block, edges, [&](int row, int column, TBorderSide side) {
        if (model.CellFormat(block.Table, row, column).Border(side).Style == TBorderStyle::None)
            all = false;
    });
    return all;
}

QTextTable *ConvertSelectionToTable(THostDocument &document, int columns, int rows, int columnWidth)
{
    TWordDocument &model = document.Model();
    const int position = CurrentSelection(document).Start;
    // Only the selection's start is checked against tables.
    if (model.TableAt(position))
        throw EWordDocumentError("Text in a table cannot be turned into a table");
    if (columns <= 0) {
        const TRange paragraph = model.ParagraphRange(position);
        // Example: a paragraph "a\tb\tc" has two tabs, giving 3 columns.
        columns = int(model.Text(paragraph.Start, paragraph.End).count('\t')) + 1;
    }
    QTextTable *table = model.ConvertToTable(position, columns, rows, columnWidth);
    SelectWholeTable(document, table);
    return table;
}
