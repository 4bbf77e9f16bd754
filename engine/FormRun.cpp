// The run's order of batches: the first batch runs the intro, the top macro and (without a valid
// scan cache) the scan; every record then costs one data file and one batch; the last batch
// saves the one result document and removes every macro of the run. Stop is looked at before a
// record is begun and after it is finished, so a record once begun always ends up in the result.
#include "FormRun.h"

#include "DocumentLines.h"
#include "FieldPlaceholders.h"
#include "FillNames.h"
#include "FormDataFile.h"
#include "MacroMachinery.h"
#include "MacroText.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "RunFrame.h"
#include "ScanCache.h"

#include "Query.h"

#include <QFile>

namespace {

void BeginFormRunState(bool showWinword)
{
    ResetMacroLists();
    FormPosList.clear();
    OutputHasContent = false;
    WordVisible = showWinword;
}

void FreeFormRunState()
{
    ResetMacroLists();
    FormPosList = TFormPosList();
}

// On the first record: the positions from the scan cache, or a scan of the fresh copy that the
// batch makes (kept for the cache unless Stop ended it; stored once the run has written its
// results).
void LearnPlaceholders(const QString &blank, const TQuery &query, TPendingScanCache &cache)
{
    if (ReadScanCache(blank, 0))
        return;
    LoadScanFormMacro('#', query);
    RunScanFormMacro(MacroBatch);
    AddDeleteMacroLines(MacroBatch, EngineMacros::ScanForm.MacroName, EngineMacros::ScanForm.ModuleName);
    SortFormPosList(FormPosList);
    if (!StopFlag)
        cache.KeepFormSection(blank);
}

} // namespace

void FinishFormRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName)
{
    AddRunFillFormLine(Batch);
    if (OutFileNumber == ManyOutFiles) {
        AddOptionsRestoreLines(Batch);
        Batch << SaveDocumentLine(OutName) << CloseDocumentLine();
    } else {
        AddAppendToOutputLines(Batch);
    }
    RunMacroBatch(Batch);
}

void TQelFillForm::Execute()
{
    try {
        BeginFormRunState(ShowWinword);
        FileOutName = CompleteWithCurrentFolder(FileOutName);
        FileTemplateName = CompleteWithCurrentFolder(FileTemplateName);
        BlankDate = GetFileDate(FileTemplateName);
        CheckDifferentNames(FileTemplateName, FileOutName, OutFileNumber, FormDuplicateNameMessage);
        CheckBlankExists(FileTemplateName);
        CheckQueryOpen(QueryName, "form report's query");
        FormDataPath = CurrentFolderFile("mervolt.mdt");
        const QString blank = AbsoluteName(FileTemplateName);
        const QString outName = AbsoluteName(FileOutName);

        ConnectWord();
        CheckWordCanReadBlank(FileTemplateName);
        if (OutFileNumber == OneOutFile)
            CheckWordCanReadAppendedResult(IfOutFileExist, FileOutName);
        InstallLoaderMacro();
        LoadFillFormMacro(FFontForFields, UseDocumentFonts);
        LoadIntroMacro(OutFileNumber, IfOutFileExist, outName);
        LoadTopMacro(blank);
        ShowProgressWindow();
        NormalizeRecordRange(QueryName->RecordCount(), FirstRecNum, LastRecNum, FRecCount);
        ProgressSetTotal(FRecCount);
        AddRunMacroLine(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);
        AddDeleteMacroLines(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);

        TQuery &query = *QueryName;
        query.First();
        for (int i = 1; i < FirstRecNum; ++i)
            query.Next();
        TResultFiles results;
        TPendingScanCache cache;
        QString resultName;
        if (OutFileNumber == OneOutFile) {
            resultName = OneResultName(outName);
            results.Expect(resultName);
        }
        bool firstRecord = true;
        for (int ordinal = 1; !query.Eof(); ++ordinal) {
            ProcessMessages();
            if (StopFlag || ordinal > FRecCount)
                break;
            ProgressSetCurrent(ordinal);
            AddRunMacroLine(MacroBatch, EngineMacros::Top.MacroName, EngineMacros::Top.ModuleName);
            if (firstRecord) {
                firstRecord = false;
                LearnPlaceholders(FileTemplateName, query, cache);
            }
            WriteFormDataFile(FormDataPath, FormPosList, query, FieldsAlign);
            if (OutFileNumber == ManyOutFiles) {
                resultName = RecordResultName(outName, ordinal);
                results.Expect(resultName);
            }
            FinishFormRecord(MacroBatch, OutFileNumber, resultName);
            query.Next();
            ProcessMessages();
            if (StopFlag)
                break;
        }
        AddFinishOneFileLines(MacroBatch, OutFileNumber, resultName);

        RemoveAllMacros(MacroBatch);
        results.CheckAllWritten();
        cache.Store();
        if (ShowReport)
            ShowReportDocument(OutFileNumber, resultName);
        else
            CloseWordIfStarted();
        CloseProgressWindow();
        QFile::remove(FormDataPath);
        FreeFormRunState();
    } catch (...) {
        CloseProgressWindow();
        FreeFormRunState();
        throw;
    }
}
