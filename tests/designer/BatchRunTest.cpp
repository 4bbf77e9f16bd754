// The batch run in the test process: its beeps and boxes, its exit status, and the sample report
// parameters files of examples/ as the designer writes them.
#include "GenerateTest.h"

#include "WordHostFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The examples folder path comes from the build as a macro.
const QString Examples = MERVOLT_EXAMPLES_DIR;

// A form report (type 0) over records 2 to 3 of people.dbf, with blank.rtf as blank and OverApp=0;
// lines end in CRLF.
QByteArray FormRep(const QByteArray &database)
{
    return "[Report parameters]\r\nReport Type=0\r\nNumber Of Tables=1\r\nDatabase Name=" + database
           + "\r\nTable Name=people.dbf\r\nFirst Record Number=2\r\nLast Record Number=3\r\n"
             "Document Template Name=blank.rtf\r\nOutput File Name=result.doc\r\nOverApp=0\r\n";
}

// A columnar report (type 1), whose table's database and name sit in section [1] rather than in
// the main section.
QByteArray ColumnarRep(const QByteArray &database)
{
    return "[Report parameters]\r\nReport Type=1\r\nNumber Of Tables=1\r\n"
           "Document Template Name=lists.rtf\r\nOutput File Name=result.doc\r\nOverApp=0\r\n"
           "[1]\r\nDatabase Name=" + database + "\r\nTable Name=people.dbf\r\nNumber In Document=1\r\n";
}

class BatchRun : public GenerateTest {
protected:
    // Makes the main window of a batch run on `params` and lets its first activation run it.
    void RunInProcess(const QStringList &params)
    {
        // Drops any previous main window first, so each run starts with a fresh window; Flush
        // handles the events it leaves behind.
        Main.reset();
        Flush();
        MakeMain(params);
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
        Flush();
        // The run starts on the window's first activation and ends by terminating the application;
        // waits at most 120000 ms for that.
        ASSERT_TRUE(WaitFor([this] { return App->Terminated(); }, 120000));
        Flush();
    }
};

} // namespace

TEST_F(BatchRun, AFormReportBeepsWhenCompleteAndWhenItsWindowClosesAndShowsNoBox)
{
    // Records 2 and 3 are Bo and Cy, so Ann, record 1, must not appear in the result.
    WriteBytes("people.rep", FormRep(Db.toUtf8()));
    RunInProcess({"people.rep"});
    EXPECT_TRUE(Responder->Prompts().empty()) << PromptTexts().join("; ").toStdString();
    // One beep when the report is complete and one when its window closes.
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
    // result.doc already exists, so the third case meets the overwrite question, and an unchanged
    // file shows that no case wrote it.
    WriteBytes("result.doc", ReadBytes("blank.rtf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes("bad.rep", c.File);
        // Queues the answer to the single box each case shows.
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
        // Resets the beeps, prompts and window before the next case.
        StartAfresh();
    }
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
        // Supplies the path that the save dialog of SaveParamsAs returns.
        Responder->ThenFile(copy);
        window->SaveParamsAs();
        EXPECT_EQ(ReadBytes(copy), ReadBytes(sample));
        // Closes the window without saving it.
        CloseUnsaved(*window);
    }
}

TEST_F(BatchRun, WhereNoOneCouldCloseItAnErrorThatEscapesTheWindowsStepsEndsTheProgram)
{
    // The reader's message for an unknown kind stands in for a step that fails: the error
    // raised while it shows escapes the reading.
    WriteBytes("odd.rep", "[Report parameters]\r\nReport Type=7\r\n");
    // Throws only for the unknown-type box, so the exception escapes the window's reading and the
    // program shows a second box, with a stop icon, quoting its text followed by a period.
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
