// The form run against a scripted word processor behind a real automation server: the macros it
// stores, the batches in their order, the data file of every record, the scan cache, the stop
// points and the error path. What the documents then look like is the word processor's part.
#include "DocumentLines.h"
#include "FieldPlaceholders.h"
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ScriptedWord.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>


namespace {

// Records cycle through eight names; FLAG is 1 for even indexes, so records 1, 3 and 5 are true,
// and NOTES holds a CR LF line break numbered from 1.
std::vector<std::vector<TFieldValue>> People(int count)
{
    static const char *names[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Flo", "Gus", "Hal"};
    std::vector<std::vector<TFieldValue>> records;
    for (int i = 0; i < count; ++i)
        records.push_back({TFieldValue::Text(names[i % 8]), TFieldValue::Integer(i % 2 == 0 ? 1 : 0),
                           TFieldValue::Text(QString("line %1\r\nnext").arg(i + 1))});
    return records;
}

std::vector<TFieldDef> PeopleFields()
{
    return {{"NAME", ftString, 10}, {"FLAG", ftBoolean, 0}, {"NOTES", ftMemo, 0}};
}

// Parameterised by dialect, true for WordBasic; each test gets a fresh scripted state and its own
// automation server.
class FormRunInWord : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const bool wb = GetParam();
        State->WordBasic = wb;
        // Rows of position, field index and width in any order and spacing; the run sorts them, as
        // the cache check shows.
        State->ScanFile = "  20            1             3 \r\n 5  0  2 \r\n";
        Server = ServeScriptedWord(State);
        WriteBytes(Blank, "{\\rtf1 Dear ##1, #2}");
        SetModified(Blank, 1000000); // older than any cache a run writes
        Form.FileTemplateName = "blank.doc";
        Form.FileOutName = "result.doc";
        Form.FieldsAlign = flLeft;
    }
    void TearDown() override
    {
        // The word processor object is released before the server it talks to is stopped.
        WinWord.reset();
        Server.reset();
    }

    QString Run(const TMacroIdentity &id) const { return RunMacroLine(GetParam(), id.MacroName, id.ModuleName); }
    QStringList Delete(const TMacroIdentity &id) const { return DeleteMacroLines(GetParam(), id.MacroName, id.ModuleName); }
    // The intro's run and delete lines, then `more`.
    QStringList IntroThen(const QStringList &more) const
    {
        return QStringList{Run(EngineMacros::Intro)} + Delete(EngineMacros::Intro) + more;
    }
    QString PageBreak() const { return GetParam() ? "InsertPageBreak" : ".InsertBreak Type:=wdPageBreak"; }
    QString Here(const QString &name) const { return QDir::current().filePath(name); }
    // Empties what the scripted processor recorded between runs in one test, but keeps its
    // settings such as ScanFile and HoldScanFile.
    void ClearState()
    {
        State->Calls.clear();
        State->Stored.clear();
        State->StoredOrder.clear();
        State->Batches.clear();
        State->DataFiles.clear();
    }
    // Globals a run fills must be empty again after Execute, whether it returned or threw.
    void ExpectRunStateFreed() const
    {
        EXPECT_EQ(MessgForm, nullptr);
        EXPECT_TRUE(MacroBatch.isEmpty());
        EXPECT_TRUE(LoadedMacroNames.isEmpty());
        EXPECT_TRUE(FormPosList.empty());
    }

    std::shared_ptr<TScriptedWordState> State = std::make_shared<TScriptedWordState>();
    std::unique_ptr<TAutoServer> Server;
    const QString Blank = QDir::current().filePath("blank.doc");
    TQelFillForm Form;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, FormRunInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

TEST_P(FormRunInWord, OneResultDocumentScanOnceFillEveryRecord)
{
    TFixtureQuery query(PeopleFields(), People(3));
    Form.QueryName = &query;
    Form.Execute();

    EXPECT_EQ(State->StoredOrder, QStringList({"mervoltgo", "mervoltfillf", "mervoltintro", "mervolttop", "mervoltscanf"}));
    EXPECT_TRUE(State->Stored["mervoltfillf"].contains("MS Sans Serif")); // the fields' font
    ASSERT_EQ(State->Batches.size(), 5); // the scan, three records, the end

    // The first batch runs and deletes the intro, then moves to the top and runs the scan.
    EXPECT_EQ(BodyOf(State->Batches[0]), IntroThen({Run(EngineMacros::Top), Run(EngineMacros::ScanForm)}));
    const QStringList first = BodyOf(State->Batches[1]);
    EXPECT_EQ(first.mid(0, Delete(EngineMacros::ScanForm).size() + 1),
              Delete(EngineMacros::ScanForm) + QStringList{Run(EngineMacros::FillForm)});
    EXPECT_FALSE(first.contains(PageBreak())); // nothing before the first copy
    for (int record = 2; record <= 3; ++record) {
        const QStringList lines = BodyOf(State->Batches[record]);
        // Later records go back to the top before filling, and each adds a page break ahead of its
        // copy.
        EXPECT_EQ(lines.mid(0, 2), QStringList({Run(EngineMacros::Top), Run(EngineMacros::FillForm)}));
        EXPECT_TRUE(lines.contains(PageBreak())) << record;
    }
    const QStringList last = BodyOf(State->Batches[4]);
    EXPECT_TRUE(last.contains(SaveDocumentLine(Here("result.doc"))));
    // Slicing by twice Top's delete length assumes FillForm's delete lines are as many.
    EXPECT_EQ(last.mid(last.size() - 2 * Delete(EngineMacros::Top).size()),
              Delete(EngineMacros::FillForm) + Delete(EngineMacros::Top));

    // Positions sorted; each record's values shifted by the replacements before them.
    ASSERT_EQ(State->DataFiles.size(), 3);
    // For Ann, NAME sits at 5 with width 2, and 3 characters shift later positions by +1, so FLAG
    // at 20 is written as 21 to 24 with the boolean flag 1. Cy has 2 characters, no shift, so FLAG
    // stays at 20. NOTES has no placeholder in the scan and is not written.
    EXPECT_EQ(State->DataFiles[0], QByteArray("5, 7, 0\r\nAnn\r\n21, 24, 1\r\n\xFE\r\n"));
    EXPECT_EQ(State->DataFiles[1], QByteArray("5, 7, 0\r\nBob\r\n21, 24, 1\r\no\r\n"));
    EXPECT_EQ(State->DataFiles[2], QByteArray("5, 7, 0\r\nCy\r\n20, 23, 1\r\n\xFE\r\n"));
    // The cache holds the entry count, then the entries sorted by position.
    EXPECT_EQ(ReadBytes(Here("blank.rps")), QByteArray("2\r\n5 0 2\r\n20 1 3\r\n"));
    for (const char *temporary : {"mervolt.mdt", "tmp.tmp", "mervolt.txt", "mervoltd.mdt"})
        EXPECT_FALSE(QFile::exists(Here(temporary))) << temporary;
    // Execute leaves the blank's name completed with the current folder.
    EXPECT_EQ(Form.FileTemplateName, Blank);
    ExpectRunStateFreed();
}

TEST_P(FormRunInWord, UnchangedBlankIsNotScannedAgain)
{
    TFixtureQuery query(PeopleFields(), People(2));
    Form.QueryName = &query;
    Form.Execute();
    ASSERT_TRUE(State->Stored.contains("mervoltscanf"));

    // The cache written by the first run is newer than the blank, so this run skips the scan:
    // three batches for two records and the end, the first going from the intro straight to top
    // and fill.
    ClearState();
    query.First();
    Form.Execute();
    EXPECT_FALSE(State->Stored.contains("mervoltscanf"));
    ASSERT_EQ(State->Batches.size(), 3);
    const QStringList first = BodyOf(State->Batches[0]);
    EXPECT_EQ(first.mid(0, Delete(EngineMacros::Intro).size() + 3),
              IntroThen({Run(EngineMacros::Top), Run(EngineMacros::FillForm)}));
    EXPECT_EQ(State->DataFiles.size(), 2);
    EXPECT_EQ(State->DataFiles[0], QByteArray("5, 7, 0\r\nAnn\r\n21, 24, 1\r\n\xFE\r\n"));

    // The blank changes: the cache is older now, so the next run scans again.
    SetModified(Blank, 4000000000);
    ClearState();
    State->ScanFile = " 9 2 4\r\n";
    query.First();
    Form.Execute();
    EXPECT_TRUE(State->Stored.contains("mervoltscanf"));
    EXPECT_EQ(ReadBytes(Here("blank.rps")), QByteArray("1\r\n9 2 4\r\n"));
    EXPECT_EQ(State->DataFiles[0], QByteArray("9, 13, 0\r\nline 1\x0bnext\r\n"));
}

TEST_P(FormRunInWord, OneDocumentPerRecordFromTheRange)
{
    TFixtureQuery query(PeopleFields(), People(8));
    Form.QueryName = &query;
    Form.OutFileNumber = ManyOutFiles;
    // Records 4 to 6 become result1.doc to result3.doc, numbered by their place in the range, not
    // by record number; each record's batch saves and closes its own document.
    Form.FirstRecNum = 4;
    Form.LastRecNum = 6;
    Form.ShowReport = true;
    Form.Execute();

    ASSERT_EQ(State->Batches.size(), 5);
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        const QStringList lines = BodyOf(State->Batches[ordinal]);
        EXPECT_TRUE(lines.contains(SaveDocumentLine(Here(QString("result%1.doc").arg(ordinal))))) << ordinal;
        EXPECT_EQ(lines.last(), CloseDocumentLine());
        EXPECT_FALSE(lines.contains(PageBreak()));
    }
    EXPECT_TRUE(State->DataFiles[0].contains("\r\nDee\r\n"));
    EXPECT_TRUE(State->DataFiles[2].contains("\r\nFlo\r\n"));
    // The closing batch saves nothing, since each document was saved with its record.
    EXPECT_FALSE(State->Batches[4].contains("SaveAs") || State->Batches[4].contains("FileSaveAs"));
    EXPECT_EQ(Form.FirstRecNum, 4);
    // The last document is opened and shown.
    EXPECT_TRUE(State->Calls.contains(GetParam() ? "FileOpen" : "Open"));
    EXPECT_TRUE(State->Calls.contains(GetParam() ? "AppMaximize" : "WindowState"));
}

TEST_P(FormRunInWord, StopDuringTheThirdRecordKeepsThreeRecords)
{
    TFixtureQuery query(PeopleFields(), People(6));
    Form.QueryName = &query;
    // Batches are counted from 1, so batch 4 is the third record's; the stop takes effect after
    // that record and the end batch still saves the result.
    State->OnBatch = [](int batch, const QString &) {
        if (batch == 4) // the scan, then records 1, 2 and 3
            StopFlag = true;
    };
    Form.Execute();
    ASSERT_EQ(State->Batches.size(), 5);
    EXPECT_EQ(State->DataFiles.size(), 3);
    EXPECT_TRUE(BodyOf(State->Batches[4]).contains(SaveDocumentLine(Here("result.doc"))));
    ExpectRunStateFreed();
}

TEST_P(FormRunInWord, StopDuringTheScanFinishesOneUnfilledCopy)
{
    TFixtureQuery query(PeopleFields(), People(4));
    Form.QueryName = &query;
    // The scripted processor withholds the scan file while the stop is pressed, so the run
    // finishes one copy with an empty data file and writes no cache.
    State->HoldScanFile = true;
    PressStopWhileTheFirstScanIsAwaited(*State);
    Form.Execute();
    ASSERT_EQ(State->Batches.size(), 3); // the scan, the first record, the end
    ASSERT_EQ(State->DataFiles.size(), 1);
    EXPECT_EQ(State->DataFiles[0], QByteArray()); // no placeholder replaced
    EXPECT_EQ(BodyOf(State->Batches[1]).mid(0, Delete(EngineMacros::ScanForm).size()), Delete(EngineMacros::ScanForm));
    EXPECT_TRUE(BodyOf(State->Batches[2]).contains(SaveDocumentLine(Here("result.doc"))));
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    ExpectRunStateFreed();
}

// The scan's batch has returned without writing the scan file: the run ends with an error
// naming the file at once, nothing stored in the scan cache.
TEST_P(FormRunInWord, NoScanFileAfterTheScanEndsTheRunWithAnError)
{
    TFixtureQuery query(PeopleFields(), People(4));
    Form.QueryName = &query;
    // Withholding the scan file without a stop makes the run fail after the first batch.
    State->HoldScanFile = true;
    const Exception error = ErrorOf<Exception>([&] { Form.Execute(); });
    EXPECT_TRUE(error.Message().contains(Here("tmp.tmp"))) << error.Message().toStdString();
    EXPECT_EQ(State->Batches.size(), 1);
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    EXPECT_FALSE(QFile::exists(Here("result.doc")));
    EXPECT_EQ(MessgForm, nullptr);
}

TEST_P(FormRunInWord, EmptyQuery)
{
    // With no records the single batch runs the intro and saves an empty result; with one document
    // per record there is no name to save under.
    TFixtureQuery query(PeopleFields(), {});
    Form.QueryName = &query;
    Form.Execute();
    ASSERT_EQ(State->Batches.size(), 1);
    QStringList lines = BodyOf(State->Batches[0]);
    EXPECT_EQ(lines.first(), Run(EngineMacros::Intro));
    EXPECT_TRUE(lines.contains(SaveDocumentLine(Here("result.doc"))));
    EXPECT_TRUE(State->DataFiles.isEmpty());

    ClearState();
    Form.OutFileNumber = ManyOutFiles;
    Form.Execute();
    ASSERT_EQ(State->Batches.size(), 1);
    EXPECT_FALSE(State->Batches[0].contains("result"));
}

TEST_P(FormRunInWord, ErrorsReachTheCallerWithTheProgressWindowClosed)
{
    TFixtureQuery query(PeopleFields(), People(2));
    Form.QueryName = &query;
    QDir::current().mkdir("mervolt.mdt"); // the data file cannot be written
    EXPECT_THROW(Form.Execute(), ETextFileError);
    ExpectRunStateFreed();
    QDir::current().rmdir("mervolt.mdt");

    // A value the code page cannot hold must be reported with the field's name.
    TFixtureQuery foreign(PeopleFields(), {{TFieldValue::Text(QString::fromUtf8("Ωmega")), TFieldValue::Integer(1),
                                            TFieldValue::Text("")}});
    Form.QueryName = &foreign;
    try {
        Form.Execute();
        FAIL() << "no error";
    } catch (const ECodePageError &e) {
        EXPECT_TRUE(e.Message().contains("field \"NAME\"")) << e.Message().toStdString();
    }
    ExpectRunStateFreed();
}
