// Building filter texts from names and values, so that no name or value can change what a
// filter means.
//
// A name that is a plain identifier and no keyword stays as it is (CUSTNO); any other name is
// double-quoted ("Customer No"). A value that is a plain decimal number stays as it is (1221,
// -40, 7.49); any other value, dates included, is single-quoted with its quotes doubled.
#pragma once

#include <QString>

QString FilterFieldName(const QString &name);
QString FilterValue(const QString &value);
// name, op and value joined with nothing between them: CUSTNO>1221, "Ship VIA"='UPS'.
QString ComparisonFilter(const QString &name, const QString &op, const QString &value);
