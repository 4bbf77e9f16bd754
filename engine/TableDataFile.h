// The table data file "mervoltt.mdt" as the table macros read it: the no-data line of an empty
// query, or a fill: the header (template row, record count, template cell count, inverted,
// table number) and one block per record, a line with each template cell's field index and,
// for a cell with a field, a line "1" or "0" (boolean field or not) and the value text.
#pragma once

#include "CodePage.h"
#include "FillTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TQuery;

// One line "table,inverted" as the whole table data file.
void WriteTableNoDataLine(const QString &DataPath, int TableNum, bool Inverted);

// A fill of one table. The record blocks are collected first and the file is written at
// Commit, so the header's record count is always the number of blocks that follow, also when
// the record loop ends early, and a value the code page cannot hold leaves the earlier file as
// it was.
class TTableFillFile {
public:
    TTableFillFile(QString DataPath, int TemplateLine, int TemplateCellCount, bool Inverted, int TableNum);

    void WriteLine(const QString &Line, const QString &What = QString());
    // The same, with the value's name made only when a character cannot be written.
    void WriteLine(const QString &Line, const std::function<QString()> &What);
    void EndRecord() { ++FRecords; }
    int Records() const { return FRecords; }
    void Commit();

private:
    QString FPath;
    const TCodePage &FPage;
    int FTemplateLine;
    int FTemplateCellCount;
    bool FInverted;
    int FTableNum;
    int FRecords = 0;
    QByteArray FBlocks;
};

// Appends the block of the query's current record: for each of the first TemplateCellCount
// template cells its field index and, with a field, the boolean flag and the value text padded
// to the cell's width (a boolean glyph is not padded). A cell naming a field the query does not
// have (a scan cache made when the query had more fields) raises an error naming the table and
// the field number.
void WriteTableRecord(TTableFillFile &File, const TQuery &Query, TFieldAlign Align);
