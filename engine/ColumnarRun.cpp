// The order of batches of a columnar run: the first batch runs in the first table call and
// begins with the table intro, which opens or makes the result and the one copy of the blank;
// each table that is not in the scan cache costs a scan batch; each table then costs one batch
// with its fill or delete line; the finish appends the copy to the result (or drops it when no
// table was found), saves the result and removes every macro of the run.
#include "ColumnarRun.h"

#include "DocumentLines.h"
#include "FillNames.h"
#include "MacroMachinery.h"
#include "MacroText.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "RunFrame.h"
#include "ScanCache.h"
#include "TableDataFile.h"
#include "TableMacros.h"
#include "TableScan.h"
#include "TableScanResults.h"

#include "Query.h"

#include <QFile>

// Called at each stop point once pending messages are processed; an empty function is skipped.
std::function<void(TStopPoint)> StopPointProbe;

bool StopRequestedAt(TStopPoint Point)
{
    // Pending messages are handled first, so a stop asked for meanwhile sets StopFlag before it is
    // read.
    ProcessMessages();
    if (StopPointProbe)
        StopPointProbe(Point);
    return StopFlag;
}

namespace {

void FreeTableRunState()
{
    ResetMacroLists();
    TableHeaderList = TTableHeaderList();
}

} // namespace

void TQelFillTable::Execute()
{
    WordVisible = ShowWinword;
    // Mode 0 runs start, table and finish in one call, 1 only the start, 2 one table, 3 the
    // finish; other values do nothing.
    if (Mode < 0 || Mode > 3)
        return;
    try {
        if (Mode == 0 || Mode == 1)
            StartTableRun();
        else if (!FRunUnderWay)
            throw Exception("A table or finish call of a columnar report needs a start call first");
        if (Mode == 0 || Mode == 2)
            FillOneTable();
        if (Mode == 0 || Mode == 3)
            FinishTableRun();
    } catch (...) {
        FRunUnderWay = false;
        FPendingCache.Clear();
        CloseProgressWindow();
        FreeTableRunState();
        throw;
    }
}

void TQelFillTable::StartTableRun()
{
    // Reset before the checks, so a failing check leaves no run under way.
    FRunUnderWay = false;
    FreeTableRunState();
    FPendingCache.Clear();
    OutputHasContent = false;
    FTableFound = false;
    FileOutName = CompleteWithCurrentFolder(FileOutName);
    FileTemplateName = CompleteWithCurrentFolder(FileTemplateName);
    BlankDate = GetFileDate(FileTemplateName);
    CheckDifferentNames(FileTemplateName, FileOutName, OneOutFile, TableDuplicateNameMessage);
    CheckBlankExists(FileTemplateName);
    const QString outName = AbsoluteName(FileOutName);
    FOutBase = ResultBase(outName);
    TableDataPath = CurrentFolderFile("mervoltt.mdt");

    ConnectWord();
    CheckWordCanReadBlank(FileTemplateName);
    CheckWordCanReadAppendedResult(IfOutFileExist, outName);
    InstallLoaderMacro();
    LoadTableIntroMacro(AbsoluteName(FileTemplateName), IfOutFileExist, outName);
    LoadFillTableMacro(FFontForTable, UseDocumentFonts);
    ShowProgressWindow();
    AddRunMacroLine(MacroBatch, EngineMacros::TableIntro);
    AddDeleteMacroLines(MacroBatch, EngineMacros::TableIntro.MacroName, EngineMacros::TableIntro.ModuleName);
    // Set only once every step of the start has succeeded.
    FRunUnderWay = true;
    ProcessMessages();
    if (Mode == 1)
        ProgressStartTables(TableCount);
}

void TQelFillTable::FillOneTable()
{
    // Table numbers below 1 count as table 1.
    const int tableNum = TableNum < 1 ? 1 : TableNum;
    TableNoData = false;
    TableHeaderList.clear();
    if (StopRequestedAt(TStopPoint::BeforeTable))
        return;
    if (Mode == 2)
        ProgressSetTableCurrent(TableIndex);
    CheckQueryOpen(QueryName, "table's query");
    TQuery &query = *QueryName;

    // A cached section spares the scan; a fresh scan is kept pending, unless stopped, and stored
    // only by the finish.
    if (!ReadScanCache(FileTemplateName, tableNum)) {
        LoadScanTableMacro('@');
        RunScanTableMacro(MacroBatch, tableNum, InvertedTable, query);
        if (!StopFlag)
            FPendingCache.KeepTableSection(FileTemplateName, tableNum);
    }
    if (StopRequestedAt(TStopPoint::AfterScan))
        return;

    if (TableExists) {
        FTableFound = true;
        query.First();
        // A query without records writes a no-data line and loads the delete macro in place of
        // records.
        if (query.Eof()) {
            if (StopRequestedAt(TStopPoint::BeforeNoData))
                return;
            WriteTableNoDataLine(TableDataPath, tableNum, InvertedTable);
            LoadDeleteTableMacro(FFontForTable, UseDocumentFonts);
            TableNoData = true;
        } else {
            if (StopRequestedAt(TStopPoint::BeforeRecords))
                return;
            NormalizeRecordRange(query.RecordCount(), FirstRecNum, LastRecNum, FRecCount);
            if (HasPlaceholders)
                WriteTableRecords(query, FirstRecNum, FRecCount, FieldsAlign, tableNum, InvertedTable);
        }
    }
    // Runs whether or not the table was found; only a stop skips it.
    RunTableStep(MacroBatch);
    ProcessMessages();
}

void WriteTableRecords(TQuery &Query, int First, int Count, TFieldAlign Align, int TableNum, bool Inverted)
{
    TTableFillFile file(TableDataPath, TemplateLine, TemplateCellCount, Inverted, TableNum);
    ProgressSetTotal(Count);
    // Skips First - 1 records: First 3 skips two.
    for (int i = 1; i < First; ++i)
        Query.Next();
    for (int ordinal = 1; !Query.Eof(); ++ordinal) {
        // Count is checked before writing, so Count 2 writes ordinals 1 and 2; a stop also ends
        // the loop.
        if (StopRequestedAt(TStopPoint::InRecordLoop) || ordinal > Count)
            break;
        ProgressSetCurrent(ordinal);
        WriteTableRecord(file, Query, Align);
        Query.Next();
        if (StopRequestedAt(TStopPoint::InRecordLoop))
            break;
    }
    // Commits after a stop as well, keeping the records written so far.
    file.Commit();
}

void TQelFillTable::FinishTableRun()
{
    TResultFiles results;
    results.Expect(FOutBase + ".doc");
    AddFinishTableReportLines(MacroBatch, FTableFound, FOutBase + ".doc");
    // Counters are cleared so the next run begins anew.
    FTableFound = false;
    TableNum = 0;
    TableIndex = 0;
    TableCount = 0;
    RemoveAllMacros(MacroBatch);
    // The cache is stored only after every expected result was found written.
    results.CheckAllWritten();
    FPendingCache.Store();
    if (ShowReport)
        ShowWord();
    else
        CloseWordIfStarted();
    CloseProgressWindow();
    // Removes the run's data file after Word is shown or closed.
    QFile::remove(TableDataPath);
    FreeTableRunState();
    FRunUnderWay = false;
}
