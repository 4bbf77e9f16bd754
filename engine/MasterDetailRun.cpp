// The run's order of batches: the first batch runs the intro and the top macro; without a valid
// scan cache the first master's copy is scanned for its field placeholders, then for table 1,
// each scan running the batch queued up to it; every master then costs two data files (its
// fields, and table 1's records or its no-data line) and one batch, which fills the fields,
// fills or removes table 1 and saves or appends the copy; the last batch saves the one result
// document and removes every macro of the run.
//
// "Stop" is acted on before a master is begun, after it is finished and in its detail loop: a
// master once begun is always filled and output, with the detail records written so far.
#include "MasterDetailRun.h"

#include "ColumnarRun.h"
#include "DocumentLines.h"
#include "FieldPlaceholders.h"
#include "FillNames.h"
#include "FormDataFile.h"
#include "FormRun.h"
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

#include "FileWrite.h"
#include "FilterText.h"
#include "Query.h"

#include <QFile>

namespace {

// The detail records always fill the copy's first table.
constexpr int DetailTable = 1;

void FreeMasterDetailRunState()
{
    FreeFormRunState();
    TableHeaderList = TTableHeaderList();
    TableNoData = false;
}

// On the first master: table 1 described from the scan cache, or by a scan of the copy that the
// batch makes. A scan that "Stop" ended is not kept for the cache, and the run then leaves the
// table alone; what is kept is stored once the run has written its results.
void LearnDetailTable(const QString &Blank, bool Inverted, const TQuery &Detail, TPendingScanCache &Cache)
{
    if (ReadScanCache(Blank, DetailTable))
        return;
    LoadScanTableMacro('@');
    RunScanTableMacro(MacroBatch, DetailTable, Inverted, Detail);
    AddDeleteMacroLines(MacroBatch, EngineMacros::ScanTable.MacroName, EngineMacros::ScanTable.ModuleName);
    if (StopFlag)
        TableExists = false;
    else
        Cache.KeepTableSection(Blank, DetailTable);
}

} // namespace

QString TQelFillMasterDetailForm::BuildDetailFilter(const QString &DetailField, TRelation Relation,
                                                    const QString &Value)
{
    const char *op = "=";
    switch (Relation) {
    case EQ: op = "="; break;
    case LT: op = ">"; break;
    case LE: op = ">="; break;
    case GT: op = "<"; break;
    case GE: op = "<="; break;
    case NE: op = "<>"; break;
    }
    return ComparisonFilter(DetailField, op, Value);
}

void FinishMasterRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName)
{
    AddRunFillFormLine(Batch);
    AddTableStepLines(Batch);
    AddRecordOutputLines(Batch, OutFileNumber, OutName);
    RunMacroBatch(Batch);
}

void TQelFillMasterDetailForm::Execute()
{
    try {
        BeginFormRunState(ShowWinword);
        TableHeaderList.clear();
        TableNoData = false;
        PrepareFormRunNames(FileTemplateName, FileOutName, OutFileNumber);
        CheckQueryOpen(MasterQueryName, "master query");
        CheckQueryOpen(DetailQueryName, "detail query");
        FormDataPath = CurrentFolderFile("mervolt.mdt");
        TableDataPath = CurrentFolderFile("mervoltt.mdt");
        const QString blank = AbsoluteName(FileTemplateName);
        const QString outName = AbsoluteName(FileOutName);

        ConnectWord();
        CheckWordCanReadDocuments(FileTemplateName, OutFileNumber, IfOutFileExist, FileOutName);
        InstallLoaderMacro();
        LoadFillFormMacro(FFontForMasterFields, UseDocumentFonts);
        LoadIntroMacro(OutFileNumber, IfOutFileExist, outName);
        LoadTopMacro(blank);
        LoadFillTableMacro(FFontForDetailTable, UseDocumentFonts);
        ShowProgressWindow();
        AddRunMacroLine(MacroBatch, EngineMacros::Intro);
        AddDeleteMacroLines(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);
        ProcessMessages();

        TQuery &master = *MasterQueryName;
        TQuery &detail = *DetailQueryName;
        NormalizeRecordRange(master.RecordCount(), MasterFirstRecNum, MasterLastRecNum, FMasterRecCount);
        master.First();
        for (int i = 1; i < MasterFirstRecNum; ++i)
            master.Next();
        ProgressStartMasterDetail(FMasterRecCount);

        TResultFiles results;
        TPendingScanCache cache;
        QString resultName = FirstResultName(OutFileNumber, outName, results);
        bool firstMaster = true;
        const TFilePath dataFile(FormDataPath);
        for (int ordinal = 1; !master.Eof(); ++ordinal) {
            if (StopRequestedAt(TStopPoint::BeforeMaster) || ordinal > FMasterRecCount)
                break;
            ProgressSetMasterCurrent(ordinal);
            AddRunMacroLine(MacroBatch, EngineMacros::Top);
            if (firstMaster)
                LearnFormPlaceholders(FileTemplateName, master, cache);
            ProcessMessages();
            WriteFormDataFile(dataFile, FormPosList, master, FieldsAlign);
            ProcessMessages();

            if (!RDetailField.isEmpty() && !RMasterField.isEmpty()) {
                detail.SetFilter(BuildDetailFilter(RDetailField, Relation, master.FieldByName(RMasterField).AsString()));
                detail.SetFiltered(true);
            }
            if (firstMaster) {
                firstMaster = false;
                LearnDetailTable(FileTemplateName, InvertedTable, detail, cache);
            }
            StopRequestedAt(TStopPoint::MasterBegun); // looked at in the detail loop only
            if (TableExists) {
                detail.First();
                if (detail.Eof()) {
                    WriteTableNoDataLine(TableDataPath, DetailTable, InvertedTable);
                    TableNoData = true;
                    LoadDeleteTableMacro(FFontForDetailTable, UseDocumentFonts);
                } else {
                    int first = DetailFirstRecNum; // corrected for this master only
                    NormalizeRecordRange(detail.RecordCount(), first, DetailLastRecNum, FDetailRecCount);
                    if (HasPlaceholders)
                        WriteTableRecords(detail, first, FDetailRecCount, FieldsAlign, DetailTable, InvertedTable);
                }
            }

            if (OutFileNumber == ManyOutFiles) {
                resultName = RecordResultName(outName, ordinal);
                results.Expect(resultName);
            }
            FinishMasterRecord(MacroBatch, OutFileNumber, resultName);
            master.Next();
            if (StopRequestedAt(TStopPoint::AfterMaster))
                break;
        }
        EndFormRun(ShowReport, OutFileNumber, resultName, results, cache);
        QFile::remove(FormDataPath);
        QFile::remove(TableDataPath);
        FreeMasterDetailRunState();
    } catch (...) {
        CloseProgressWindow();
        FreeMasterDetailRunState();
        throw;
    }
}
