// The rows a table fill appends, kept out of the document while the fill types into them.
//
// A fill steps out of a table's last cell (a row is appended), types a value into each new
// cell and steps on, row after row. Made one by one, each row costs the document an edit of
// the table for every cell and a look at the table for every step. So while a macro runs, a row
// appended behind a last row of single cells is only noted, with what is typed into it, and
// the steps between its cells and the formats at its insertion points are answered from the
// note; the first command that does anything else, or that looks at the document or its
// selection in any other way (THostDocument::KeepEdits), has the rows made at once
// (TWordDocument::AppendTypedRows) and the selection and its state set where the steps left
// them. The document then is what the steps one by one would have made.
//
// A fill ends by selecting the whole table and keeping its rows from breaking across pages:
// that too is answered while the rows are kept. The rows made take the look of the last row
// made before them, so the flag set on the rows there goes to them as they are made.
#pragma once

#include "HostDocument.h"
#include "TableEdits.h"

#include <optional>

class QTextTable;
class TWordApp;

// Appends a kept row to `table` (whose last cell holds the selection) instead of a row of the
// document, when the table's rows can be kept: starts keeping them. False when they cannot.
bool KeepAppendedRow(TWordApp &app, THostDocument &document, QTextTable *table);

// The steps a kept row answers. Each returns nullopt when the document's rows are not being
// kept (or the step needs the document: the rows are then made first), for the caller to take
// the step itself.
std::optional<bool> StepInKeptRows(THostDocument &document, bool mayAppend);
bool TypeIntoKeptRow(THostDocument &document, const QString &text);
std::optional<TCharFormat> KeptInsertionFormat(THostDocument &document);
bool SetKeptInsertionFormat(THostDocument &document, const TCharFormat &format);
// The table the selection stands in (in a kept row, or the whole table), or nullptr.
QTextTable *KeptTable(THostDocument &document);
// Selects the whole table holding the kept rows (SelectWholeTable).
bool SelectKeptTable(THostDocument &document, QTextTable *table);
// The whole table with its kept rows (WholeTable), and the selected cells (SelectedCells).
std::optional<TCellBlock> KeptWholeTable(THostDocument &document, QTextTable *table);
std::optional<TCellBlock> KeptSelectedCells(THostDocument &document);
// SetRowsKeepTogether over a block that holds the table's last row made and every kept row.
bool SetKeptRowsKeepTogether(THostDocument &document, const TCellBlock &block, bool keep);

// Makes the kept rows, and gives the table (the block) asked for while they were kept as it is
// now: making them may make the table anew, and the QTextTable asked for is then gone.
QTextTable *SettleTable(THostDocument &document, QTextTable *table);
TCellBlock SettleBlock(THostDocument &document, TCellBlock block);
