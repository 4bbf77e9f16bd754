// The scan of one table of the fresh copy of the blank: the engine writes the scan request
// (table number, inverted, the query's field count) into the table data file, the scan-table
// macro finds the table and its template row and writes what it found into the table scan file
// "tmpt.tmp", and the engine reads that into the table scan results.
#pragma once

#include <QString>

class TQuery;

// The table scan file in the current folder.
QString TableScanFilePath();

// One line "table,inverted,fieldcount" as the whole table data file.
void WriteTableScanRequest(const QString &DataPath, int TableNum, bool Inverted, int FieldCount);
// Sets the table scan results from a table scan file and appends its template cells to
// TableHeaderList. A value that is no whole number raises ETextFileError.
void ReadTableScanFile(const QString &Path);
// Runs the batch ending with the scan of table TableNum and reads its findings. When Stop ends
// the wait for the scan file, the results of the earlier scan stay as they were.
void RunScanTableMacro(QStringList &Batch, int TableNum, bool Inverted, const TQuery &Query);
