// The whole road with the first kind: the launcher starts the real designer, whose batch run
// makes the report of a report parameters file over the sample data.
#include "LauncherTest.h"

#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

const QString Examples = MERVOLT_EXAMPLES_DIR;

// A form report over the sample customers into `result`, one document for all of them.
void WriteFormReport(const QString &path, const QString &blank, const QString &result)
{
    const QByteArray lines = "[Report parameters]\r\n"
                             "Report Type=0\r\n"
                             "Number Of Tables=1\r\n"
                             "Database Name=" + QFile::encodeName(Examples + "/data") + "\r\n"
                             "Table Name=customer.dbf\r\n"
                             "First Record Number=1\r\n"
                             "Last Record Number=0\r\n"
                             "Document Template Name=" + QFile::encodeName(blank) + "\r\n"
                             "Output File Name=" + QFile::encodeName(result) + "\r\n"
                             "Fields Alignment=0\r\n"
                             "Output File Numbers=0\r\n"
                             "Use Document Fonts=1\r\n"
                             "Show Winword=0\r\n"
                             "Show Report=0\r\n"
                             "OverApp=0\r\n";
    WriteBytes(path, lines);
}

class WholeRun : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        WriteWordRegistry();
        // The scan cache is written beside the blank: the blank is the test's own copy.
        Blank = TestWorkDir() + "/customer-sheet.rtf";
        QFile::copy(Examples + "/blanks/customer-sheet.rtf", Blank);
    }
    void TearDown() override
    {
        EXPECT_TRUE(WaitFor([] { return RunningPrograms(TestBinDir() + "/mervolt").isEmpty(); }, 60000))
            << "the designer still runs";
        EndWordHosts();
        LauncherTest::TearDown();
    }

    QString Blank;
};

} // namespace

TEST_F(WholeRun, TheDesignersBatchRunMakesTheReportOfTheChosenFile)
{
    // The designer's batch run on a file of its own first, so that a failure names its box.
    QDir().mkpath("tried");
    const QString tried = TestWorkDir() + "/tried/customers.doc";
    WriteFormReport(TestWorkDir() + "/tried/try.rep", Blank, tried);
    // A batch run of a form report shows no box (its completion is a beep): a box that shows
    // (the offscreen platform names it on the error stream) means the report was not made.
    QProcess designer;
    designer.setWorkingDirectory(TestWorkDir() + "/tried");
    designer.start(TestBinDir() + "/mervolt", {"try.rep"});
    QByteArray shown;
    const bool ended = WaitFor([&] {
        shown += designer.readAllStandardError();
        return designer.state() == QProcess::NotRunning || shown.contains("No responder answers");
    }, 120000);
    if (designer.state() != QProcess::NotRunning) {
        designer.kill();
        designer.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the designer's batch run did not end";
    if (!QFile::exists(tried)) {
        const qsizetype box = shown.indexOf("No responder answers");
        FAIL() << "mervolt try.rep made no customers.doc ("
               << (box >= 0 ? shown.mid(box, shown.indexOf('\n', box) - box).toStdString()
                            : std::string("no box"))
               << ")";
    }
    EXPECT_EQ(designer.exitCode(), 0);

    // The path has a blank; the launcher hands it over whole. The chosen file's extension is
    // replaced by ".rep".
    QDir().mkpath("my reports");
    const QString result = TestWorkDir() + "/my reports/customers.doc";
    WriteFormReport(TestWorkDir() + "/my reports/customers.rep", Blank, result);
    MakeWindow();
    Window->Generator = TForm_nastr().Generator;
    Choose(TestWorkDir() + "/my reports/customers.rpt");
    Generate([&] {
        WaitFor([&] { return QFile::exists(result); }, 120000);
        Window->SpeedButton5Click();
    });
    ASSERT_TRUE(QFile::exists(result)) << "the batch run made no report";
    // One sheet per customer, the first and the last among them.
    const QByteArray made = ReadBytes(result);
    EXPECT_TRUE(made.startsWith("{\\rtf"));
    EXPECT_TRUE(made.contains("Coral Lantern Divers"));
    EXPECT_TRUE(made.contains("Undertow Scuba Company"));
}
