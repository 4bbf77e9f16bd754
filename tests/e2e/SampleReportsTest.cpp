// Whole report runs as a user's script makes them: the real designer `mervolt`, in its batch run,
// on the sample reports of examples/ laid out as the README's main job lays them out; the results
// read back, and the exit status that tells the script whether the report was made.
#include "ResultDocument.h"
#include "TestSupport.h"
#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString Examples = MERVOLT_EXAMPLES_DIR;
// mervolt's exit status when a batch run made no report.
constexpr int NotMade = 1;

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

// The boxes that no one could answer, as the offscreen platform reports them.
int BoxesShown(const QByteArray &errors)
{
    return int(errors.count("No responder answers the message box"));
}

class SampleJob : public TWordHostTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(WaitFor([] { return RunningPrograms(TestBinDir() + "/mervolt").isEmpty(); }, 60000))
            << "the designer still runs";
        TWordHostTest::TearDown();
    }

    // The folder of the sample reports as the main job lays it out: the report parameters files
    // of examples/reports, the blanks in blanks/, the tables in data/, the results in out/.
    QString MakeJob()
    {
        const QString job = TestWorkDir() + "/job";
        CopyFiles(Examples + "/reports", job, {"*.rep"});
        CopyFiles(Examples + "/blanks", job + "/blanks", {"*.rtf"});
        CopyFiles(Examples + "/data", job + "/data");
        QDir().mkpath(job + "/out");
        return job;
    }
};

class SampleReports : public SampleJob, public ::testing::WithParamInterface<const char *> {};

} // namespace

// The sample reports of examples/ as the README's main job runs them.

TEST_P(SampleReports, MervoltMakesTheSampleReport)
{
    const QString name = GetParam();
    const QString job = MakeJob();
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

TEST_F(SampleJob, MervoltTakesTheFirstArgumentAsTheReportParametersFile)
{
    const QString job = MakeJob();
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

TEST_F(SampleJob, MervoltEndsWithANonZeroStatusWhenNoReportWasMade)
{
    const QString job = MakeJob();
    const QByteArray sheets = ReadBytes(job + "/customers.rep");
    // A missing file: its one box, no report.
    TRun run = RunDesigner(job, {"nothing.rep"});
    EXPECT_EQ(run.ExitCode, NotMade);
    EXPECT_EQ(BoxesShown(run.Errors), 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains("nothing.rep\" was not found")) << run.Errors.toStdString();

    // An existing result under the "ask" policy: no one answers the question, which then gets
    // its default answer, Cancel; the result stays as it was.
    WriteBytes(job + "/ask.rep", QByteArray(sheets).replace("OverApp=0", "OverApp=2"));
    WriteBytes(job + "/out/customers.doc", "kept");
    run = RunDesigner(job, {"ask.rep"});
    EXPECT_EQ(run.ExitCode, NotMade);
    EXPECT_TRUE(run.Errors.contains("already exist.Overwrite ?")) << run.Errors.toStdString();
    EXPECT_EQ(ReadBytes(job + "/out/customers.doc"), "kept");

    // An error during generation.
    WriteBytes(job + "/broken.rep", QByteArray(sheets).replace("customer.dbf", "nobody.dbf"));
    run = RunDesigner(job, {"broken.rep"});
    EXPECT_EQ(run.ExitCode, NotMade);
    EXPECT_EQ(BoxesShown(run.Errors), 1) << run.Errors.toStdString();
    EXPECT_EQ(ReadBytes(job + "/out/customers.doc"), "kept");
}
