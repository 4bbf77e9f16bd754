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
    FileOutName = CompleteWithCurrentFolder(FileOutName);
    FileTemplateName = CompleteWithCurrentFolder(FileTemplateName);
    BlankDate = GetFileDate(FileTemplateName);
    CheckDifferentNames(FileTemplateName, FileOutName, OutFileNumber, FormDuplicateNameMessage);
    CheckBlankExists(FileTemplateName);
}

void LearnFormPlaceholders(const QString &Blank, const TQuery &Query)
{
    if (ReadScanCache(Blank, 0))
        return;
    LoadScanFormMacro('#', Query);
    RunScanFormMacro(MacroBatch);
    AddDeleteMacroLines(MacroBatch, EngineMacros::ScanForm.MacroName, EngineMacros::ScanForm.ModuleName);
    SortFormPosList(FormPosList);
    if (!StopFlag)
        WriteScanCache(Blank, 0);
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

void EndFormRun(bool ShowReport, TOutFileNum OutFileNumber, const QString &FileOutName, QString &ResultName)
{
    if (OutFileNumber == OneOutFile)
        ResultName = OneResultName(FileOutName);
    AddFinishOneFileLines(MacroBatch, OutFileNumber, ResultName);
    RemoveAllMacros(MacroBatch);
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
    RunMacroBatch(Batch);
}

void TQelFillForm::Execute()
{
    try {
        BeginFormRunState(ShowWinword);
        PrepareFormRunNames(FileTemplateName, FileOutName, OutFileNumber);
        CheckQueryOpen(QueryName, "form report's query");
        FormDataPath = CurrentFolderFile("mervolt.mdt");

        ConnectWord();
        InstallLoaderMacro();
        LoadFillFormMacro(FFontForFields, UseDocumentFonts);
        LoadIntroMacro(OutFileNumber, IfOutFileExist, FileOutName);
        LoadTopMacro(FileTemplateName);
        ShowProgressWindow();
        NormalizeRecordRange(QueryName->RecordCount(), FirstRecNum, LastRecNum, FRecCount);
        ProgressSetTotal(FRecCount);
        AddRunMacroLine(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);
        AddDeleteMacroLines(MacroBatch, EngineMacros::Intro.MacroName, EngineMacros::Intro.ModuleName);

        TQuery &query = *QueryName;
        query.First();
        for (int i = 1; i < FirstRecNum; ++i)
            query.Next();
        QString resultName;
        bool firstRecord = true;
        for (int ordinal = 1; !query.Eof(); ++ordinal) {
            ProcessMessages();
            if (StopFlag || ordinal > FRecCount)
                break;
            ProgressSetCurrent(ordinal);
            AddRunMacroLine(MacroBatch, EngineMacros::Top.MacroName, EngineMacros::Top.ModuleName);
            if (firstRecord) {
                firstRecord = false;
                LearnFormPlaceholders(FileTemplateName, query);
            }
            WriteFormDataFile(FormDataPath, FormPosList, query, FieldsAlign);
            if (OutFileNumber == ManyOutFiles)
                resultName = RecordResultName(FileOutName, ordinal);
            FinishFormRecord(MacroBatch, OutFileNumber, resultName);
            query.Next();
            ProcessMessages();
            if (StopFlag)
                break;
        }
        EndFormRun(ShowReport, OutFileNumber, FileOutName, resultName);
        QFile::remove(FormDataPath);
        FreeFormRunState();
    } catch (...) {
        CloseProgressWindow();
        FreeFormRunState();
        throw;
    }
}
