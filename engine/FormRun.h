// The form report run: one fresh copy of the blank per record of the query, its field
// placeholders replaced by the record's values, appended to one result document or saved as a
// document of its own. TQelFillForm::Execute is defined here; this header gives the per-record
// finishing that queues the fill and the save or append lines and runs them as one batch, and
// the steps that the master-detail run takes the same way.
#pragma once

#include "FillTypes.h"

#include <QString>
#include <QStringList>

class TQuery;

void FinishFormRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);

// The lists of a form or master-detail run, empty, and the document flags of a new run.
void BeginFormRunState(bool ShowWinword);
void FreeFormRunState();
// The names of a form or master-detail run before the word processor is touched: both completed
// with the current folder, the blank's date taken, and the run refused (EDuplicateName) when a
// result could be the blank, or when the blank does not exist.
void PrepareFormRunNames(QString &FileTemplateName, QString &FileOutName, TOutFileNum OutFileNumber);
// On the first record: the field placeholders' positions from the scan cache, or a scan of the
// fresh copy that the batch makes (stored in the cache unless "Stop" ended it).
void LearnFormPlaceholders(const QString &Blank, const TQuery &Query);
// With ManyOutFiles the option-restoring, save and close lines of the record's own document;
// with OneOutFile the lines that append the copy to the result document.
void AddRecordOutputLines(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);
// The end of a form or master-detail run after its record loop: with OneOutFile the result name
// becomes the one result document and its save is queued; every macro is removed, the report
// shown (ResultName: the last per-record document, or the one result) or a word processor the
// run started quit, and the progress window closed.
void EndFormRun(bool ShowReport, TOutFileNum OutFileNumber, const QString &FileOutName, QString &ResultName);
