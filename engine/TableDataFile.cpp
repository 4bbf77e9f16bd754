/*
 * Writes the table data file that the table macros read. The no-data case is one line, written at
 * once. A fill collects each record's lines in FBlocks, encoded in the current code page with CRLF
 * endings; Commit then puts a header built from the final record count in front and writes it all
 * with one call. WriteTableRecord turns the query's current record into one block after checking
 * the scanned template cells against the query.
 */
#include "TableDataFile.h"

#include "FieldValueText.h"
#include "TableScanResults.h"
#include "TextFile.h"

#include "Query.h"

#include <utility>

using namespace Qt::StringLiterals;

void WriteTableNoDataLine(const QString &DataPath, int TableNum, bool Inverted)
{
    WriteScratchTextLines(DataPath, {QString("%1,%2").arg(TableNum).arg(Inverted ? 1 : 0)});
}

TTableFillFile::TTableFillFile(QString DataPath, int TemplateLine, int TemplateCellCount, bool Inverted, int TableNum)
    : FPath(std::move(DataPath)), FPage(TCodePage::Current()), FTemplateLine(TemplateLine), FTemplateCellCount(TemplateCellCount),
      FInverted(Inverted), FTableNum(TableNum)
{
}

void TTableFillFile::WriteLine(const QString &Line, const QString &What)
{
    FPage.AppendEncoded(FBlocks, Line, What.isEmpty() ? FPath : What);
    FBlocks += "\r\n";
}

void TTableFillFile::WriteLine(const QString &Line, const std::function<QString()> &What)
{
    FPage.AppendEncoded(FBlocks, Line, [&] {
        const QString name = What();
        return name.isEmpty() ? FPath : name;
    });
    FBlocks += "\r\n";
}

void TTableFillFile::Commit()
{
    const QString header = QString("%1,%2,%3,%4,%5")
                               .arg(FTemplateLine)
                               .arg(FRecords)
                               .arg(FTemplateCellCount)
                               .arg(FInverted ? 1 : 0)
                               .arg(FTableNum);
    WriteScratchBytes(FPath, FPage.Encode(header, FPath) + "\r\n" + FBlocks);
}

void WriteTableRecord(TTableFillFile &File, const TQuery &Query, TFieldAlign Align)
{
    // Checked once per record before the first line of its block is appended, so a short cell list
    // fails without adding part of a block.
    if (qsizetype(TableHeaderList.size()) < TemplateCellCount)
        throw Exception(QString("The scan of table %1 lists %2 template cells of %3")
                            .arg(TableHeaderList.empty() ? 0 : TableHeaderList.front().TableNum)
                            .arg(TableHeaderList.size())
                            .arg(TemplateCellCount));
    for (int i = 0; i < TemplateCellCount; ++i) {
        const TTableHeaderItem &item = TableHeaderList[i];
        File.WriteLine(QString::number(item.FieldIndex));
        // A cell without a field gets only its index line, because the fill macro reads the flag
        // and value lines only for an index of 0 or more.
        if (item.FieldIndex < 0)
            continue;
        // The message gives one-based field numbers, the numbers written in the blank's cells; the
        // scan macro stores them minus one.
        if (item.FieldIndex >= Query.FieldCount())
            throw Exception(QString("Table %1 of the blank shows field %2, but its query has %3 fields; "
                                    "the blank's scan cache was made for another query")
                                .arg(item.TableNum)
                                .arg(item.FieldIndex + 1)
                                .arg(Query.FieldCount()));
        const TField &field = Query.Fields(item.FieldIndex);
        File.WriteLine(IsBooleanField(field) ? u"1"_s : u"0"_s);
        File.WriteLine(PlaceholderValueText(field, item.Len, Align), [&field] { return FieldWhat(field); });
    }
    File.EndRecord();
}
