// The master-detail run against a scripted word processor behind a real automation server: the
// macros it stores, the first master's batches for each set of scans the scan cache leaves
// needed, one batch per later master, the data files of every master and the final batch.
#include "DocumentLines.h"
#include "FieldPlaceholders.h"
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ScriptedWord.h"
#include "TableScanResults.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>


namespace {

class MasterDetailRunInWord : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const bool wb = GetParam();
        State->WordBasic = wb;
        State->ScanFile = " 10 0 2\r\n 19 1 2\r\n";
        State->TableScanFile = "1 1\r\n2 2 2\r\n2\r\n1 1 2\r\n1 2 2\r\n";
        Server = ServeScriptedWord(State);
        WriteBytes(Blank, "{\\rtf1 Customer #1 no #2}");
        SetModified(Blank, 1000000); // older than any cache a run writes
        Fill.FileTemplateName = "blank.doc";
        Fill.FileOutName = "result.doc";
        Fill.MasterQueryName = &Masters;
        Fill.DetailQueryName = &Details;
        Fill.RMasterField = "CUSTNO";
        Fill.RDetailField = "CUSTNO";
        Fill.MasterFirstRecNum = 1;
        Fill.MasterLastRecNum = 0;
        Fill.DetailFirstRecNum = 1;
        Fill.DetailLastRecNum = 0;
    }
    void TearDown() override
    {
        WinWord.reset();
        Server.reset();
    }

    QString Run(const TMacroIdentity &id) const { return RunMacroLine(GetParam(), id.MacroName, id.ModuleName); }
    QStringList Delete(const TMacroIdentity &id) const { return DeleteMacroLines(GetParam(), id.MacroName, id.ModuleName); }
    QString Here(const QString &name) const { return QDir::current().filePath(name); }
    // The append lines of the first copy (no page break before it) or of a later one.
    static QStringList Append(bool first = false)
    {
        OutputHasContent = !first;
        QStringList lines;
        AddAppendToOutputLines(lines);
        return lines;
    }
    void ClearState()
    {
        State->Calls.clear();
        State->Stored.clear();
        State->StoredOrder.clear();
        State->Batches.clear();
        State->DataFiles.clear();
        State->TableDataFiles.clear();
    }

    std::shared_ptr<TScriptedWordState> State = std::make_shared<TScriptedWordState>();
    std::unique_ptr<TAutoServer> Server;
    const QString Blank = QDir::current().filePath("blank.doc");
    TFixtureQuery Masters{{{"NAME", ftString, 10}, {"CUSTNO", ftInteger, 0}},
                          {{TFieldValue::Text("Ann"), TFieldValue::Integer(1)},
                           {TFieldValue::Text("Bo"), TFieldValue::Integer(2)},
                           {TFieldValue::Text("Cy"), TFieldValue::Integer(3)}}};
    TFixtureQuery Details{{{"CUSTNO", ftInteger, 0}, {"ITEM", ftString, 10}, {"QTY", ftInteger, 0}},
                          {{TFieldValue::Integer(1), TFieldValue::Text("pen"), TFieldValue::Integer(2)},
                           {TFieldValue::Integer(3), TFieldValue::Text("cap"), TFieldValue::Integer(4)},
                           {TFieldValue::Integer(1), TFieldValue::Text("ink"), TFieldValue::Integer(5)}}};
    TQelFillMasterDetailForm Fill;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, MasterDetailRunInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

// The first master's batches for each set of scans needed: both, table 1 only (the cache holds
// the field placeholders alone), none; the later masters' batches, the data files and the final
// batch are the same each time. (A cache without its form section is written anew by the form
// scan, which drops its table sections, so the form scan alone is never needed.)
TEST_P(MasterDetailRunInWord, TheBatchesInOrderForEachSetOfScansNeeded)
{
    const QStringList intro = QStringList{Run(EngineMacros::Intro)} + Delete(EngineMacros::Intro);
    const QStringList fill{Run(EngineMacros::FillForm), Run(EngineMacros::FillTable)};
    const QStringList empty{Run(EngineMacros::FillForm), Run(EngineMacros::DeleteTable)};
    QByteArray formSection, tableSection;
    Fill.IfOutFileExist = ofOverwrite; // each run makes its result anew
    struct TCase {
        const char *Name;
        bool Form, Table;
    };
    for (const TCase c : {TCase{"both", true, true}, TCase{"table", false, true}, TCase{"none", false, false}}) {
        SCOPED_TRACE(c.Name);
        if (!formSection.isEmpty()) // the cache of the first run, less the sections to scan again
            WriteBytes(Here("blank.rps"), (c.Form ? QByteArray() : formSection) + (c.Table ? QByteArray() : tableSection));
        ClearState();
        Fill.Execute();

        std::vector<QStringList> expected;
        if (c.Form && c.Table) {
            expected.push_back(intro + QStringList{Run(EngineMacros::Top), Run(EngineMacros::ScanForm)});
            expected.push_back(Delete(EngineMacros::ScanForm) + QStringList{Run(EngineMacros::ScanTable)});
            expected.push_back(Delete(EngineMacros::ScanTable) + fill + Append(true));
        } else if (c.Table) {
            expected.push_back(intro + QStringList{Run(EngineMacros::Top), Run(EngineMacros::ScanTable)});
            expected.push_back(Delete(EngineMacros::ScanTable) + fill + Append(true));
        } else {
            expected.push_back(intro + QStringList{Run(EngineMacros::Top)} + fill + Append(true));
        }
        expected.push_back(QStringList{Run(EngineMacros::Top)} + empty + Append());
        expected.push_back(QStringList{Run(EngineMacros::Top)} + fill + Append());
        ASSERT_EQ(State->Batches.size(), expected.size() + 1);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(BodyOf(State->Batches[qsizetype(i)]), expected[i]) << i;
        const QStringList last = BodyOf(State->Batches.last());
        EXPECT_TRUE(last.contains(SaveDocumentLine(Here("result.doc"))));
        const QStringList deletes = Delete(EngineMacros::FillForm) + Delete(EngineMacros::Top)
                                    + Delete(EngineMacros::FillTable) + Delete(EngineMacros::DeleteTable);
        EXPECT_EQ(last.mid(last.size() - deletes.size()), deletes);

        QStringList stored{"mervoltgo", "mervoltfillf", "mervoltintro", "mervolttop", "mervoltfillt"};
        if (c.Form)
            stored << "mervoltscanf";
        if (c.Table)
            stored << "mervoltscant";
        EXPECT_EQ(State->StoredOrder, stored + QStringList{"mervoltdelt"});

        // Per master: its fields, then table 1's records (none for the second: the no-data line).
        ASSERT_EQ(State->DataFiles.size(), 3);
        EXPECT_EQ(State->DataFiles[0], QByteArray("10, 12, 0\r\nAnn\r\n20, 22, 0\r\n1 \r\n"));
        EXPECT_EQ(State->DataFiles[2], QByteArray("10, 12, 0\r\nCy\r\n19, 21, 0\r\n3 \r\n"));
        ASSERT_EQ(State->TableDataFiles.size(), 3);
        EXPECT_EQ(State->TableDataFiles[0], QByteArray("2,2,2,0,1\r\n1\r\n0\r\npen\r\n2\r\n0\r\n2 \r\n"
                                                       "1\r\n0\r\nink\r\n2\r\n0\r\n5 \r\n"));
        EXPECT_EQ(State->TableDataFiles[1], QByteArray("1,0\r\n"));
        EXPECT_EQ(State->TableDataFiles[2], QByteArray("2,1,2,0,1\r\n1\r\n0\r\ncap\r\n2\r\n0\r\n4 \r\n"));

        const QStringList cache = ReadTextLines(Here("blank.rps"));
        EXPECT_EQ(cache.value(0), "2");
        EXPECT_TRUE(cache.contains("@1"));
        if (formSection.isEmpty()) {
            const QByteArray bytes = ReadBytes(Here("blank.rps"));
            const qsizetype at = bytes.indexOf("@1");
            formSection = bytes.left(at);
            tableSection = bytes.mid(at);
        }
        EXPECT_EQ(MessgForm, nullptr);
        EXPECT_TRUE(MacroBatch.isEmpty());
        EXPECT_TRUE(LoadedMacroNames.isEmpty());
        EXPECT_TRUE(FormPosList.empty());
    }
}

// "Stop" while the first master's table scan is awaited: nothing of the table is stored, the
// first master is finished without a table step and the run ends.
TEST_P(MasterDetailRunInWord, StopAfterTheTableScanFinishesTheFirstMasterWithoutItsTable)
{
    State->OnBatch = [](int batch, const QString &) {
        if (batch == 2) // the table scan
            MessgForm->CancelBitBtnClick();
    };
    Fill.Execute();
    ASSERT_EQ(State->Batches.size(), 4);
    EXPECT_EQ(BodyOf(State->Batches[2]), Delete(EngineMacros::ScanTable) + QStringList{Run(EngineMacros::FillForm)}
                                             + Append(true));
    EXPECT_TRUE(State->TableDataFiles.isEmpty());
    EXPECT_EQ(State->DataFiles.size(), 1);
    const QStringList cache = ReadTextLines(Here("blank.rps"));
    EXPECT_EQ(cache.value(0), "2");
    EXPECT_FALSE(cache.contains("@1"));
    EXPECT_EQ(MessgForm, nullptr);
}

// "Stop" while the first master's form scan is awaited: that master is output with its fields
// unreplaced and without a table step, nothing is stored in the scan cache, and the run ends.
TEST_P(MasterDetailRunInWord, StopDuringTheFormScanOutputsOneUnfilledCopy)
{
    State->HoldScanFile = true;
    PressStopWhileTheFirstScanIsAwaited(*State);
    Fill.Execute();
    ASSERT_EQ(State->Batches.size(), 4); // the form scan, the table scan, the first master, the end
    ASSERT_EQ(State->DataFiles.size(), 1);
    EXPECT_EQ(State->DataFiles[0], QByteArray()); // no placeholder replaced
    EXPECT_EQ(BodyOf(State->Batches[2]), Delete(EngineMacros::ScanTable) + QStringList{Run(EngineMacros::FillForm)}
                                             + Append(true));
    EXPECT_TRUE(State->TableDataFiles.isEmpty());
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    EXPECT_EQ(MessgForm, nullptr);
}

// A table data file that cannot be written ends the run with the error, the progress window
// closed and the run's lists freed.
TEST_P(MasterDetailRunInWord, AnUnwritableTableDataFileEndsTheRunWithItsError)
{
    State->OnBatch = [this](int batch, const QString &) {
        if (batch == 2) { // the table scan has read its request: the data file goes
            QFile::remove(Here("mervoltt.mdt"));
            QDir::current().mkdir("mervoltt.mdt");
        }
    };
    EXPECT_THROW(Fill.Execute(), ETextFileError);
    QDir::current().rmdir("mervoltt.mdt");
    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_TRUE(MacroBatch.isEmpty());
    EXPECT_TRUE(LoadedMacroNames.isEmpty());
    EXPECT_TRUE(FormPosList.empty());
    EXPECT_TRUE(TableHeaderList.empty());
}
