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
#pragma once

#include "HostDocument.h"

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
