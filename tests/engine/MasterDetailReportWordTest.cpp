// Whole master-detail reports in a real wordhost, in both dialects: per master a copy of the
// blank with the master's values and table 1 holding that master's detail records, read back
// from the result documents; the detail filter, the detail range, masters without detail
// records, blanks without a usable table, the stop points and the scan cache; and the macro
// error log free of names the word processor does not know (checked by the fixture at the end
// of every test).
#include "ColumnarRun.h"
#include "FieldPlaceholders.h"
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ResultDocument.h"
#include "RtfPieces.h"
#include "ScanCache.h"
#include "TestSupport.h"
#include "WordHostFixture.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QChar PageBreak(12);

QString Here(const QString &name)
{
    return QDir::current().filePath(name);
}

TFieldValue T(const QString &text)
{
    return TFieldValue::Text(text);
}

TFieldValue N(qint64 value)
{
    return TFieldValue::Integer(value);
}

std::vector<TFieldDef> MasterFields()
{
    return {{"NAME", ftString, 10}, {"CUSTNO", ftInteger, 0}};
}

std::vector<TFieldDef> DetailFields()
{
    return {{"CUSTNO", ftInteger, 0}, {"ITEM", ftString, 10}, {"QTY", ftInteger, 0}};
}

// Masters 1 to 5; customer 4 has no detail records.
std::vector<std::vector<TFieldValue>> FiveMasters()
{
    return {{T("Ann"), N(1)}, {T("Bo"), N(2)}, {T("Cy"), N(3)}, {T("Dee"), N(4)}, {T("Eve"), N(5)}};
}

std::vector<std::vector<TFieldValue>> OrderLines()
{
    return {{N(1), T("pen"), N(2)}, {N(3), T("cap"), N(4)}, {N(1), T("ink"), N(5)}, {N(2), T("pad"), N(1)},
            {N(3), T("box"), N(9)}, {N(5), T("mug"), N(6)}, {N(3), T("bag"), N(3)}};
}

// The master's name and number in a paragraph, table 1 with a header row above its template row.
QByteArray OrdersBlank()
{
    return Rtf(Paragraph("Customer #1 no #2") + TableRow({"Item", "Qty"}) + TableRow({"@2", "@3"})
               + Paragraph("end"));
}

const QStringList Ann{"Item|Qty", "pen|2 ", "ink|5 "};
const QStringList Bo{"Item|Qty", "pad|1 "};
const QStringList Cy{"Item|Qty", "cap|4 ", "box|9 ", "bag|3 "};
const QStringList Eve{"Item|Qty", "mug|6 "};

class MasterDetailReportInWord : public TWordHostTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TWordHostTest::SetUp();
        WriteWordRegistry(!GetParam(), GetParam());
        WriteBytes(Here("blank.doc"), OrdersBlank());
        Fill.FileTemplateName = "blank.doc";
        Fill.FileOutName = "result.doc";
        Fill.MasterQueryName = &Masters;
        Fill.DetailQueryName = &Details;
        Fill.RMasterField = "CUSTNO";
        Fill.RDetailField = "CUSTNO";
        Fill.Relation = EQ;
        Fill.IfOutFileExist = ofOverwrite;
        Fill.MasterFirstRecNum = 1;
        Fill.MasterLastRecNum = 3;
        Fill.DetailFirstRecNum = 1;
        Fill.DetailLastRecNum = 0;
    }
    void TearDown() override
    {
        StopPointProbe = nullptr;
        WinWord.reset();
        TWordHostTest::TearDown();
    }

    TResultDocument Result() { return ReadResultDocument(Here("result.doc")); }
    // The copies of the one result document, split at the page breaks between them.
    QStringList Copies() { return Result().Text.split(PageBreak); }
    static std::vector<QStringList> Rows(const TResultDocument &result)
    {
        std::vector<QStringList> rows;
        for (const TResultTable &table : result.Tables)
            rows.push_back(table.Rows);
        return rows;
    }
    void ExpectRunStateFreed() const
    {
        EXPECT_EQ(MessgForm, nullptr);
        EXPECT_TRUE(MacroBatch.isEmpty());
        EXPECT_TRUE(LoadedMacroNames.isEmpty());
        EXPECT_TRUE(FormPosList.empty());
    }

    TFixtureQuery Masters{MasterFields(), FiveMasters()};
    TFixtureQuery Details{DetailFields(), OrderLines()};
    TQelFillMasterDetailForm Fill;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, MasterDetailReportInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

TEST_P(MasterDetailReportInWord, ThreeMastersWithTheirDetailRecordsIntoOneResult)
{
    Fill.Execute();

    const TResultDocument result = Result();
    const QStringList copies = result.Text.split(PageBreak);
    ASSERT_EQ(copies.size(), 3) << result.Text.toStdString();
    EXPECT_TRUE(copies[0].startsWith("Customer Ann no 1 ")) << copies[0].toStdString();
    EXPECT_TRUE(copies[1].startsWith("Customer Bo no 2 ")) << copies[1].toStdString();
    EXPECT_TRUE(copies[2].startsWith("Customer Cy no 3 ")) << copies[2].toStdString();
    for (const QString &copy : copies)
        EXPECT_TRUE(copy.contains("end")) << copy.toStdString();
    EXPECT_EQ(Rows(result), std::vector<QStringList>({Ann, Bo, Cy}));
    EXPECT_EQ(result.CellFont(0, 1, 0), "MS Sans Serif");
    EXPECT_EQ(result.CellFont(0, 0, 0), "Times New Roman");

    // The detail query keeps the last master's filter.
    EXPECT_EQ(Details.Filter(), "CUSTNO=3");
    EXPECT_TRUE(Details.Filtered());
    EXPECT_EQ(Fill.MasterFirstRecNum, 1);
    ExpectRunStateFreed();
    const QStringList cache = ReadTextLines(Here("blank.rps"));
    EXPECT_EQ(cache.value(0), "2");
    EXPECT_EQ(cache.filter(QRegularExpression("^@")), QStringList({"@1"}));
    for (const char *temporary : {"mervolt.mdt", "mervoltt.mdt", "tmp.tmp", "tmpt.tmp", "mervolt.txt", "mervoltd.mdt"})
        EXPECT_FALSE(QFile::exists(Here(temporary))) << temporary;
}

TEST_P(MasterDetailReportInWord, OneDocumentPerMasterAndOnlyTheLastIsShown)
{
    Fill.OutFileNumber = ManyOutFiles;
    Fill.FileOutName = "report";
    Fill.ShowReport = true;
    Fill.Execute();

    EXPECT_FALSE(QFile::exists(Here("report.doc")));
    const QStringList names{"Ann", "Bo", "Cy"};
    const std::vector<QStringList> tables{Ann, Bo, Cy};
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        const TResultDocument result = ReadResultDocument(Here(QString("report%1.doc").arg(ordinal)));
        EXPECT_TRUE(result.Text.startsWith("Customer " + names[ordinal - 1])) << result.Text.toStdString();
        EXPECT_FALSE(result.Text.contains(PageBreak));
        EXPECT_EQ(Rows(result), std::vector<QStringList>({tables[size_t(ordinal - 1)]})) << ordinal;
    }
    EXPECT_FALSE(QFile::exists(Here("report4.doc")));

    // The word processor stays, showing the last master's document only (asked through the
    // object model, which only the VBA dialect's connection has).
    ASSERT_EQ(RunningWordHosts().size(), 1);
    if (GetParam())
        return;
    TAutoObjectPtr word = WinWord;
    TAutoObjectPtr documents = word->Get("Documents").ToObject();
    EXPECT_EQ(documents->Get("Count").ToInteger(), 1);
    EXPECT_TRUE(word->Get("ActiveDocument").ToObject()->Get("FullName").ToString().endsWith("report3.doc"));
}

// Customer 4 has no detail records: its copy loses table 1, and customer 5's copy after it is
// filled from the blank's template row again.
TEST_P(MasterDetailReportInWord, AMasterWithoutDetailRecordsLosesTheTable)
{
    Fill.MasterFirstRecNum = 3;
    Fill.MasterLastRecNum = 5;
    Fill.Execute();

    const TResultDocument result = Result();
    const QStringList copies = result.Text.split(PageBreak);
    ASSERT_EQ(copies.size(), 3) << result.Text.toStdString();
    EXPECT_TRUE(copies[1].startsWith("Customer Dee no 4 ")) << copies[1].toStdString();
    EXPECT_FALSE(copies[1].contains("Item"));
    EXPECT_TRUE(copies[1].contains("end"));
    EXPECT_EQ(Rows(result), std::vector<QStringList>({Cy, Eve}));
    EXPECT_EQ(Fill.MasterFirstRecNum, 3);
    EXPECT_EQ(Details.Filter(), "CUSTNO=5");
}

// Details 2 to 3 of every master: five, one and five detail records give 2 and 3, the only
// one, 2 and 3; the component's detail range is not changed by the run.
TEST_P(MasterDetailReportInWord, TheDetailRangeAppliesAnewToEveryMaster)
{
    std::vector<std::vector<TFieldValue>> lines;
    for (int n = 1; n <= 5; ++n)
        lines.push_back({N(1), T(QString("a%1").arg(n)), N(n)});
    lines.push_back({N(2), T("b1"), N(1)});
    for (int n = 1; n <= 5; ++n)
        lines.push_back({N(3), T(QString("c%1").arg(n)), N(n)});
    TFixtureQuery details(DetailFields(), lines);
    Fill.DetailQueryName = &details;
    Fill.DetailFirstRecNum = 2;
    Fill.DetailLastRecNum = 3;
    Fill.Execute();

    EXPECT_EQ(Rows(Result()), std::vector<QStringList>({{"Item|Qty", "a2|2 ", "a3|3 "},
                                                        {"Item|Qty", "b1|1 "},
                                                        {"Item|Qty", "c2|2 ", "c3|3 "}}));
    EXPECT_EQ(Fill.DetailFirstRecNum, 2);
    EXPECT_EQ(Fill.DetailLastRecNum, 3);
}

TEST_P(MasterDetailReportInWord, WithoutAMasterFieldEveryMasterGetsTheSameDetailRecords)
{
    Details.SetFilter("QTY<3");
    Details.SetFiltered(true);
    Fill.RMasterField.clear();
    Fill.MasterLastRecNum = 2;
    Fill.Execute();

    const QStringList small{"Item|Qty", "pen|2 ", "pad|1 "};
    EXPECT_EQ(Rows(Result()), std::vector<QStringList>({small, small}));
    EXPECT_EQ(Details.Filter(), "QTY<3");
}

// Master greater than or equal to detail: the detail records of at most the master's value.
TEST_P(MasterDetailReportInWord, RelationGreaterOrEqualSelectsTheSmallerDetailValues)
{
    TFixtureQuery limits({{"NAME", ftString, 10}, {"LIMIT", ftInteger, 0}}, {{T("Ten"), N(10)}, {T("Two"), N(2)}});
    TFixtureQuery lines(DetailFields(), {{N(0), T("a"), N(10)}, {N(0), T("b"), N(11)}, {N(0), T("c"), N(2)},
                                         {N(0), T("d"), N(3)}});
    Fill.MasterQueryName = &limits;
    Fill.DetailQueryName = &lines;
    Fill.RMasterField = "LIMIT";
    Fill.RDetailField = "QTY";
    Fill.Relation = GE;
    Fill.Execute();

    const QStringList copies = Copies();
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies[0].startsWith("Customer Ten no 10")) << copies[0].toStdString();
    EXPECT_EQ(Rows(Result()), std::vector<QStringList>({{"Item|Qty", "a |10", "c |2 ", "d |3 "}, {"Item|Qty", "c |2 "}}));
    EXPECT_EQ(lines.Filter(), "QTY<=2");
}

// A field name with a blank, and master values that hold a quote, a blank, an operator or the
// word OR: each master gets exactly the detail records equal to its value.
TEST_P(MasterDetailReportInWord, NamesAndValuesThatAreNotPlainSelectExactlyTheirEquals)
{
    const QStringList keys{"O'Neil", "A OR 1=1", "x' OR 'a'='a"};
    TFixtureQuery masters({{"Customer No", ftString, 20}}, {{T(keys[0])}, {T(keys[1])}, {T(keys[2])}});
    TFixtureQuery lines({{"Customer No", ftString, 20}, {"ITEM", ftString, 10}, {"QTY", ftInteger, 0}},
                        {{T("O'Neil"), T("one"), N(1)}, {T("A"), T("two"), N(2)}, {T("A OR 1=1"), T("three"), N(3)},
                         {T("x"), T("four"), N(4)}, {T("a"), T("five"), N(5)}, {T("x' OR 'a'='a"), T("six"), N(6)}});
    Fill.MasterQueryName = &masters;
    Fill.DetailQueryName = &lines;
    Fill.RMasterField = "Customer No";
    Fill.RDetailField = "Customer No";
    WriteBytes(Here("blank.doc"), Rtf(Paragraph("For #1") + TableRow({"@2", "@3"}) + Paragraph("end")));
    Fill.Execute();

    EXPECT_EQ(Rows(Result()), std::vector<QStringList>({{"one|1 "}, {"three|3 "}, {"six|6 "}}));
    EXPECT_EQ(lines.Filter(), "\"Customer No\"='x'' OR ''a''=''a'");
}

// A blank without a table, and one whose table has no valid column placeholder: the masters'
// fields are filled, no table data file is written and the table stays as in the blank.
TEST_P(MasterDetailReportInWord, WithoutAUsableTableOnlyTheFieldsAreFilled)
{
    struct TCase {
        QByteArray Blank;
        std::vector<QStringList> Tables;
    };
    const std::vector<TCase> cases{
        {Rtf(Paragraph("Customer #1 no #2") + Paragraph("end")), {}},
        {OrdersBlank().replace("@2", "@0").replace("@3", "@9"), {{"Item|Qty", "@0|@9"}, {"Item|Qty", "@0|@9"}}},
    };
    Fill.MasterLastRecNum = 2;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Tables.size());
        WriteBytes(Here("blank.doc"), c.Blank);
        QFile::remove(Here("mervoltt.mdt"));
        bool tableDataWritten = false;
        StopPointProbe = [&](TStopPoint point) {
            // The table scan's request is the only thing written to the table data file.
            if (point == TStopPoint::AfterMaster && ReadBytes(Here("mervoltt.mdt")).count("\r\n") > 1)
                tableDataWritten = true;
        };
        Fill.Execute();
        StopPointProbe = nullptr;
        const TResultDocument result = Result();
        const QStringList copies = result.Text.split(PageBreak);
        ASSERT_EQ(copies.size(), 2) << result.Text.toStdString();
        EXPECT_TRUE(copies[0].startsWith("Customer Ann no 1 ")) << copies[0].toStdString();
        EXPECT_TRUE(copies[1].startsWith("Customer Bo no 2 ")) << copies[1].toStdString();
        EXPECT_EQ(Rows(result), c.Tables);
        EXPECT_FALSE(tableDataWritten);
    }
}

// Stop while the fourth master's detail records are written, and Stop after the fourth master
// was begun but before its detail records: the fourth master is still filled and output, with
// the records written so far (none: a fill of no record leaves the template row as it is), and
// the run ends with the result saved.
TEST_P(MasterDetailReportInWord, StopDuringTheFourthMaster)
{
    struct TCase {
        TStopPoint Point;
        int Seen; // the call of the point within the fourth master at which Stop is pressed
        QStringList Fourth;
        QString Header;
    };
    const std::vector<TCase> cases{
        {TStopPoint::InRecordLoop, 2, {"Item|Qty", "d1|1 "}, "2,1,2,0,1"},
        {TStopPoint::MasterBegun, 1, {"Item|Qty", "@2|@3"}, "2,0,2,0,1"}, // the template row untouched
    };
    std::vector<std::vector<TFieldValue>> lines;
    for (int master = 1; master <= 5; ++master)
        for (int n = 1; n <= 3; ++n)
            lines.push_back({N(master), T(QString(QChar('a' + master - 1)) + QString::number(n)), N(n)});
    TFixtureQuery details(DetailFields(), lines);
    Fill.DetailQueryName = &details;
    Fill.MasterLastRecNum = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Point));
        int master = 0, seen = 0;
        QString header;
        StopPointProbe = [&](TStopPoint point) {
            if (point == TStopPoint::BeforeMaster)
                ++master;
            if (master == 4 && point == c.Point && ++seen == c.Seen)
                MessgForm->CancelBitBtnClick();
            if (master == 4 && point == TStopPoint::AfterMaster)
                header = ReadTextLines(Here("mervoltt.mdt")).value(0);
        };
        Fill.Execute();
        StopPointProbe = nullptr;
        const TResultDocument result = Result();
        const QStringList copies = result.Text.split(PageBreak);
        ASSERT_EQ(copies.size(), 4) << result.Text.toStdString();
        EXPECT_TRUE(copies[3].startsWith("Customer Dee no 4 ")) << copies[3].toStdString();
        const std::vector<QStringList> tables = Rows(result);
        ASSERT_EQ(tables.size(), 4u);
        EXPECT_EQ(tables[0], QStringList({"Item|Qty", "a1|1 ", "a2|2 ", "a3|3 "}));
        EXPECT_EQ(tables[2], QStringList({"Item|Qty", "c1|1 ", "c2|2 ", "c3|3 "}));
        EXPECT_EQ(tables[3], c.Fourth);
        EXPECT_EQ(header, c.Header);
        ExpectRunStateFreed();
    }
}

// A second run on the unchanged blank takes the field placeholders and table 1 from the scan
// cache; an inverted table takes one column per detail record.
TEST_P(MasterDetailReportInWord, ASecondRunFromTheScanCacheAndAnInvertedTable)
{
    WriteBytes(Here("blank.doc"), Rtf(Paragraph("Customer #1 no #2") + TableRow({"Item", "@2"})
                                      + TableRow({"Qty", "@3"}) + Paragraph("end")));
    Fill.InvertedTable = true;
    Fill.MasterLastRecNum = 2;
    Fill.Execute();
    const std::vector<QStringList> inverted{{"Item|pen|ink", "Qty|2 |5 "}, {"Item|pad", "Qty|1 "}};
    EXPECT_EQ(Rows(Result()), inverted);
    const qint64 cacheDate = GetFileDate(Here("blank.rps"));
    const QStringList cache = ReadTextLines(Here("blank.rps"));
    ASSERT_GT(cacheDate, 0);
    ASSERT_EQ(cache.value(0), "2");
    ASSERT_TRUE(cache.contains("@1"));

    Fill.Execute();
    EXPECT_EQ(GetFileDate(Here("blank.rps")), cacheDate); // nothing was scanned, nothing stored
    EXPECT_EQ(ReadTextLines(Here("blank.rps")), cache);
    const TResultDocument result = Result();
    EXPECT_EQ(result.Text.count(PageBreak), 1);
    EXPECT_TRUE(result.Text.startsWith("Customer Ann no 1 ")) << result.Text.toStdString();
    EXPECT_EQ(Rows(result), inverted);
}

// A detail filter that the data layer refuses (a field the detail query lacks, a master value
// that is no number for a number field) ends the run with its error, the progress window
// closed and the run's lists freed.
TEST_P(MasterDetailReportInWord, ARefusedDetailFilterEndsTheRunWithItsError)
{
    Fill.RDetailField = "NOPE";
    const EDatabaseError unknown = ErrorOf<EDatabaseError>([&] { Fill.Execute(); });
    EXPECT_TRUE(unknown.Message().contains("NOPE")) << unknown.Message().toStdString();
    ExpectRunStateFreed();

    Fill.RMasterField = "NAME";
    Fill.RDetailField = "QTY";
    const EDatabaseError mismatch = ErrorOf<EDatabaseError>([&] { Fill.Execute(); });
    EXPECT_TRUE(mismatch.Message().contains("Ann")) << mismatch.Message().toStdString();
    ExpectRunStateFreed();

    Fill.RMasterField = "MISSING";
    EXPECT_THROW(Fill.Execute(), EDatabaseError);
    ExpectRunStateFreed();
}

// The blank and the result of the same file name (in any case) are refused before the word
// processor is touched; so is a missing blank or a query that is not open.
TEST_P(MasterDetailReportInWord, NamesAndQueriesAreCheckedBeforeTheWordProcessorIsTouched)
{
    Fill.FileOutName = Here("sub/BLANK.DOC");
    const EDuplicateName same = ErrorOf<EDuplicateName>([&] { Fill.Execute(); });
    EXPECT_EQ(same.Message(), "The blank and resulting file should be different!");

    Fill.FileOutName = "result.doc";
    Fill.FileTemplateName = "missing.doc";
    EXPECT_THROW(Fill.Execute(), Exception);

    Fill.FileTemplateName = "blank.doc";
    TFixtureQuery closed(DetailFields(), {});
    closed.Close();
    Fill.DetailQueryName = &closed;
    const Exception notOpen = ErrorOf<Exception>([&] { Fill.Execute(); });
    EXPECT_TRUE(notOpen.Message().contains("detail query")) << notOpen.Message().toStdString();
    EXPECT_TRUE(RunningWordHosts().isEmpty());
    ExpectRunStateFreed();
    EXPECT_FALSE(QFile::exists(Here("result.doc")));
}
