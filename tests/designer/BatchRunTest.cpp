// The batch run: in the test process (its beeps and boxes) and as the real program `mervolt`
// started on the sample reports of examples/ (its results read back and its exit status).
#include "GenerateTest.h"

#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString Examples = MERVOLT_EXAMPLES_DIR;

QByteArray FormRep(const QByteArray &database)
{
    return "[Report parameters]\r\nReport Type=0\r\nNumber Of Tables=1\r\nDatabase Name=" + database
           + "\r\nTable Name=people.dbf\r\nFirst Record Number=2\r\nLast Record Number=3\r\n"
             "Document Template Name=blank.rtf\r\nOutput File Name=result.doc\r\nOverApp=0\r\n";
}

QByteArray ColumnarRep(const QByteArray &database)
{
    return "[Report parameters]\r\nReport Type=1\r\nNumber Of Tables=1\r\n"
           "Document Template Name=lists.rtf\r\nOutput File Name=result.doc\r\nOverApp=0\r\n"
           "[1]\r\nDatabase Name=" + database + "\r\nTable Name=people.dbf\r\nNumber In Document=1\r\n";
}

// Copies a folder's files (not its subfolders).
void CopyFiles(const QString &from, const QString &to, const QStringList &patterns = {"*"})
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(patterns, QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
}

struct TRun {
    int ExitCode = -1;
    QByteArray Errors;
};

// Runs mervolt in `folder` with `arguments` and waits for its end.
TRun RunDesigner(const QString &folder, const QStringList &arguments)
{
    QProcess designer;
    designer.setWorkingDirectory(folder);
    designer.start(TestBinDir() + "/mervolt", arguments);
    TRun run;
    if (!designer.waitForFinished(180000)) {
        designer.kill();
        designer.waitForFinished();
        ADD_FAILURE() << "mervolt did not end";
        return run;
    }
    run.Errors = designer.readAllStandardError();
    run.ExitCode = designer.exitStatus() == QProcess::NormalExit ? designer.exitCode() : -1;
    return run;
}

// The names of the boxes that no one could answer, as the offscreen platform reports them.
int BoxesShown(const QByteArray &errors)
{
    return int(errors.count("No responder answers the message box"));
}

class BatchRun : public GenerateTest {
protected:
    // Makes the main window of a batch run on `params` and lets its first activation run it.
    void RunInProcess(const QStringList &params)
    {
        Main.reset();
        Flush();
        MakeMain(params);
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
        Flush();
        ASSERT_TRUE(WaitFor([this] { return App->Terminated(); }, 120000));
        Flush();
    }

    // The folder of the sample reports as the main job lays it out: the report parameters files
    // of examples/reports, the blanks in blanks/, the tables in data/, the results in out/.
    QString SampleJob(const QString &name = "job")
    {
        const QString job = TestWorkDir() + "/" + name;
        CopyFiles(Examples + "/reports", job, {"*.rep"});
        CopyFiles(Examples + "/blanks", job + "/blanks", {"*.rtf"});
        CopyFiles(Examples + "/data", job + "/data");
        QDir().mkpath(job + "/out");
        return job;
    }
};

} // namespace

TEST_F(BatchRun, AFormReportBeepsWhenCompleteAndWhenItsWindowClosesAndShowsNoBox)
{
    WriteBytes("people.rep", FormRep(Db.toUtf8()));
    RunInProcess({"people.rep"});
    EXPECT_TRUE(Responder->Prompts().empty()) << PromptTexts().join("; ").toStdString();
    EXPECT_EQ(Responder->Beeps(), 2);
    EXPECT_EQ(Main->ExitCode(), 0);
    EXPECT_EQ(Main->MDIChildCount(), 0);
    const QString text = Result().Text;
    EXPECT_TRUE(text.contains("Name: Bo from Rome"));
    EXPECT_TRUE(text.contains("Name: Cy from Kyiv"));
    EXPECT_FALSE(text.contains("Name: Ann"));
}

TEST_F(BatchRun, AColumnarReportBeepsOnlyWhenItsWindowCloses)
{
    WriteBytes("lists.rep", ColumnarRep(Db.toUtf8()));
    RunInProcess({"lists.rep"});
    EXPECT_TRUE(Responder->Prompts().empty()) << PromptTexts().join("; ").toStdString();
    EXPECT_EQ(Responder->Beeps(), 1);
    EXPECT_EQ(Main->ExitCode(), 0);
    ASSERT_FALSE(Result().Tables.empty());
    EXPECT_EQ(Result().Tables[0].Rows.size(), People.size());
}

TEST_F(BatchRun, AReportThatIsNotMadeEndsWithAnExitStatusThatSaysSo)
{
    struct Case {
        const char *Name;
        QByteArray File;
        TModalResult Answer;
        QString Box; // empty: the data layer's text
    };
    const QByteArray good = FormRep(Db.toUtf8());
    const Case cases[] = {
        {"the blank is missing", QByteArray(good).replace("blank.rtf", "none.rtf"), mrOk,
         "The blank file \"none.rtf\" does not exist"},
        {"the table is missing", QByteArray(good).replace("people.dbf", "nobody.dbf"), mrOk, ""},
        {"the question is cancelled", QByteArray(good).replace("OverApp=0", "OverApp=2"), mrCancel,
         "File \"result.doc\" already exist.Overwrite ?\n\r \"Yes\"-overwrite, \"No\"-append"},
    };
    WriteBytes("result.doc", ReadBytes("blank.rtf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes("bad.rep", c.File);
        Responder->ThenButton(c.Answer);
        RunInProcess({"bad.rep"});
        EXPECT_EQ(Main->ExitCode(), TMainForm::BatchNotMade);
        ASSERT_EQ(Responder->Prompts().size(), 1u);
        if (!c.Box.isEmpty()) {
            EXPECT_EQ(Responder->LastPrompt().Text, c.Box);
        }
        // Only the window's closing beeps.
        EXPECT_EQ(Responder->Beeps(), 1);
        EXPECT_EQ(ReadBytes("result.doc"), ReadBytes("blank.rtf"));
        StartAfresh();
    }
}

// The sample reports of examples/ as the README's main job runs them.
class SampleReports : public BatchRun, public ::testing::WithParamInterface<const char *> {};

TEST_P(SampleReports, MervoltMakesTheSampleReport)
{
    const QString name = GetParam();
    if (name == "customer-orders" && !MERVOLT_MASTER_DETAIL_RUN)
        GTEST_SKIP() << "the master-detail run is not built in this tree";
    const QString job = SampleJob();
    const TRun run = RunDesigner(job, {name + ".rep"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(BoxesShown(run.Errors), 0) << run.Errors.toStdString();
    const TResultDocument result = ReadResultDocument(job + "/out/" + name + ".doc");
    if (name == "customers") {
        // One sheet per customer, in customer number order.
        EXPECT_EQ(result.Text.count("Customer sheet"), 30);
        EXPECT_TRUE(result.Text.contains("Customer no.: 1221"));
        EXPECT_TRUE(result.Text.contains("Company: Coral Lantern Divers"));
        EXPECT_TRUE(result.Text.contains("Company: Undertow Scuba Company"));
        EXPECT_LT(result.Text.indexOf("Coral Lantern Divers"), result.Text.indexOf("Undertow Scuba Company"));
    } else if (name == "shop-lists") {
        ASSERT_EQ(result.Tables.size(), 3u);
        // Customers: the header row and thirty customers.
        EXPECT_EQ(result.Tables[0].Rows.size(), 31);
        EXPECT_TRUE(result.Tables[0].Rows[1].startsWith("1221|Coral Lantern Divers|"));
        // Orders over 2000, each total above it.
        ASSERT_GT(result.Tables[1].Rows.size(), 1);
        for (int r = 1; r < result.Tables[1].Rows.size(); ++r)
            EXPECT_GT(result.Tables[1].Rows[r].section('|', 3).trimmed().toDouble(), 2000)
                << result.Tables[1].Rows[r].toStdString();
        // The first twenty order items.
        EXPECT_EQ(result.Tables[2].Rows.size(), 21);
        EXPECT_TRUE(result.Tables[2].Rows[1].startsWith("1001|"));
    } else {
        // The first ten customers, each with a table of their orders.
        EXPECT_EQ(result.Text.count("Orders of "), 10);
        EXPECT_TRUE(result.Text.contains("Orders of Coral Lantern Divers"));
        ASSERT_EQ(result.Tables.size(), 10u);
        // Customer 1221 has five orders, each row of its table one of them.
        EXPECT_EQ(result.Tables[0].Rows.size(), 1 + 5);
        int orders = 0;
        for (const TResultTable &table : result.Tables)
            orders += int(table.Rows.size()) - 1;
        EXPECT_EQ(orders, 36);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SampleReports, ::testing::Values("customers", "shop-lists", "customer-orders"),
                         [](const auto &info) {
                             return QString(info.param).remove('-').toStdString();
                         });

TEST_F(BatchRun, MervoltTakesTheFirstArgumentAsTheReportParametersFile)
{
    const QString job = SampleJob();
    QDir().mkpath(job + "/sub");
    QDir().mkpath(job + "/my reports");
    QFile::copy(job + "/customers.rep", job + "/sub/customers.rep");
    QFile::copy(job + "/customers.rep", job + "/my reports/customers.rep");
    // A path with a folder is used as it stands (relative to the current folder), a path with a
    // blank arrives whole when quoted, and further arguments are ignored.
    for (const QStringList &arguments :
         {QStringList{"sub/customers.rep"}, QStringList{"my reports/customers.rep"},
          QStringList{"customers.rep", "extra", "more.rep"}}) {
        SCOPED_TRACE(arguments.join(" ").toStdString());
        QFile::remove(job + "/out/customers.doc");
        const TRun run = RunDesigner(job, arguments);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_EQ(ReadResultDocument(job + "/out/customers.doc").Text.count("Customer sheet"), 30);
    }
}

TEST_F(BatchRun, MervoltEndsWithANonZeroStatusWhenNoReportWasMade)
{
    const QString job = SampleJob();
    const QByteArray sheets = ReadBytes(job + "/customers.rep");
    // A missing file: its one box, no report.
    TRun run = RunDesigner(job, {"nothing.rep"});
    EXPECT_EQ(run.ExitCode, TMainForm::BatchNotMade);
    EXPECT_EQ(BoxesShown(run.Errors), 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains("nothing.rep\" was not found")) << run.Errors.toStdString();

    // An existing result under the "ask" policy: no one answers the question, which then gets
    // its default answer, Cancel; the result stays as it was.
    WriteBytes(job + "/ask.rep", QByteArray(sheets).replace("OverApp=0", "OverApp=2"));
    WriteBytes(job + "/out/customers.doc", "kept");
    run = RunDesigner(job, {"ask.rep"});
    EXPECT_EQ(run.ExitCode, TMainForm::BatchNotMade);
    EXPECT_TRUE(run.Errors.contains("already exist.Overwrite ?")) << run.Errors.toStdString();
    EXPECT_EQ(ReadBytes(job + "/out/customers.doc"), "kept");

    // An error during generation.
    WriteBytes(job + "/broken.rep", QByteArray(sheets).replace("customer.dbf", "nobody.dbf"));
    run = RunDesigner(job, {"broken.rep"});
    EXPECT_EQ(run.ExitCode, TMainForm::BatchNotMade);
    EXPECT_EQ(BoxesShown(run.Errors), 1) << run.Errors.toStdString();
    EXPECT_EQ(ReadBytes(job + "/out/customers.doc"), "kept");
}

TEST_F(BatchRun, TheSampleReportsAreWhatTheDesignerWritesForThem)
{
    for (const char *name : {"customers", "shop-lists", "customer-orders"}) {
        SCOPED_TRACE(name);
        const QString sample = Examples + "/reports/" + name + ".rep";
        OpenParamsWindow(sample, true);
        Flush();
        TFp *window = Main->ActiveMDIChild();
        ASSERT_NE(window, nullptr);
        const QString copy = TestWorkDir() + "/" + name + ".rep";
        Responder->ThenFile(copy);
        window->SaveParamsAs();
        EXPECT_EQ(ReadBytes(copy), ReadBytes(sample));
        CloseUnsaved(*window);
    }
}

TEST_F(BatchRun, WhereNoOneCouldCloseItAnErrorThatEscapesTheWindowsStepsEndsTheProgram)
{
    // The reader's message for an unknown kind stands in for a step that fails: the error
    // raised while it shows escapes the reading.
    WriteBytes("odd.rep", "[Report parameters]\r\nReport Type=7\r\n");
    Responder->OnPrompt([](const TPrompt &prompt) {
        if (prompt.Text == "Unknownen report type!")
            throw Exception("The reader failed");
        return TPromptAnswer::Button(mrOk);
    });
    RunInProcess({"odd.rep"});
    ASSERT_EQ(PromptTexts(), QStringList({"Unknownen report type!", "The reader failed."}));
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    EXPECT_EQ(Main->ExitCode(), TMainForm::BatchEscaped);
    EXPECT_EQ(Main->MDIChildCount(), 0);
    EXPECT_EQ(Responder->Beeps(), 0);
}
