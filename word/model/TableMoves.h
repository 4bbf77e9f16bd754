// Moving the selection in tables: cell to cell, to the start and end of a row, to the top of a
// column, by rows; selecting a row or a table; and what the selection's place in a table is
// (WordBasic's SelInfo and VBA's Information take the same numbers). Both dialects come here:
// NextCell and MoveRight Unit:=wdCell, StartOfRow and StartOf Unit:=wdRow, and so on.
//
// The cell "of the selection's end" holds the last selected character (an insertion point's
// own cell), so that a selected row or table ends in its last row. A selected cell holds its
// text without the end-of-cell mark; the selected contents of an empty cell are an insertion
// point in it.
//
// Stepping on from a table's last cell appends a row (as the Tab key does) unless the caller
// asks for a step that never appends (the function forms). That row goes again when the
// selection leaves it, or the macro ends, before anything was typed into it (SelectionState.h).
#pragma once

#include "HostDocument.h"

#include <optional>

class QTextTable;
class TWordApp;

struct TCellRef {
    QTextTable *Table = nullptr;
    int Row = -1;
    int Column = -1;
    bool IsValid() const { return Table != nullptr; }
};

// The cell of the selection's start, or of its end (see above); invalid outside tables.
TCellRef CellOfSelectionStart(THostDocument &document);
TCellRef CellOfSelectionEnd(THostDocument &document);
// The same, but outside a table they throw "not in a table" naming the command.
TCellRef RequireCellOfStart(THostDocument &document, const QString &command);
TCellRef RequireCellOfEnd(THostDocument &document, const QString &command);

void SelectCellContents(THostDocument &document, QTextTable *table, int row, int column);

// Selects the next cell's contents (left to right, then the next row). In the last cell:
// appends a row when `mayAppend`, else stays and returns false.
bool StepToNextCell(TWordApp &app, THostDocument &document, bool mayAppend, const QString &command);
// Selects the previous cell's contents; in the first cell it stays and returns false.
bool StepToPreviousCell(THostDocument &document, const QString &command);

// The insertion point at the start of the first cell of the start's row; at the end of the
// last cell of the end's row.
void GoToStartOfRow(THostDocument &document, const QString &command);
void GoToEndOfRow(THostDocument &document, const QString &command);
// The row of the selection's end, whole; the table of the selection's start, whole.
void SelectRowOfSelection(THostDocument &document, const QString &command);
void SelectTableOfSelection(THostDocument &document, const QString &command);
void SelectWholeTable(THostDocument &document, QTextTable *table);
// To the top cell of the column of the selection's end. A selection that holds a row's end
// (a whole row or table) stands in the column of end-of-row marks: the insertion point then
// stands at the end of the first row, marked so (MarkRowEndColumn).
void GoToStartOfColumn(THostDocument &document, const QString &command);
// To the start of the row `count` rows down (up when negative); returns the rows moved.
int MoveByRows(THostDocument &document, int count, const QString &command);

// The tables that the selection touches, the table of its start first.
QList<QTextTable *> TablesOfSelection(THostDocument &document);

// SelInfo(type) / Information(type) for the table numbers: 12 in a table (-1 or 0), 13 and 14
// the rows of start and end, 15 the table's rows, 16 and 17 the columns of start and end, 18
// the table's greatest number of columns; -1 for 13 to 18 outside tables. nullopt: a number
// the word processor does not answer.
std::optional<qint64> SelectionInformation(THostDocument &document, qint64 type);
