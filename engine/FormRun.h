// The form report run: one fresh copy of the blank per record of the query, its field
// placeholders replaced by the record's values, appended to one result document or saved as a
// document of its own. TQelFillForm::Execute is defined here; this header gives the per-record
// finishing that queues the fill and the save or append lines and runs them as one batch.
#pragma once

#include "FillTypes.h"

#include <QStringList>

void FinishFormRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);
