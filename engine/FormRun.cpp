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

#include "FileWrite.h"
#include "Query.h"

#include <QFile>

void BeginFormRunState(bool ShowWinword)
{
    ResetMacroLists();
    FormPosList.clear();
    OutputHasContent = false;
    WordVisible = ShowWinword;
}

void FreeFormRunState()
{
    ResetMacroLists();
    FormPosList = TFormPosList();
}

void PrepareFormRunNames(QString &FileTemplateName, QString &FileOutName, TOutFileNum OutFileNumber)
{
    // Both names are completed first, since the date, the same-name check and the existence check
    // all work on the completed names.
    FileOutName = CompleteWithCurrentFolder(FileOutName);
    FileTemplateName = CompleteWithCurrentFolder(FileTemplateName);
    BlankDate = GetFileDate(FileTemplateName);
    CheckDifferentNames(FileTemplateName, FileOutName, OutFileNumber, FormDuplicateNameMessage);
    CheckBlankExists(FileTemplateName);
}

void LearnFormPlaceholders(const QString &Blank, const TQuery &Query, TPendingScanCache &Cache)
{
    // A valid scan cache entry for the blank spares the scan and its word processor batch.
    if (ReadScanCache(Blank, 0))
        return;
    LoadScanFormMacro('#', Query);
    // The scan batch also carries the lines Execute queued before it, the intro on the first
    // record and the top macro, so it scans the fresh copy of the blank.
    RunScanFormMacro(MacroBatch);
    AddDeleteMacroLines(MacroBatch, EngineMacros::ScanForm.MacroName, EngineMacros::ScanForm.ModuleName);
    // Sorting puts the positions in document order, which the running shift of WriteFieldRecord
    // counts on.
    SortFormPosList(FormPosList);
    if (!StopFlag)
        Cache.KeepFormSection(Blank);
}

void CheckWordCanReadDocuments(const QString &Blank, TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist,
                               const QString &FileOutName)
{
    CheckWordCanReadBlank(Blank);
    if (OutFileNumber == OneOutFile)
        CheckWordCanReadAppendedResult(IfOutFileExist, FileOutName);
}

QString FirstResultName(TOutFileNum OutFileNumber, const QString &OutName, TResultFiles &Results)
{
    // The empty name tells ShowReportDocument that no per-record document has been made yet.
    if (OutFileNumber != OneOutFile)
        return QString();
    const QString name = OneResultName(OutName);
    Results.Expect(name);
    return name;
}

void AddRecordOutputLines(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName)
{
    if (OutFileNumber == ManyOutFiles) {
        AddOptionsRestoreLines(Batch);
        Batch << SaveDocumentLine(OutName) << CloseDocumentLine();
    } else {
        AddAppendToOutputLines(Batch);
    }
}

void EndFormRun(bool ShowReport, TOutFileNum OutFileNumber, const QString &ResultName, const TResultFiles &Results,
                TPendingScanCache &Cache)
{
    // RemoveAllMacros runs the batch, so the save queued here happens before the written results
    // are checked.
    AddFinishOneFileLines(MacroBatch, OutFileNumber, ResultName);
    RemoveAllMacros(MacroBatch);
    Results.CheckAllWritten();
    // The cache is stored only once CheckAllWritten has not thrown.
    Cache.Store();
    if (ShowReport)
        ShowReportDocument(OutFileNumber, ResultName);
    else
        CloseWordIfStarted();
    CloseProgressWindow();
}

void FinishFormRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName)
{
    AddRunFillFormLine(Batch);
    AddRecordOutputLines(Batch, OutFileNumber, OutName);
    // RunMacroBatch clears the batch, so each record starts with an empty one.
    RunMacroBatch(Batch);
}

void TQelFillForm::Execute()
{
    try {
        BeginFormRunState(ShowWinword);
        PrepareFormRunNames(FileTemplateName, FileOutName, OutFileNumber);
        CheckQueryOpen(QueryName, "form report's query");
        FormDataPath = CurrentFolderFile("mervolt.mdt");
        const QString blank = AbsoluteName(FileTemplateName);
        const QString outName = AbsoluteName(FileOutName);

        ConnectWord();
        CheckWordCanReadDocuments(FileTemplateName, OutFileNumber, IfOutFileExist, FileOutName);
        InstallLoaderMacro();
        LoadFillFormMacro(FFontForFields, UseDocumentFonts);
        LoadIntroMacro(OutFileNumber, IfOutFileExist, outName);
        LoadTopMacro(blank);
        ShowProgressWindow();
        NormalizeRecordRange(QueryName->RecordCount(), FirstRecNum, LastRecNum, FRecCount);
        ProgressSetTotal(FRecCount);
        // The intro's run and delete lines wait in MacroBatch and go out with the first record's
        // batch.
        AddRunMacroLine(MacroBatch, EngineMacros::Intro);
        AddDeleteMacroLines(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);

        TQuery &query = *QueryName;
        query.First();
        // Moves the query on to record FirstRecNum, counting from 1.
        for (int i = 1; i < FirstRecNum; ++i)
            query.Next();
        TResultFiles results;
        TPendingScanCache cache;
        QString resultName = FirstResultName(OutFileNumber, outName, results);
        bool firstRecord = true;
        const TFilePath dataFile(FormDataPath);
        // ordinal counts the records of this run, not query positions: with FirstRecNum 5 the
        // first record's document is the base + "1.doc".
        for (int ordinal = 1; !query.Eof(); ++ordinal) {
            ProcessMessages();
            // An ordinal beyond FRecCount ends the loop after Count records, even when the query
            // has more.
            if (StopFlag || ordinal > FRecCount)
                break;
            ProgressSetCurrent(ordinal);
            AddRunMacroLine(MacroBatch, EngineMacros::Top);
            if (firstRecord) {
                firstRecord = false;
                LearnFormPlaceholders(FileTemplateName, query, cache);
            }
            // The data file is rewritten before the record's batch, whose fill macro reads it.
            WriteFormDataFile(dataFile, FormPosList, query, FieldsAlign);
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
        EndFormRun(ShowReport, OutFileNumber, resultName, results, cache);
        // The data file is kept until the run ends, as every record rewrites it in place.
        QFile::remove(FormDataPath);
        FreeFormRunState();
    } catch (...) {
        // On any error the progress window and the run's lists are freed and the error passed on.
        CloseProgressWindow();
        FreeFormRunState();
        throw;
    }
}
