// Changing tables from the selection: deleting rows and columns (all of them: the table), adding
// columns, keeping rows from breaking across pages, cell borders, and turning tab-separated text
// into a table. WordBasic's TableDeleteRow, TableInsertColumn, TableRowHeight, BorderOutside,
// TableInsertTable ... and VBA's Rows, Columns, Borders and ConvertToTable come here.
//
// The selected cells are the block from the cell of the selection's start to the cell of its
// end (TableMoves.h): a selected row is all its cells, a selected table all of them.
#pragma once

#include "HostDocument.h"

#include <functional>

class QTextTable;
class TWordApp;

struct TCellBlock {
    QTextTable *Table = nullptr;
    int FirstRow = 0, LastRow = 0, FirstColumn = 0, LastColumn = 0;
};

// Throws "not in a table" naming the command.
TCellBlock SelectedCells(THostDocument &document, const QString &command);
// The same, answered from kept rows where the selection stands in them (KeptTableRows.h): for a
// caller that hands the block on as it is, to an object or to the kept rows' own changes.
TCellBlock KeptOrSelectedCells(THostDocument &document, const QString &command);
TCellBlock WholeTable(const TWordDocument &model, QTextTable *table);

// Deleting every row (or column) removes the table; the insertion point then stands where the
// table stood. Otherwise it goes to the start of the row (column) that took the first one's place.
void DeleteTableRows(THostDocument &document, QTextTable *table, int first, int last);
void DeleteTableColumns(THostDocument &document, QTextTable *table, int first, int last);
// TableInsertColumn: at the column of end-of-row marks (GoToStartOfColumn) a column is appended
// at the table's right; elsewhere one goes in left of the selection's column. The insertion point
// goes to the new column's top cell.
void InsertColumnAtSelection(THostDocument &document, const QString &command);
void AppendTableColumn(THostDocument &document, QTextTable *table);

// Rows that may not break across pages keep together (WordBasic's AllowRowSplit=0).
bool RowsKeepTogether(const TWordDocument &model, const TCellBlock &block);
void SetRowsKeepTogether(TWordDocument &model, const TCellBlock &block, bool keep);
void SetRowsKeepTogether(THostDocument &document, const TCellBlock &block, bool keep);

// Borders of a block of cells: its outside edges, the edges between its cells.
enum TBorderEdge { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8, EdgeInsideHorizontal = 16,
                   EdgeInsideVertical = 32, EdgesOutside = 15, EdgesInside = 48 };
// Word's border style numbers (WdLineStyle; True stands for single) and widths (WdLineWidth,
// eighths of a point).
TBorderStyle BorderStyleOfNumber(qint64 number);
qint64 NumberOfBorderStyle(TBorderStyle style);
int BorderWidthOfNumber(qint64 number); // twips
qint64 NumberOfBorderWidth(int twips);
// The border of Options.DefaultBorderLineStyle, ...LineWidth and ...ColorIndex.
TBorder DefaultBorder(TWordApp &app);
// `change` sets what it wants on each border of the edges.
void ChangeBlockBorders(TWordDocument &model, const TCellBlock &block, int edges,
                        const std::function<void(TBorder &)> &change);
// The border of the block's first cell on the first of the edges.
TBorder BlockBorder(const TWordDocument &model, const TCellBlock &block, int edges);
bool BlockHasBorders(const TWordDocument &model, const TCellBlock &block, int edges);

// Turns the tab-separated text of the selection's paragraph into a table of `columns` columns
// (0: one per tab-separated piece) and at least `rows` rows, each `columnWidth` twips wide (0:
// the text width shared out), and selects the table.
QTextTable *ConvertSelectionToTable(THostDocument &document, int columns, int rows, int columnWidth);
