// Tokens of the filter language (Filter.h). The builder of filter texts (FilterText.h) asks the
// same rules what may stand unquoted, so the two can never disagree.
#pragma once

#include <QString>
#include <vector>

struct TFilterToken {
    enum Kind { Name, QuotedName, Number, Text, Op, LParen, RParen, End } Kind;
    QString Value; // the name, the text without its quotes, the number's text, the operator
    int Pos;       // 1-based position in the filter text
};

// Throws EDatabaseError for an unterminated quote or a character that starts no token.
std::vector<TFilterToken> LexFilter(const QString &text);

bool IsFilterKeyword(const QString &word); // AND, OR, NOT, TRUE, FALSE
bool IsPlainFilterName(const QString &name);
bool IsPlainFilterNumber(const QString &value);
