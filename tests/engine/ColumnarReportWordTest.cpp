// Whole columnar reports in a real wordhost, in both dialects: the tables of one copy of the
// blank filled from their queries and the copy written as one result document, read back; the
// call modes, the stop points and the scan cache; and the macro error log free of names the
// word processor does not know (checked by the fixture at the end of every test).
#include "ColumnarRun.h"
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ResultDocument.h"
#include "RtfPieces.h"
#include "ScanCache.h"
#include "TableScanResults.h"
#include "TestSupport.h"
#include "WordHostFixture.h"

#include "CodePage.h"
#include "DocumentLines.h"
#include "MacroErrorLog.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Tick = QString(QChar(0xFE));
const QChar LineBreak(11);

QString Here(const QString &name)
{
    return QDir::current().filePath(name);
}

TFieldValue T(const char *text)
{
    return TFieldValue::Text(QString::fromUtf8(text));
}

TFieldValue N(qint64 value)
{
    return TFieldValue::Integer(value);
}

// One table call of a run: the table's number in the blank and its query.
struct TTableCall {
    int TableNum;
    TQuery *Query;
    bool Inverted = false;
    int First = 1;
    int Last = 0;
};

class ColumnarReportInWord : public TWordHostTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TWordHostTest::SetUp();
        WriteWordRegistry(!GetParam(), GetParam());
        Table.FileTemplateName = "blank.doc";
        Table.FileOutName = "result.doc";
    }
    void TearDown() override
    {
        StopPointProbe = nullptr;
        WinWord.reset();
        TWordHostTest::TearDown();
    }

    // The calls the designer makes: a start, one call per table, a finish.
    void RunReport(const std::vector<TTableCall> &calls)
    {
        Table.Mode = 1;
        Table.TableCount = int(calls.size());
        Table.Execute();
        int index = 0;
        for (const TTableCall &call : calls) {
            Table.Mode = 2;
            Table.TableIndex = ++index;
            Table.TableNum = call.TableNum;
            Table.QueryName = call.Query;
            Table.InvertedTable = call.Inverted;
            Table.FirstRecNum = call.First;
            Table.LastRecNum = call.Last;
            Table.Execute();
        }
        Table.Mode = 3;
        Table.Execute();
    }

    TResultDocument Result() { return ReadResultDocument(Here("result.doc")); }
    void CheckThreeTables();

    TFixtureQuery Orders{{{"NAME", ftString, 10}, {"QTY", ftInteger, 0}, {"PAID", ftBoolean, 0}, {"NOTE", ftMemo, 0}},
                         {{T("Ann \"A\""), N(3), N(1), T("a\r\nb")},
                          {T("Bo"), N(12), N(0), T("c")},
                          {T("Cy"), N(7), TFieldValue(), TFieldValue()}}};
    TFixtureQuery Items{{{"ITEM", ftString, 10}, {"COUNT", ftInteger, 0}},
                        {{T("pen"), N(2)}, {T("ink"), N(5)}, {T("pad"), N(1)}}};
    TFixtureQuery Nothing{{{"X", ftString, 10}}, {}};
    TFixtureQuery Five{{{"F1", ftString, 4}, {"F2", ftString, 4}, {"F3", ftString, 4}, {"F4", ftString, 4},
                        {"F5", ftString, 4}},
                       {{T("a1"), T("a2"), T("a3"), T("a4"), T("a5")}}};
    TQelFillTable Table;
};

// Orders with two rows above the template row and one below it; items in an inverted table; a
// table whose query will be empty.
QByteArray ThreeTablesBlank()
{
    return Rtf(Paragraph("Orders") + TableRow({"Name", "Qty", "Mark", "Paid", "Note"})
               + TableRow({"-", "-", "-", "-", "-"}) + TableRow({"@1", "@2 kg", "keep", "@3", "@4"})
               + TableRow({"old", "old", "old", "old", "old"}) + Paragraph("middle") + TableRow({"Item", "@1"})
               + TableRow({"Count", "@2"}) + Paragraph("between") + TableRow({"Gone", "@1"}) + Paragraph("end"));
}

const QStringList FilledOrders{"Name|Qty|Mark|Paid|Note",
                               "-|-|-|-|-",
                               "Ann 'A'|3    |keep|" + Tick + "|a" + LineBreak + "b",
                               "Bo|12   |old|o|c ",
                               "Cy|7    ||o|  "};
const QStringList FilledItems{"Item|pen|ink|pad", "Count|2 |5 |1 "};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, ColumnarReportInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

TEST_P(ColumnarReportInWord, ThreeTablesFromThreeQueriesIntoOneResult)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    RunReport({{1, &Orders}, {2, &Items, true}, {3, &Nothing}});
    CheckThreeTables();

    // The same with the word processor shown: its document windows come and go between the
    // calls, and every table call still acts on the copy of the blank.
    Table.ShowWinword = true;
    Table.ShowReport = true;
    Table.IfOutFileExist = ofOverwrite;
    RunReport({{1, &Orders}, {2, &Items, true}, {3, &Nothing}});
    CheckThreeTables();
}

void ColumnarReportInWord::CheckThreeTables()
{
    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 2u) << result.Text.toStdString();
    EXPECT_EQ(result.Tables[0].Rows, FilledOrders);
    EXPECT_EQ(result.Tables[1].Rows, FilledItems);
    EXPECT_TRUE(result.Tables[0].RowsKeepTogether);
    EXPECT_TRUE(result.Tables[1].RowsKeepTogether);
    EXPECT_TRUE(result.Text.startsWith("Orders\r")) << result.Text.toStdString();
    EXPECT_FALSE(result.Text.contains("Gone"));
    for (const char *paragraph : {"middle", "between", "end"})
        EXPECT_TRUE(result.Text.contains(paragraph)) << paragraph;
    EXPECT_EQ(result.CellFont(0, 3, 0), "MS Sans Serif");
    EXPECT_EQ(result.CellFont(0, 2, 3), "WingDings");
    EXPECT_EQ(result.CellFont(0, 0, 0), "Times New Roman");

    EXPECT_EQ(Table.TableNum, 0);
    EXPECT_EQ(Table.TableIndex, 0);
    EXPECT_EQ(Table.TableCount, 0);
    EXPECT_EQ(Table.Mode, 3);
    EXPECT_EQ(MessgForm, nullptr);
    const QStringList cache = ReadTextLines(Here("blank.rps"));
    EXPECT_EQ(cache.filter(QRegularExpression("^@")), QStringList({"@1", "@2", "@3"}));
    for (const char *temporary : {"mervoltt.mdt", "tmpt.tmp", "mervolt.txt", "mervoltd.mdt"})
        EXPECT_FALSE(QFile::exists(Here(temporary))) << temporary;
}

TEST_P(ColumnarReportInWord, ASecondRunTakesEveryTableFromTheScanCacheUntilTheBlankChanges)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    RunReport({{1, &Orders}, {2, &Items, true}, {3, &Nothing}});
    const qint64 cacheDate = GetFileDate(Here("blank.rps"));
    const QByteArray cache = ReadBytes(Here("blank.rps"));
    ASSERT_GT(cacheDate, 0);

    Table.IfOutFileExist = ofOverwrite;
    RunReport({{1, &Orders}, {2, &Items, true}, {3, &Nothing}});
    EXPECT_EQ(GetFileDate(Here("blank.rps")), cacheDate); // nothing was scanned, nothing stored
    TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 2u);
    EXPECT_EQ(result.Tables[0].Rows, FilledOrders);
    EXPECT_EQ(result.Tables[1].Rows, FilledItems);

    // The blank changes: its tables are scanned again and the cache written anew.
    WriteBytes(Here("blank.doc"), Rtf(TableRow({"@2", "@1"}) + Paragraph("end")));
    RunReport({{1, &Items}});
    EXPECT_NE(ReadBytes(Here("blank.rps")), cache);
    result = Result();
    ASSERT_EQ(result.Tables.size(), 1u);
    EXPECT_EQ(result.Tables[0].Rows, QStringList({"2 |pen", "5 |ink", "1 |pad"}));
}

// The cells of Part of the column placeholder's rules, found by the scan inside the word
// processor for a query of five fields, with a blank that begins with a table.
TEST_P(ColumnarReportInWord, TheScanFindsTheFieldOfEachCell)
{
    const QStringList cells{"Name @2", "@3 kg", "@0004", "@00004", "@6", "@0", "@", "12", "Qty @3 per 2 boxes", ""};
    WriteBytes(Here("blank.doc"), Rtf(TableRow(cells) + Paragraph("end")));
    RunReport({{1, &Five}});

    EXPECT_EQ(ReadTextLines(Here("blank.rps")),
              QStringList({"@1", "1 1", "10 10 1", "1", "10", "1 1 7", "1 2 5", "1 3 5", "1 -1 0", "1 -1 0", "1 -1 0",
                           "1 -1 0", "1 -1 0", "1 -1 0", "1 -1 0"}));
    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 1u);
    EXPECT_EQ(result.Tables[0].Rows,
              QStringList({"a2     |a3   |a4   |@00004|@6|@0|@|12|Qty @3 per 2 boxes|"}));
}

// A table whose only placeholder is @1 opens the blank; a table without a valid placeholder;
// the blank's own bookmark "temp"; a table number beyond the blank's tables.
TEST_P(ColumnarReportInWord, TablesWithoutPlaceholdersOrBeyondTheBlankStayAsTheyAre)
{
    WriteBytes(Here("blank.doc"), Rtf(TableRow({"Title", "@1"}) + Paragraph("keep " + Bookmarked("temp", "mark"))
                                      + TableRow({"@6", "@0", "x"}) + Paragraph("end")));
    RunReport({{1, &Orders}, {2, &Five}, {7, &Orders}});

    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 2u);
    EXPECT_EQ(result.Tables[0].Rows, QStringList({"Title|Ann 'A'", "|Bo", "|Cy"}));
    EXPECT_EQ(result.Tables[1].Rows, QStringList({"@6|@0|x"}));
    EXPECT_TRUE(result.Text.contains("keep mark")) << result.Text.toStdString();
    const QStringList cache = ReadTextLines(Here("blank.rps"));
    EXPECT_EQ(cache.mid(cache.indexOf("@2"), 4), QStringList({"@2", "2 1", "3 3 1", "-1"}));
    EXPECT_EQ(cache.mid(cache.indexOf("@7")), QStringList({"@7", "7 0"}));
    EXPECT_FALSE(TableExists);
}

TEST_P(ColumnarReportInWord, OneCallDoesStartTableAndFinishAndTableZeroIsTableOne)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    Table.Mode = 0;
    Table.TableNum = 0;
    Table.QueryName = &Orders;
    Table.FirstRecNum = 2;
    Table.LastRecNum = 0;
    Table.Execute();

    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 3u);
    EXPECT_EQ(result.Tables[0].Rows.mid(2), QStringList({"Bo|12   |keep|o|c ", "Cy|7    |old|o|  "}));
    EXPECT_EQ(result.Tables[1].Rows, QStringList({"Item|@1", "Count|@2"}));
    EXPECT_EQ(ReadTextLines(Here("blank.rps")).value(0), "@1");
    EXPECT_EQ(Table.FirstRecNum, 2);
    EXPECT_EQ(Table.Mode, 0);
}

TEST_P(ColumnarReportInWord, ARunThatFindsNoTableSavesTheResultUnchanged)
{
    WriteBytes(Here("blank.doc"), Rtf(Paragraph("no tables here")));
    WriteBytes(Here("result.doc"), Rtf(Paragraph("Old text")));
    RunReport({{1, &Orders}, {2, &Items}});
    EXPECT_EQ(Result().Text, "Old text\r");

    QFile::remove(Here("result.doc"));
    RunReport({{4, &Orders}});
    EXPECT_TRUE(QFile::exists(Here("result.doc")));
    EXPECT_FALSE(Result().Text.contains("no tables"));
}

TEST_P(ColumnarReportInWord, AModeOutsideTheFourDoesNothingButCopyShowWinword)
{
    Table.Mode = 5;
    Table.ShowWinword = true;
    WordVisible = false;
    Table.Execute();
    EXPECT_TRUE(WordVisible);
    EXPECT_TRUE(RunningWordHosts().isEmpty());
    EXPECT_EQ(MessgForm, nullptr);

    Table.Mode = 2; // no start call: refused, nothing touched
    Table.QueryName = &Orders;
    EXPECT_THROW(Table.Execute(), Exception);
    EXPECT_TRUE(RunningWordHosts().isEmpty());
}

// Stop pressed at each stop point while table 2 of 4 is under way: the tables before it are
// filled, it keeps its placeholders (filled with the records written so far when Stop comes in
// the record loop), the later ones keep theirs, and the finish saves the result.
TEST_P(ColumnarReportInWord, StopAtEachStopPointOfTheSecondTable)
{
    struct TCase {
        TStopPoint Point;
        int Seen; // the call of the point in table 2 at which Stop is pressed
        bool Empty;
        QStringList Second;
    };
    const std::vector<TCase> cases{
        {TStopPoint::BeforeTable, 1, false, {"@1"}},
        {TStopPoint::AfterScan, 1, false, {"@1"}},
        {TStopPoint::BeforeNoData, 1, true, {"@1"}},
        {TStopPoint::BeforeRecords, 1, false, {"@1"}},
        {TStopPoint::InRecordLoop, 2, false, {"pen"}},
        {TStopPoint::InRecordLoop, 4, false, {"pen", "ink"}},
    };
    WriteBytes(Here("blank.doc"), Rtf(TableRow({"@1"}) + Paragraph("a") + TableRow({"@1"}) + Paragraph("b")
                                      + TableRow({"@1"}) + Paragraph("c") + TableRow({"@1"}) + Paragraph("d")));
    Table.IfOutFileExist = ofOverwrite;
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Point) * 10 + c.Seen);
        int seen = 0;
        StopPointProbe = [&](TStopPoint point) {
            if (Table.TableIndex == 2 && point == c.Point && ++seen == c.Seen)
                MessgForm->CancelBitBtnClick();
        };
        RunReport({{1, &Items}, {2, c.Empty ? &Nothing : &Items}, {3, &Items}, {4, &Items}});
        StopPointProbe = nullptr;
        const TResultDocument result = Result();
        ASSERT_EQ(result.Tables.size(), 4u);
        EXPECT_EQ(result.Tables[0].Rows, QStringList({"pen", "ink", "pad"}));
        EXPECT_EQ(result.Tables[1].Rows, c.Second);
        EXPECT_EQ(result.Tables[2].Rows, QStringList({"@1"}));
        EXPECT_EQ(result.Tables[3].Rows, QStringList({"@1"}));
        EXPECT_EQ(MessgForm, nullptr);
    }
}

TEST_P(ColumnarReportInWord, StopInOneCallBeforeTheRecordsStillSavesTheResult)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    StopPointProbe = [](TStopPoint point) {
        if (point == TStopPoint::BeforeRecords)
            MessgForm->CancelBitBtnClick();
    };
    Table.Mode = 0;
    Table.TableNum = 2;
    Table.QueryName = &Items;
    Table.InvertedTable = true;
    Table.FirstRecNum = 1;
    Table.Execute();
    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 3u);
    EXPECT_EQ(result.Tables[1].Rows, QStringList({"Item|@1", "Count|@2"}));
    EXPECT_EQ(MessgForm, nullptr);
}

// The word processor cannot write the scan file (a folder stands in its place): once the scan's
// batch has returned the table call ends with an error naming the file, the progress window
// closed and nothing stored in the scan cache.
TEST_P(ColumnarReportInWord, AScanFileThatIsAFolderEndsTheRunWithAnError)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    ASSERT_TRUE(QDir::current().mkdir("tmpt.tmp"));
    Table.Mode = 1;
    Table.Execute();
    Table.Mode = 2;
    Table.TableNum = 1;
    Table.QueryName = &Orders;
    const Exception error = ErrorOf<Exception>([&] { Table.Execute(); });
    EXPECT_TRUE(error.Message().contains(Here("tmpt.tmp"))) << error.Message().toStdString();
    QDir::current().rmdir("tmpt.tmp");
    // Inside the word processor the scan could not open its file, and every line that writes to
    // it failed after that.
    const TMacroErrorLog log;
    QList<TMacroErrorEntry> logged = log.Read();
    logged.removeIf([](const TMacroErrorEntry &e) { return IsSwallowedOnPurpose(e); });
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.front().Message.contains(Here("tmpt.tmp"))) << logged.front().Message.toStdString();
    for (const TMacroErrorEntry &e : logged)
        EXPECT_EQ(e.Macro.section('.', -1), "mervoltscant") << TMacroErrorLog::FormatLine(e).toStdString();
    log.Clear();
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    EXPECT_FALSE(QFile::exists(Here("result.doc")));
    EXPECT_EQ(MessgForm, nullptr);
}

// Stop pressed while the scan's batch runs: the wait for the scan file sees it, nothing is
// stored in the scan cache, and no table call finds its table, so the copy is dropped and the
// result saved without it.
TEST_P(ColumnarReportInWord, StopDuringTheScanStoresNothing)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    StopPointProbe = [](TStopPoint point) {
        if (point == TStopPoint::BeforeTable && !StopFlag)
            QTimer::singleShot(0, [] {
                if (MessgForm)
                    MessgForm->CancelBitBtnClick();
            });
    };
    RunReport({{1, &Orders}, {2, &Items, true}});
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    EXPECT_TRUE(QFile::exists(Here("result.doc")));
    EXPECT_EQ(Result().Tables.size(), 0u);
    EXPECT_EQ(MessgForm, nullptr);
}

// A value the code page cannot hold ends the run with the error that names the field and the
// page, the table data file as it was; a cached cell naming a field the query no longer has
// ends it with an error naming the table and the field.
TEST_P(ColumnarReportInWord, AFailedTableCallNamesWhatFailedAndClosesTheProgressWindow)
{
    WriteBytes(Here("blank.doc"), ThreeTablesBlank());
    TFixtureQuery foreign{{{"ITEM", ftString, 10}, {"COUNT", ftInteger, 0}},
                          {{T("pen"), N(1)}, {TFieldValue::Text(QString::fromUtf8("\xce\xa9mega")), N(2)}}};
    QByteArray before;
    StopPointProbe = [&](TStopPoint point) {
        if (point == TStopPoint::BeforeRecords)
            before = ReadBytes(Here("mervoltt.mdt"));
    };
    Table.Mode = 1;
    Table.Execute();
    Table.Mode = 2;
    Table.TableNum = 2;
    Table.QueryName = &foreign;
    const ECodePageError error = ErrorOf<ECodePageError>([&] { Table.Execute(); });
    EXPECT_TRUE(error.Message().contains("ITEM")) << error.Message().toStdString();
    EXPECT_TRUE(error.Message().contains("windows-1252")) << error.Message().toStdString();
    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(ReadBytes(Here("mervoltt.mdt")), before);
    StopPointProbe = nullptr;

    // The cache now knows table 1 for a query of four fields; a query of two meets "@3".
    RunReport({{1, &Orders}});
    Table.Mode = 1;
    Table.Execute();
    Table.Mode = 2;
    Table.TableNum = 1;
    Table.QueryName = &Items;
    const Exception stale = ErrorOf<Exception>([&] { Table.Execute(); });
    EXPECT_TRUE(stale.Message().contains("Table 1")) << stale.Message().toStdString();
    EXPECT_TRUE(stale.Message().contains("field 3")) << stale.Message().toStdString();
    EXPECT_EQ(MessgForm, nullptr);
}
