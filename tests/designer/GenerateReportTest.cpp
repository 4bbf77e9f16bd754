// "Generate report" on a report-parameters window, through a real word processor: what each
// kind copies into its fill component, the queries of the grid's rows, the record cells, the
// existing-result question, the phases of a columnar run, the messages and beeps, and the
// queries left closed and empty whatever the run's end.
#include "GenerateTest.h"

#include "ColumnarRun.h"
#include "QelMessg.h"
#include "StringGrid.h"
#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString Completed = "The creation of the report is completed!";

// The names of People that the result's text holds, in People's order.
QStringList NamesIn(const QString &text)
{
    QStringList names;
    for (const QString &name : People)
        if (text.contains("Name: " + name + " "))
            names << name;
    return names;
}

} // namespace

TEST_F(GenerateTest, AFormReportFillsTheGridsRecordRangeAndSaysItIsComplete)
{
    TFp &window = FormWindow(" 3 ", "q");
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_TRUE(window.ReportMade());
    EXPECT_EQ(NamesIn(Result().Text), QStringList({"Cy", "Di", "Ed"}));
    EXPECT_TRUE(Result().Text.contains("Name: Cy from Kyiv"));
    EXPECT_EQ(window.QelFillForm1.FirstRecNum, 3);
    EXPECT_EQ(window.QelFillForm1.LastRecNum, 0);
    EXPECT_EQ(window.QelFillForm1.QueryName, &window.qW);
    ASSERT_EQ(Responder->Prompts().size(), 1u);
    EXPECT_EQ(Responder->LastPrompt().Text, Completed);
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    EXPECT_EQ(Responder->Beeps(), 0);
    ExpectQueriesCleanedUp(window);
}

TEST_F(GenerateTest, RecordCellsAreReadAsWholeNumbersAndTheRestFallsBackToTheWholeTable)
{
    struct Case {
        const char *First, *Last;
        int FirstRecNum, LastRecNum;
        QStringList Names;
    };
    const Case cases[] = {
        {"$10", "-2", 16, -2, {"Ed"}},          // beyond the end, and to the last record
        {"", "", 1, 0, People},                  // empty cells
        {"2", "0x3", 2, 3, {"Bo", "Cy"}},
        {"+2", "X4", 2, 4, {"Bo", "Cy", "Di"}},
        {"1.5", "99999999999", 1, 0, People},    // not whole, too large
        {"4", "2", 4, 2, {"Bo", "Cy", "Di"}},    // backwards
    };
    TFp &window = FormWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.First) + " " + c.Last);
        SetRow(window, 1, {"", Db, "people.dbf", "", c.First, c.Last});
        Responder->ThenButton(mrOk);
        Generate();
        EXPECT_EQ(window.QelFillForm1.LastRecNum, c.LastRecNum);
        EXPECT_EQ(NamesIn(Result().Text), c.Names);
        // The run writes the first record number back corrected; the cell's value is what it
        // was given, as the next case shows by starting afresh.
        if (c.FirstRecNum >= 1 && c.FirstRecNum <= People.size() && c.FirstRecNum <= c.LastRecNum) {
            EXPECT_EQ(window.QelFillForm1.FirstRecNum, c.FirstRecNum);
        }
    }
}

TEST_F(GenerateTest, TheRowsSqlLinesReplaceTheQueryOverTheWholeTable)
{
    TFp &window = FormWindow();
    SetSql(window, 1, {"SELECT * FROM \"people.dbf\"", "WHERE CITY = 'Rome' OR CITY = 'Lima'"});
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_EQ(NamesIn(Result().Text), QStringList({"Bo", "Di"}));
    ExpectQueriesCleanedUp(window);
    // The SQL stays with the row for the next run.
    ASSERT_NE(window.sg1->RowLines(1), nullptr);
    EXPECT_EQ(window.sg1->RowLines(1)->size(), 2);
}

TEST_F(GenerateTest, TheAskPolicyAsksOnlyForAFileOfTheNameAsTypedAndRemembersTheAnswer)
{
    TFp &window = FormWindow("1", "1");
    window.FileOutNameEdit->setText("report");
    window.rbR2->setChecked(true);
    ASSERT_EQ(window.OverAppValue(), oaAsk);
    const QString question = "File \"report\" already exist.Overwrite ?\n\r \"Yes\"-overwrite, \"No\"-append";
    const auto sheets = [] { return ReadResultDocument("report.doc").Text.count("Name: Ann "); };

    // report.doc is there, "report" is not: no question, the run appends (the window's start).
    WriteBytes("report.doc", ReadBytes("blank.rtf"));
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_EQ(PromptTexts(), QStringList({Completed}));
    EXPECT_EQ(window.QelFillForm1.IfOutFileExist, ofAppend);
    EXPECT_EQ(sheets(), 1);

    // A file of the name as typed: the question. Appending opens that file (a copy of the blank,
    // unfilled) and saves it with the record's copy as report.doc.
    WriteBytes("report", ReadBytes("blank.rtf"));
    struct Answer {
        TModalResult Button;
        int Overwrite;
        int Sheets;
    };
    for (const Answer &a : {Answer{mrYes, ofOverwrite, 1}, Answer{mrNo, ofAppend, 1}}) {
        Responder->ThenButton(a.Button).ThenButton(mrOk);
        Generate();
        const TPrompt &asked = Responder->Prompts().at(Responder->Prompts().size() - 2);
        EXPECT_EQ(asked.Text, question);
        EXPECT_EQ(asked.Caption, "Attention");
        EXPECT_EQ(asked.Buttons, TMsgButtons::YesNoCancel);
        EXPECT_EQ(asked.Icon, TMsgIcon::Question);
        EXPECT_EQ(window.Overwrite(), a.Overwrite);
        EXPECT_EQ(window.QelFillForm1.IfOutFileExist, a.Overwrite);
        EXPECT_EQ(sheets(), a.Sheets);
    }

    // Cancel runs nothing and shows nothing more.
    Responder->ThenButton(mrYes).ThenButton(mrOk);
    Generate();
    const size_t before = Responder->Prompts().size();
    Responder->ThenButton(mrCancel);
    Generate();
    EXPECT_EQ(Responder->Prompts().size(), before + 1);
    EXPECT_FALSE(window.ReportMade());
    EXPECT_EQ(sheets(), 1);

    // Without the file the last answer (Yes) holds.
    QFile::remove("report");
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_EQ(Responder->LastPrompt().Text, Completed);
    EXPECT_EQ(window.QelFillForm1.IfOutFileExist, ofOverwrite);
    EXPECT_EQ(sheets(), 1);
}

TEST_F(GenerateTest, AColumnarReportRunsStartThreeTablesAndFinishWithTheRowsNumbersAndRanges)
{
    TFp &window = ColumnarWindow(3);
    SetRow(window, 1, {"3", Db, "people.dbf", "", "1", "2", "No"});
    SetRow(window, 2, {" 1 ", Db, "people.dbf", "", "", "", "No"});
    SetSql(window, 2, {"SELECT * FROM \"people.dbf\" WHERE CITY = 'Kyiv'"});
    // Only the exact "Yes" inverts.
    SetRow(window, 3, {"2", Db, "people.dbf", "", "4", "0", "yes"});
    // What each table call was given, seen as the call begins its table.
    const TQelFillTable &fill = window.QelFillTable1;
    QStringList calls;
    StopPointProbe = [&](TStopPoint point) {
        if (point == TStopPoint::BeforeTable)
            calls << QString("%1 of %2: table %3, records %4-%5%6")
                         .arg(fill.TableIndex)
                         .arg(fill.TableCount)
                         .arg(fill.TableNum)
                         .arg(fill.FirstRecNum)
                         .arg(fill.LastRecNum)
                         .arg(fill.InvertedTable ? ", inverted" : "");
    };
    Generate();
    StopPointProbe = nullptr;
    EXPECT_EQ(calls, QStringList({"1 of 3: table 3, records 1-2", "2 of 3: table 1, records 1-0",
                                  "3 of 3: table 2, records 4-0"}));
    EXPECT_TRUE(window.ReportMade());
    // No completion message, no beep.
    EXPECT_TRUE(Responder->Prompts().empty());
    EXPECT_EQ(Responder->Beeps(), 0);
    const TResultDocument result = Result();
    ASSERT_EQ(result.Tables.size(), 3u);
    EXPECT_EQ(result.Tables[0].Rows, QStringList({"Cy|Kyiv"}));
    EXPECT_EQ(result.Tables[1].Rows, QStringList({"Di", "Ed"}));
    EXPECT_EQ(result.Tables[2].Rows, QStringList({"Oslo|Ann", "Rome|Bo"}));
    // The finish call came last, with row 1's range.
    EXPECT_EQ(fill.Mode, 3);
    EXPECT_EQ(fill.FirstRecNum, 1);
    EXPECT_EQ(fill.LastRecNum, 2);
    ExpectQueriesCleanedUp(window);
}

TEST_F(GenerateTest, AColumnarRowWithoutANumberFillsTableOne)
{
    for (const char *number : {"", "two", "1x"}) {
        SCOPED_TRACE(number);
        TFp &window = ColumnarWindow(1);
        SetRow(window, 1, {number, Db, "people.dbf", "", "1", "1", "No"});
        int tableNum = 0;
        StopPointProbe = [&](TStopPoint point) {
            if (point == TStopPoint::BeforeTable)
                tableNum = window.QelFillTable1.TableNum;
        };
        Generate();
        StopPointProbe = nullptr;
        EXPECT_EQ(tableNum, 1);
        const TResultDocument result = Result();
        ASSERT_FALSE(result.Tables.empty());
        EXPECT_EQ(result.Tables[0].Rows, QStringList({"Ann|Oslo"}));
        CloseUnsaved(window);
    }
}

TEST_F(GenerateTest, AnErrorInOnePhaseOfAColumnarRunEndsTheRun)
{
    struct Case {
        const char *Name;
        int BadRow;
    };
    for (const Case c : {Case{"the start call's row", 1}, Case{"the second table", 2}}) {
        SCOPED_TRACE(c.Name);
        TFp &window = ColumnarWindow(3);
        for (int r = 1; r <= 3; ++r)
            SetRow(window, r, {QString::number(r), Db, r == c.BadRow ? "missing.dbf" : "people.dbf", "", "1", "0", "No"});
        Responder->ThenButton(mrOk);
        Generate();
        EXPECT_FALSE(window.ReportMade());
        ASSERT_EQ(Responder->Prompts().size(), 1u);
        EXPECT_TRUE(Responder->LastPrompt().Text.contains("missing")) << Responder->LastPrompt().Text.toStdString();
        EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
        // The finish call was never made: no result document.
        EXPECT_FALSE(QFile::exists("result.doc"));
        EXPECT_EQ(window.QelFillTable1.Mode, c.BadRow == 1 ? 1 : 2);
        EXPECT_EQ(MessgForm, nullptr);
        ExpectQueriesCleanedUp(window);
        CloseUnsaved(window);
    }
}

TEST_F(GenerateTest, AMasterDetailRunTakesTheMastersRecordCellsAsTheyStand)
{
    TFp &window = MasterDetailWindow();
    SetRow(window, 1, {"", Db, "people.dbf", "", "3 ", " 2"});
    SetRow(window, 2, {"", Db, "visits.dbf", "", "3 ", " 2 ", "yes"});
    SetRow(window, 4, {"", "NAME", "<>", "WHO"});
    Responder->ThenButton(mrOk);
    Generate();
    const TQelFillMasterDetailForm &fill = window.QelFillMasterDetailForm1;
    EXPECT_EQ(fill.MasterLastRecNum, 2);
    EXPECT_EQ(fill.DetailFirstRecNum, 3);
    EXPECT_EQ(fill.DetailLastRecNum, 2);
    EXPECT_FALSE(fill.InvertedTable);
    EXPECT_EQ(fill.RMasterField, "NAME");
    EXPECT_EQ(fill.RDetailField, "WHO");
    EXPECT_EQ(fill.Relation, NE);
    EXPECT_EQ(fill.MasterQueryName, &window.qW);
    EXPECT_EQ(fill.DetailQueryName, &window.qW2);
    EXPECT_EQ(fill.FileTemplateName, QDir::current().filePath("guests.rtf")); // completed by the run
    // "3 " with its blank behind is no whole number: the master range starts at 1.
    EXPECT_EQ(fill.MasterFirstRecNum, 1);
    ExpectQueriesCleanedUp(window);
    EXPECT_TRUE(window.ReportMade());
}

TEST_F(GenerateTest, AMasterDetailReportFillsEachMastersTableWithItsDetails)
{
    TFp &window = MasterDetailWindow();
    SetRow(window, 1, {"", Db, "people.dbf", "", "1", "3"});
    Responder->ThenButton(mrOk);
    Generate();
    ASSERT_TRUE(window.ReportMade()) << PromptTexts().join("; ").toStdString();
    EXPECT_EQ(PromptTexts(), QStringList({Completed}));
    const TResultDocument result = Result();
    EXPECT_TRUE(result.Text.contains("Guest Ann"));
    EXPECT_TRUE(result.Text.contains("Guest Cy"));
    EXPECT_FALSE(result.Text.contains("Guest Di"));
    ASSERT_GE(result.Tables.size(), 2u);
    EXPECT_EQ(result.Tables[0].Rows, QStringList({"Paris", "Bern"}));
    EXPECT_EQ(result.Tables[1].Rows, QStringList({"Riga"}));
    ExpectQueriesCleanedUp(window);
    // The detail filter the run left does not stop the next run over another detail source.
    SetRow(window, 2, {"", Db, "people.dbf", "", "1", "0", "No"});
    SetRow(window, 4, {"", "NAME", "=", "NAME"});
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_TRUE(window.ReportMade());
}

TEST_F(GenerateTest, ARunWhoseExecuteFailsShowsTheErrorAndLeavesTheQueriesClosedAndEmpty)
{
    // No word processor can be reached.
    WriteWordRegistry(false, false);
    const std::function<TFp &()> windows[] = {
        [this]() -> TFp & { return FormWindow(); },
        [this]() -> TFp & {
            TFp &window = ColumnarWindow(1);
            SetRow(window, 1, {"1", Db, "people.dbf", "", "1", "0", "No"});
            return window;
        },
        [this]() -> TFp & { return MasterDetailWindow(); },
    };
    for (const auto &make : windows) {
        TFp &window = make();
        SCOPED_TRACE(window.ReportKind());
        Responder->ThenButton(mrOk);
        Generate();
        EXPECT_FALSE(window.ReportMade());
        ASSERT_EQ(Responder->Prompts().size(), 1u);
        EXPECT_NE(Responder->LastPrompt().Text, Completed);
        EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
        EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::None);
        ExpectQueriesCleanedUp(window);
        CloseUnsaved(window);
    }
}

TEST_F(GenerateTest, ValidationStopsTheRunBeforeAnyQueryOpens)
{
    TFp &window = FormWindow();
    window.PattNameEdit->setText("nothing.rtf");
    Responder->ThenButton(mrOk);
    Generate();
    EXPECT_FALSE(window.ReportMade());
    EXPECT_EQ(PromptTexts(), QStringList({"The blank file \"nothing.rtf\" does not exist"}));
    EXPECT_FALSE(QFile::exists("result.doc"));
}
