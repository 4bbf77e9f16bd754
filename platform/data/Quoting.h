// Text between quote characters, each quote inside it doubled: the one quoting rule of SQL
// identifiers ("a ""b"""), SQL and filter strings ('O''Neil') and filter field names.
#pragma once

#include <QString>

inline QString QuoteDoubled(const QString &text, QChar quote)
{
    QString quoted = text;
    quoted.replace(quote, QString(2, quote));
    return quote + quoted + quote;
}
