// The form report run: one fresh copy of the blank per record of the query, its field
// placeholders replaced by the record's values, appended to one result document or saved as a
// document of its own. TQelFillForm::Execute is defined here; this header gives the per-record
// finishing that queues the fill and the save or append lines and runs them as one batch, and
// the steps that the master-detail run takes the same way.
#pragma once

#include "FillTypes.h"

#include <QString>
#include <QStringList>

class TPendingScanCache;
class TQuery;
class TResultFiles;

void FinishFormRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);

// The lists of a form or master-detail run, empty, and the document flags of a new run.
void BeginFormRunState(bool ShowWinword);
void FreeFormRunState();
// The names of a form or master-detail run before the word processor is touched: both completed
// with the current folder, the blank's date taken, and the run refused (EDuplicateName) when a
// result could be the blank, or when the blank does not exist.
void PrepareFormRunNames(QString &FileTemplateName, QString &FileOutName, TOutFileNum OutFileNumber);
// Once connected, before anything is done in the word processor: the run is refused when the
// word processor cannot read the blank, or the one result document it is to append to.
void CheckWordCanReadDocuments(const QString &Blank, TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist,
                               const QString &FileOutName);
// With OneOutFile the one result document (expected to be written by the run), else empty.
QString FirstResultName(TOutFileNum OutFileNumber, const QString &OutName, TResultFiles &Results);
// On the first record: the field placeholders' positions from the scan cache, or a scan of the
// fresh copy that the batch makes (kept for the cache unless "Stop" ended it; the cache is
// stored once the run has written its results).
void LearnFormPlaceholders(const QString &Blank, const TQuery &Query, TPendingScanCache &Cache);
// With ManyOutFiles the option-restoring, save and close lines of the record's own document;
// with OneOutFile the lines that append the copy to the result document.
void AddRecordOutputLines(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);
// The end of a form or master-detail run after its record loop: with OneOutFile the save of the
// one result document is queued; every macro is removed; each result document must have been
// written by the run (else an error names it); the scan cache is stored; the report is shown
// (ResultName: the last per-record document, or the one result) or a word processor the run
// started quit, and the progress window closed.
void EndFormRun(bool ShowReport, TOutFileNum OutFileNumber, const QString &ResultName, const TResultFiles &Results,
                TPendingScanCache &Cache);
