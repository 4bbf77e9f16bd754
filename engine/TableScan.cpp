/*
 * Drives one table scan. RunScanTableMacro removes any old scan file, writes the request into the
 * table data file, appends the scan line to the batch and runs it. It then waits for the macro's
 * scan file and parses it into the table scan results.
 */
#include "TableScan.h"

#include "IntegerReader.h"
#include "MacroMachinery.h"
#include "ScanFileWait.h"
#include "TableMacros.h"
#include "TableScanResults.h"
#include "TextFile.h"

#include "Query.h"

#include <QFile>
#include <QFileInfo>

QString TableScanFilePath()
{
    return CurrentFolderFile(QString("%1.%2").arg("tmpt", "tmp"));
}

void WriteTableScanRequest(const QString &DataPath, int TableNum, bool Inverted, int FieldCount)
{
    WriteScratchTextLines(DataPath, {QString("%1,%2,%3").arg(TableNum).arg(Inverted ? 1 : 0).arg(FieldCount)});
}

void ReadTableScanFile(const QString &Path)
{
    TIntegerReader reader(ReadTextLines(Path), Path);
    reader.ReadInt(); // the table number
    TableExists = reader.ReadInt() == 1;
    reader.SkipLine();
    if (!TableExists)
        return;
    reader.ReadThree(TemplateCellCount, TableColCount, TableRowCount);
    TemplateLine = reader.ReadInt();
    reader.SkipLine();
    HasPlaceholders = false;
    // Each remaining line is one template cell. A field index of 0 or more marks a column
    // placeholder and makes the table one to fill.
    while (!reader.OnlyBlanksLeft()) {
        int tableNum, fieldIndex, len;
        reader.ReadThree(tableNum, fieldIndex, len);
        if (fieldIndex >= 0)
            HasPlaceholders = true;
        TableHeaderList.emplace_back(tableNum, fieldIndex, len);
    }
}

void RunScanTableMacro(QStringList &Batch, int TableNum, bool Inverted, const TQuery &Query)
{
    const QString path = TableScanFilePath();
    // A leftover file from an earlier scan would be read as this table's findings before the macro
    // writes its own.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    WriteTableScanRequest(TableDataPath, TableNum, Inverted, Query.FieldCount());
    AddRunScanTableLine(Batch);
    RunMacroBatch(Batch);
    if (!WaitForScanFile(path))
        return;
    ReadTableScanFile(path);
    QFile::remove(path);
}
