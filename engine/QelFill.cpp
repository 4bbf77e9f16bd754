#include "QelFill.h"

// No constructor sets a property: a new component holds empty names, no queries, the first
// member of each enumeration and record numbers 0. The caller sets every property before a run.

TQelFillForm::TQelFillForm(QObject *Owner) : QObject(Owner) {}

TQelFillMasterDetailForm::TQelFillMasterDetailForm(QObject *Owner) : QObject(Owner) {}

TQelFillTable::TQelFillTable(QObject *Owner) : QObject(Owner) {}
