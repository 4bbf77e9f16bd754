// The master-detail report run: per record of the master query a fresh copy of the blank, its
// field placeholders filled with the master's values and its table 1 with the detail records
// that the detail filter selects for that master (or removed when there are none), appended to
// one result document or saved as a document of its own. TQelFillMasterDetailForm::Execute is
// defined here; this header gives the per-master finishing.
#pragma once

#include "FillTypes.h"

#include <QString>
#include <QStringList>

// Queues the fill of the fields, table 1's step (delete or fill) and the save and close lines or
// the append lines, and runs them as one batch.
void FinishMasterRecord(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);
