/*
 * Moves and reads the selection in tables, finding the cell of the selection's start or end in the
 * model and selecting cell contents, rows, tables or insertion points from it. Kept rows
 * (KeptTableRows.h) are asked first by StepToNextCell, SelectWholeTable, SelectTableOfSelection
 * and TablesOfSelection. Only when they do not answer is the model's table used. StepToNextCell
 * shares the appended-row note with SelectionState, and GoToStartOfColumn marks the end-of-row
 * column for later commands.
 */
#include "TableMoves.h"

#include "KeptTableRows.h"
#include "SelectionState.h"
#include "TextMoves.h"

#include <QTextTable>
#include <algorithm>

namespace {

TCellRef CellAtPosition(const TWordDocument &model, int position)
{
    const TCellPosition cell = model.CellAt(position);
    // A position outside tables gives a cell whose table is null, with row and column left at -1.
    if (!cell.Table)
        return {};
    return {cell.Table, cell.Row, cell.Column};
}

[[noreturn]] void NotInTable(const QString &command)
{
    throw EWordDocumentError(QString("%1 is not available: the selection is not in a table").arg(command));
}

TCellRef Require(TCellRef cell, const QString &command)
{
    if (!cell.IsValid())
        NotInTable(command);
    return cell;
}

int LastColumn(const TWordDocument &model, QTextTable *table)
{
    return model.ColumnCount(table) - 1;
}

} // namespace

TCellRef CellOfSelectionStart(THostDocument &document)
{
    return CellAtPosition(document.Model(), CurrentSelection(document).Start);
}

TCellRef CellOfSelectionEnd(THostDocument &document)
{
    const TRange selection = CurrentSelection(document);
    // A non-empty selection ends on its last selected character. Example: 10..20 takes the cell of
    // 19, so a whole selected row stays in that row. An insertion point uses its own position.
    return CellAtPosition(document.Model(), selection.End > selection.Start ? selection.End - 1 : selection.End);
}

TCellRef RequireCellOfStart(THostDocument &document, const QString &command)
{
    return Require(CellOfSelectionStart(document), command);
}

TCellRef RequireCellOfEnd(THostDocument &document, const QString &command)
{
    return Require(CellOfSelectionEnd(document), command);
}

void SelectCellContents(THostDocument &document, QTextTable *table, int row, int column)
{
    SelectCellRange(document, document.Model().CellRange(table, row, column));
}

bool StepToNextCell(TWordApp &app, THostDocument &document, bool mayAppend, const QString &command)
{
    // Kept rows answer the step themselves when the selection stands in them.
    if (const std::optional<bool> stepped = StepInKeptRows(document, mayAppend))
        return *stepped;
    TWordDocument &model = document.Model();
    const TCellRef cell = RequireCellOfEnd(document, command);
    const int rows = model.RowCount(cell.Table);
    int row = cell.Row;
    // Steps right, wrapping to column 0 of the next row. Example: in a 3x2 table, (0,1) goes to
    // (1,0), and (2,1) reaches row 3, past the end.
    int column = cell.Column + 1;
    if (column > LastColumn(model, cell.Table)) {
        column = 0;
        ++row;
    }
    if (row >= rows) {
        if (!mayAppend)
            return false;
        const TSelectionState &state = SelectionState(document);
        // The row appended by the last step is still noted for this table, and the selection is in
        // it. Its first cell is selected again instead of adding another row.
        if (state.AppendedTable == cell.Table && state.AppendedRow == cell.Row) {
            // Still in the row appended before, untouched: it stands for the new one.
            SelectCellContents(document, cell.Table, cell.Row, 0);
            return true;
        }
        // When KeepAppendedRow returns true, no row is appended here.
        if (KeepAppendedRow(app, document, cell.Table))
            return true;
        // Appends one row and notes it, so a later step or the macro's end can find it. The old
        // count is the new row's index: 3 rows give row 3.
        model.AppendRows(cell.Table, 1);
        NoteAppendedRow(app, document, cell.Table, rows);
        row = rows;
        column = 0;
    }
    SelectCellContents(document, cell.Table, row, column);
    return true;
}

bool StepToPreviousCell(THostDocument &document, const QString &command)
{
    const TWordDocument &model = document.Model();
    const TCellRef cell = RequireCellOfStart(document, command);
    int row = cell.Row;
    int column = cell.Column - 1;
    // From the first column it wraps to the last column of the row above. Only cell (0,0) refuses.
    if (column < 0) {
        if (row == 0)
            return false;
        --row;
        column = LastColumn(model, cell.Table);
    }
    SelectCellContents(document, cell.Table, row, column);
    return true;
}

void GoToStartOfRow(THostDocument &document, const QString &command)
{
    const TCellRef cell = RequireCellOfStart(document, command);
    SelectInsertionPoint(document, document.Model().CellRange(cell.Table, cell.Row, 0).Start);
}

void GoToEndOfRow(THostDocument &document, const QString &command)
{
    const TWordDocument &model = document.Model();
    const TCellRef cell = RequireCellOfEnd(document, command);
    // The end of the row's last cell, not the row's full range, so the insertion point stays
    // inside that cell.
    SelectInsertionPoint(document, model.CellRange(cell.Table, cell.Row, LastColumn(model, cell.Table)).End);
}

void SelectRowOfSelection(THostDocument &document, const QString &command)
{
    const TCellRef cell = RequireCellOfEnd(document, command);
    // The row's whole range, taken from the cell of the selection's end.
    const TRange row = document.Model().RowRange(cell.Table, cell.Row);
    SelectRange(document, row.Start, row.End);
}

void SelectWholeTable(THostDocument &document, QTextTable *table)
{
    // Kept rows select the table when it stands in them. Otherwise the pointer is settled before
    // its range is read.
    if (SelectKeptTable(document, table))
        return;
    table = SettleTable(document, table);
    const TRange range = document.Model().TableRange(table);
    SelectRange(document, range.Start, range.End);
}

void SelectTableOfSelection(THostDocument &document, const QString &command)
{
    // A kept table wins over the selection's own cell, and then no "not in a table" error is
    // raised.
    if (QTextTable *kept = KeptTable(document)) {
        SelectWholeTable(document, kept);
        return;
    }
    SelectWholeTable(document, RequireCellOfStart(document, command).Table);
}

void GoToStartOfColumn(THostDocument &document, const QString &command)
{
    const TWordDocument &model = document.Model();
    const TCellRef cell = RequireCellOfEnd(document, command);
    const TRange selection = CurrentSelection(document);
    const int last = LastColumn(model, cell.Table);
    // The selection holds a row's end when it is non-empty, its end cell is in the last column,
    // and its last character lies exactly at that cell's end, past the cell's text.
    const bool holdsRowEnd = selection.End > selection.Start && cell.Column == last
        && selection.End - 1 == model.CellRange(cell.Table, cell.Row, last).End;
    if (holdsRowEnd) {
        // Goes to the end of the first row's last cell and marks the table, so that
        // InsertColumnAtSelection appends at the right.
        SelectInsertionPoint(document, model.CellRange(cell.Table, 0, last).End);
        MarkRowEndColumn(document, cell.Table);
        return;
    }
    SelectInsertionPoint(document, model.CellRange(cell.Table, 0, cell.Column).Start);
}

int MoveByRows(THostDocument &document, int count, const QString &command)
{
    const TWordDocument &model = document.Model();
    const TCellRef cell = RequireCellOfEnd(document, command);
    // Clamped to the table. In 4 rows, from row 1, +5 goes to row 3 and returns 2, and -10 goes to
    // row 0 and returns 1.
    const int target = std::clamp(cell.Row + count, 0, model.RowCount(cell.Table) - 1);
    if (target == cell.Row)
        return 0;
    SelectInsertionPoint(document, model.CellRange(cell.Table, target, 0).Start);
    return std::abs(target - cell.Row);
}

QList<QTextTable *> TablesOfSelection(THostDocument &document)
{
    if (QTextTable *kept = KeptTable(document))
        return {kept};
    const TWordDocument &model = document.Model();
    const TRange selection = CurrentSelection(document);
    QList<QTextTable *> tables;
    // The start's own table goes first, even when it lies inside another table the selection
    // touches.
    if (QTextTable *own = CellOfSelectionStart(document).Table)
        tables << own;
    for (QTextTable *table : model.Tables()) {
        const TRange range = model.TableRange(table);
        // Stops at the first table starting at or after the selection's end. This relies on
        // Tables() listing tables in document order.
        if (range.Start >= selection.End)
            break;
        // Every table overlapping the selection is added once. The start's table, already added,
        // is skipped.
        if (range.End > selection.Start && !tables.contains(table))
            tables << table;
    }
    return tables;
}

std::optional<qint64> SelectionInformation(THostDocument &document, qint64 type)
{
    // Only 12 to 18 are answered here. Any other number gives nullopt.
    if (type < 12 || type > 18)
        return std::nullopt;
    const TCellRef start = CellOfSelectionStart(document);
    // Type 12 is asked of the start only: -1 in a table, 0 outside.
    if (type == 12)
        return start.IsValid() ? -1 : 0;
    if (!start.IsValid())
        return -1;
    const TWordDocument &model = document.Model();
    TCellRef end = CellOfSelectionEnd(document);
    // An end in another table, or outside tables, is answered as the start cell, so 14 and 17 then
    // give the start's row and column.
    if (end.Table != start.Table)
        end = start;
    switch (type) {
    case 13: return start.Row + 1;
    case 14: return end.Row + 1;
    case 15: return model.RowCount(start.Table);
    case 16: return start.Column + 1;
    case 17: return end.Column + 1;
    // Type 18 gives the start table's column count.
    default: return model.ColumnCount(start.Table);
    }
}
