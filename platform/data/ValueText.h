// The layer's text of a value, used by TField::AsString and by the filter's comparisons.
//
// Whole numbers have no decimals; other floats are the shortest text that reads back as the
// same double; dates follow the date format of settings.ini, times are hh:mm:ss; booleans are
// "True" and "False"; memo text is whole; binary values are fixed texts naming their kind.
// Dates and times also have an ISO form, the one stored in the in-memory SQLite tables.
#pragma once

#include "FieldType.h"
#include "FieldValue.h"

#include <QDate>
#include <QString>

QString FloatText(double value);
QString ValueText(const TFieldValue &value, TFieldType type, const QString &dateFormat);

// ISO forms: "2024-02-29", "13:05:07" (".250" when there are milliseconds), both joined by a blank.
QString IsoText(const TFieldValue &value, TStorage storage);
// Reads an ISO form back; a text it cannot read stays text.
TFieldValue FromIsoText(const QString &text, TStorage storage);

// A date typed in a filter or a master value: the settings' date format first, then ISO.
bool ParseDateText(const QString &text, const QString &dateFormat, qint64 &julianDay);
bool ParseTimeText(const QString &text, qint64 &msOfDay);
bool ParseDateTimeText(const QString &text, const QString &dateFormat, qint64 &stamp);
