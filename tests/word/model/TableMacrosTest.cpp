// The table macros in a real wordhost, in both dialects: the scan-table macro reports a table's
// template row (a table that opens the document, an inverted table, a table without
// placeholders, the parse examples of column placeholders, a missing table number); the
// fill-table macro fills normal and inverted tables, appending rows and columns; the
// delete-table macro removes a table; the designer's table insertion makes a bordered table of
// column placeholders. Both dialects give the same documents.
#include "EngineMacroDriver.h"
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

#include <QFile>
#include <QTextTable>

namespace {

QList<int> ReadNumbers(const QString &path)
{
    QList<int> numbers;
    for (const QString &n : QString::fromLatin1(ReadBytes(path)).simplified().split(' ', Qt::SkipEmptyParts))
        numbers << n.toInt();
    return numbers;
}

// The cells' texts, row by row, cells joined by "|".
QStringList TableTexts(const TWordDocument &document, int table)
{
    QTextTable *t = document.Tables().value(table);
    QStringList rows;
    if (!t)
        return rows;
    for (int r = 0; r < document.RowCount(t); ++r) {
        QStringList cells;
        for (int c = 0; c < document.ColumnCount(t); ++c) {
            const TRange cell = document.CellRange(t, r, c);
            cells << document.Text(cell.Start, cell.End);
        }
        rows << cells.join('|');
    }
    return rows;
}

// The first character of a cell.
TCharFormat CellFormat(const TWordDocument &document, int row, int column)
{
    QTextTable *t = document.Tables().value(0);
    return document.CharFormatAt(document.CellRange(t, row, column).Start);
}

// A copy of the blank (the top macro), the data file, one run of the macro, and the result.
std::unique_ptr<TWordDocument> RunOnCopy(TEngineMacroDriver &word, const QByteArray &blank, const QByteArray &data,
                                         const QString &macro)
{
    WriteBytes(WorkPath("blank.rtf"), blank);
    word.Run("top");
    WriteBytes(WorkPath("mervoltt.mdt"), data);
    word.Run(macro);
    EXPECT_EQ(TakeLoggedErrors(), QStringList());
    return word.Result();
}

// Table 1 opens the document; 2 is inverted; 3 has no placeholders; 4 holds the parse examples
// for a query of 5 fields in its second row.
QByteArray ScanBlank()
{
    return Rtf(TableRow({"Name", "Qty"}) + TableRow({"@1 x", "@2"}) + Paragraph("between " + Bookmarked("temp", "t"))
               + TableRow({"@3"}) + TableRow({"@1"}) + Paragraph("and") + TableRow({"a", "b"}) + Paragraph("parse")
               + TableRow({"head", "", "", "", "", "", ""})
               + TableRow({"Name @2", "@3 kg", "@0004", "@00004", "@6", "Qty @3 per 2 boxes", ""}) + Paragraph("end"));
}

// Orders: a heading row, the template row (the third cell without a placeholder), a row below.
QByteArray OrdersBlank()
{
    return Rtf(Paragraph("Orders") + TableRow({"Name", "Qty", "Note"}) + TableRow({"@1", "@2", "note"})
               + TableRow({"old", "old", "keep"}) + Paragraph("end"));
}

// The fill of the orders: template row 2, three cells, records of a name and a quantity (the
// last one a boolean).
QByteArray OrdersFill(int records)
{
    QByteArray data = "2," + QByteArray::number(records) + ",3,0,1\r\n";
    for (int i = 0; i < records; ++i) {
        const bool last = i == records - 1;
        data += "0\r\n0\r\nname" + QByteArray::number(i) + "\r\n";
        data += last ? QByteArray("1\r\n1\r\n\xFE\r\n") : "1\r\n0\r\n" + QByteArray::number(i).leftJustified(2) + "\r\n";
        data += "-1\r\n";
    }
    return data;
}

class TableMacrosTest : public TWordHostTest, public ::testing::WithParamInterface<TMacroDialect> {};
class TableDialectsTest : public TWordHostTest {};

} // namespace

TEST_P(TableMacrosTest, TheScanReportsEachTablesTemplateRow)
{
    TEngineMacroDriver word(GetParam());
    WriteBytes(WorkPath("blank.rtf"), ScanBlank());
    word.Run("top");
    struct TCase {
        const char *Request;
        QList<int> Report;
    };
    const std::vector<TCase> cases{
        {"1,0,5", {1, 1, 2, 2, 2, 2, 1, 0, 4, 1, 1, 2}},
        {"2,1,5", {2, 1, 2, 1, 2, 1, 2, 2, 2, 2, 0, 2}},
        {"3,0,5", {3, 1, 2, 2, 1, -1}},
        {"4,0,5", {4, 1, 7, 7, 2, 2, 4, 1, 7, 4, 2, 5, 4, 3, 5, 4, -1, 0, 4, -1, 0, 4, -1, 0, 4, -1, 0}},
        {"5,0,5", {5, 0}},
        {"1,0,1", {1, 1, 2, 2, 2, 2, 1, 0, 4, 1, -1, 0}}, // @2 is beyond one field
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Request);
        QFile::remove(WorkPath("tmpt.tmp"));
        WriteBytes(WorkPath("mervoltt.mdt"), QByteArray(c.Request) + "\r\n");
        word.Run("scan table");
        EXPECT_EQ(TakeLoggedErrors(), QStringList());
        EXPECT_EQ(ReadNumbers(WorkPath("tmpt.tmp")), c.Report);
    }
    // The scan's own bookmark replaced the blank's and went again; the tables are as they were.
    const auto result = word.Result();
    EXPECT_FALSE(result->HasBookmark("temp"));
    EXPECT_EQ(result->Tables().size(), 4);
    EXPECT_EQ(TableTexts(*result, 0), (QStringList{"Name|Qty", "@1 x|@2"}));
    EXPECT_EQ(TableTexts(*result, 1), (QStringList{"@3", "@1"}));
}

TEST_P(TableMacrosTest, TheFillWritesRecordsFromTheTemplateRowOnAndAppendsRows)
{
    // Four records, and enough that the rows appended are made at once with the table made anew.
    TEngineMacroDriver word(GetParam());
    for (int records : {4, 150}) {
        SCOPED_TRACE(records);
        const auto result = RunOnCopy(word, OrdersBlank(), OrdersFill(records), "fill table");
        // Record 2 goes into the row that stood below; the cell without a placeholder keeps its
        // text there and stays empty in appended rows.
        QStringList texts{"Name|Qty|Note", "name0|0 |note", "name1|1 |keep"};
        for (int i = 2; i < records - 1; ++i)
            texts << QString("name%1|%2|").arg(i).arg(QString::number(i).leftJustified(2));
        texts << QString("name%1|").arg(records - 1) + QChar(0xFE) + "|";
        EXPECT_EQ(TableTexts(*result, 0), texts);
        const TCharFormat value = CellFormat(*result, 1, 0);
        EXPECT_EQ(value.FontName, "Arial");
        EXPECT_TRUE(value.Bold);
        EXPECT_EQ(value.Color, QColor(255, 0, 0));
        EXPECT_EQ(CellFormat(*result, records - 1, 0), value);
        EXPECT_EQ(CellFormat(*result, records, 1).FontName, "WingDings");
        EXPECT_EQ(CellFormat(*result, 0, 0).FontName, "Times New Roman"); // the headings stay
        EXPECT_EQ(CellFormat(*result, 2, 2).FontName, "Times New Roman");
        QTextTable *table = result->Tables()[0];
        for (int r = 0; r < result->RowCount(table); ++r)
            EXPECT_TRUE(result->RowKeepsTogether(table, r)) << "row " << r;
        EXPECT_EQ(result->Text().right(4), "end\r");
    }
}

TEST_P(TableMacrosTest, AnInvertedFillWritesColumnsAndAppendsThem)
{
    TEngineMacroDriver word(GetParam());
    const QByteArray blank = Rtf(Paragraph("Inv") + TableRow({"Name", "@1"}) + TableRow({"Qty", "@2"}) + Paragraph("end"));
    QByteArray data = "2,3,2,1,1\r\n";
    for (const char *name : {"Ann", "Bob", "Cy"})
        data += QByteArray("0\r\n0\r\n") + name + "\r\n1\r\n0\r\n7 \r\n";
    const auto result = RunOnCopy(word, blank, data, "fill table");
    EXPECT_EQ(TableTexts(*result, 0), (QStringList{"Name|Ann|Bob|Cy", "Qty|7 |7 |7 "}));
    EXPECT_EQ(CellFormat(*result, 1, 3).FontName, "Arial");
}

TEST_P(TableMacrosTest, TheDeleteRemovesTheTableOfAQueryWithoutRecords)
{
    TEngineMacroDriver word(GetParam());
    const QByteArray blank =
        Rtf(Paragraph("Before") + TableRow({"@1", "@2"}) + Paragraph("After") + TableRow({"x"}) + Paragraph("end"));
    for (const char *line : {"1,0", "1,1"}) { // rows, or columns of an inverted table
        SCOPED_TRACE(line);
        const auto result = RunOnCopy(word, blank, QByteArray(line) + "\r\n", "delete table");
        EXPECT_EQ(result->Text(), "Before\r\rAfter\rx\r\x07" "end\r");
        EXPECT_EQ(result->ParagraphFormatAt(7).Alignment, TAlignment::Center); // the new paragraph
        EXPECT_EQ(result->InsertionFormatAt(7).FontName, "Arial");
        EXPECT_EQ(result->ParagraphFormatAt(8).Alignment, TAlignment::Left);
        word.CloseWithoutSaving();
    }
    // No such table: nothing changes.
    const auto result = RunOnCopy(word, blank, "3,0\r\n", "delete table");
    EXPECT_EQ(result->Tables().size(), 2);
}

TEST_F(TableDialectsTest, BothDialectsFillAndInsertTheSameTables)
{
    struct TLayout {
        int Fields;
        const char *WordBasic;
        const char *Vba;
    };
    const std::vector<TLayout> layouts{
        {4, "TableInsertTable .ConvertFrom=1,.NumColumns=4,.NumRows=1,.InitialColWidth=100",
         ".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=4, NumRows:=1,InitialColumnWidth:=100"},
        {3, "TableInsertTable .ConvertFrom=1,.NumColumns=1,.NumRows=3,.InitialColWidth=100",
         ".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=1, NumRows:=3,InitialColumnWidth:=100"},
        {6, "TableInsertTable .ConvertFrom=1,.NumColumns=6,.NumRows=1",
         ".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=6, NumRows:=1"},
    };
    std::vector<QByteArray> documents[2];
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        TEngineMacroDriver word(dialect);
        documents[dialect == TMacroDialect::Vba].push_back(RunOnCopy(word, OrdersBlank(), OrdersFill(5), "fill table")->ToRtf());
        for (const TLayout &layout : layouts) {
            QStringList placeholders;
            for (int i = 1; i <= layout.Fields; ++i)
                placeholders << "@" + QString::number(i);
            word.SetToken("{Placeholders}", placeholders.join('\t'));
            word.SetToken("{Conversion}", dialect == TMacroDialect::WordBasic ? layout.WordBasic : layout.Vba);
            word.SetToken("{Count}", QString::number(layout.Fields));
            word.SetToken("{Last}", QString::number(layout.Fields - 1));
            word.NewDocument();
            word.Run("insert table");
            EXPECT_EQ(TakeLoggedErrors(), QStringList());
            documents[dialect == TMacroDialect::Vba].push_back(word.Result()->ToRtf());
        }
    }
    ASSERT_EQ(documents[0].size(), documents[1].size());
    for (size_t i = 0; i < documents[0].size(); ++i)
        EXPECT_EQ(documents[0][i], documents[1][i]) << "document " << i;

    TWordDocument inserted;
    inserted.LoadRtf(documents[0][1], "inserted.rtf");
    ASSERT_EQ(inserted.Tables().size(), 1);
    EXPECT_EQ(TableTexts(inserted, 0), (QStringList{"@1|@2|@3|@4"}));
    EXPECT_EQ(inserted.Text().right(2), "\r\r"); // a paragraph behind the table
    QTextTable *table = inserted.Tables()[0];
    for (int c = 0; c < 4; ++c) {
        const TCellFormat cell = inserted.CellFormat(table, 0, c);
        EXPECT_EQ(cell.Width, 2000);
        for (TBorderSide side : {TBorderSide::Top, TBorderSide::Left, TBorderSide::Bottom, TBorderSide::Right}) {
            EXPECT_EQ(cell.Border(side).Style, TBorderStyle::Single) << "cell " << c;
            EXPECT_EQ(cell.Border(side).Width, 10) << "cell " << c;
        }
    }
    TWordDocument inverted;
    inverted.LoadRtf(documents[0][2], "inverted.rtf");
    EXPECT_EQ(TableTexts(inverted, 0), (QStringList{"@1", "@2", "@3"}));
}

INSTANTIATE_TEST_SUITE_P(Dialects, TableMacrosTest, ::testing::Values(TMacroDialect::WordBasic, TMacroDialect::Vba),
                         [](const auto &info) { return std::string(DialectName(info.param)); });
