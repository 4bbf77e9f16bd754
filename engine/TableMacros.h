// The macros that act on the tables of a copy of the blank: the scan-table macro, which finds a
// table and its template row, the fill-table macro, which types one table's records into it
// from the table data file, and the delete-table macro, which removes a table whose query has
// no records. None of them holds a table number or a value: the table data file brings both.
//
// Every generator writes WordBasic when UseWordBasic is set and VBA otherwise.
#pragma once

#include "Font.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The current table's query has no records: the delete-table macro is to run for it.
extern bool TableNoData;

// The lines that set the macro variable `Variable` to the number behind `Marker` at the end of
// the selected cell's text (at most four digits), or to -1.
void AddParseCellNumberLines(const QString &Variable, QChar Marker, QStringList &Lines);
// Out of any table, to table TableNum, selected, the cursor at the start of its first row.
void AddGotoTableLines(QStringList &Lines);
// The whole table selected, its rows kept from breaking across pages, the cursor behind it.
void AddTableDoneLines(QStringList &Lines);

QStringList ScanTableMacroBody(QChar Marker, const QString &DataPath, const QString &ScanFilePath);
QStringList FillTableMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath);
QStringList DeleteTableMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath);

// Each macro is loaded once per run; a later call does nothing.
void LoadScanTableMacro(QChar Marker);
void LoadFillTableMacro(const TFont &Font, bool UseDocumentFonts);
void LoadDeleteTableMacro(const TFont &Font, bool UseDocumentFonts);
void AddRunScanTableLine(QStringList &Batch);
void AddRunFillTableLine(QStringList &Batch);
void AddRunDeleteTableLine(QStringList &Batch);

// Queues the delete-table line (an existing table whose query is empty; TableNoData is cleared
// so that the next table or master record is judged afresh) or the fill-table line (an existing
// table with a column placeholder) for the table just prepared; nothing for a missing table.
void AddTableStepLines(QStringList &Batch);
// The table step's lines, then the batch, which may hold lines queued before.
void RunTableStep(QStringList &Batch);
