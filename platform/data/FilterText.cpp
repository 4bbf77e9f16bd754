/*
 * Turns names and values into filter text, leaving them bare only when the lexer's own checks say
 * they lex as one name or one number.
 */
#include "FilterText.h"

#include "FilterLexer.h"
#include "Quoting.h"

QString FilterFieldName(const QString &name)
{
    return IsPlainFilterName(name) ? name : QuoteDoubled(name, '"');
}

QString FilterValue(const QString &value)
{
    return IsPlainFilterNumber(value) ? value : QuoteDoubled(value, '\'');
}

QString ComparisonFilter(const QString &name, const QString &op, const QString &value)
{
    return FilterFieldName(name) + op + FilterValue(value);
}
