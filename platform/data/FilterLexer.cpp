/*
 * Splits filter text into tokens in one left-to-right pass, and gives the builder of filter texts
 * the same checks for what may stand unquoted. LexFilter tries quotes first, then numbers, then
 * names, so a minus that starts a number is never read as an operator and a leading digit never
 * starts a name. Each token keeps its 1-based start, and an End token at one past the text's
 * length closes the list, so the parser always has a position to report.
 */
#include "FilterLexer.h"

#include "DataError.h"

namespace {

bool IsNameStart(QChar c) { return c.isLetter() || c == '_'; }
bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == '_'; }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// A decimal number: an optional minus, digits, and optionally a point and more digits.
qsizetype NumberLength(const QString &s, qsizetype i)
{
    const qsizetype start = i;
    // A minus with no digit after it is no number: NumberLength returns 0 and the lexer then
    // reports the minus as an unexpected character.
    if (i < s.size() && s[i] == '-')
        ++i;
    const qsizetype digits = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    if (i == digits)
        return 0;
    // The point counts only when a digit follows, so 7. lexes as the number 7 followed by an
    // unexpected '.'.
    if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
    }
    return i - start;
}

[[noreturn]] void Fail(const QString &text, int pos, const QString &what)
{
    throw EDatabaseError(QString("Error in filter \"%1\" at position %2: %3").arg(text).arg(pos).arg(what));
}

} // namespace

bool IsFilterKeyword(const QString &word)
{
    for (const char *k : {"AND", "OR", "NOT", "TRUE", "FALSE"})
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsPlainFilterName(const QString &name)
{
    if (name.isEmpty() || !IsNameStart(name[0]))
        return false;
    for (QChar c : name)
        if (!IsNamePart(c) || c.unicode() > 127)
            return false;
    return !IsFilterKeyword(name);
}

bool IsPlainFilterNumber(const QString &value)
{
    return !value.isEmpty() && NumberLength(value, 0) == value.size();
}

std::vector<TFilterToken> LexFilter(const QString &text)
{
    std::vector<TFilterToken> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        const int pos = int(i) + 1;
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'' || c == '"') {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    Fail(text, pos, c == '"' ? "the quoted name is not closed" : "the text is not closed");
                if (text[i] == c) {
                    // Two quote characters in a row stand for one: 'it''s' gives the text it's.
                    if (i + 1 < n && text[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            tokens.push_back({c == '"' ? TFilterToken::QuotedName : TFilterToken::Text, value, pos});
        } else if (qsizetype len = NumberLength(text, i)) {
            tokens.push_back({TFilterToken::Number, text.mid(i, len), pos});
            i += len;
        } else if (IsNameStart(c)) {
            const qsizetype start = i;
            while (i < n && IsNamePart(text[i]))
                ++i;
            tokens.push_back({TFilterToken::Name, text.mid(start, i - start), pos});
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? TFilterToken::LParen : TFilterToken::RParen, QString(c), pos});
            ++i;
        } else if (c == '=' || c == '<' || c == '>') {
            QString op(c);
            // Only < and > take a second character, making <=, >= or <>; = always stands alone, so
            // == lexes as two = operators.
            if (i + 1 < n && (text[i + 1] == '=' || (c == '<' && text[i + 1] == '>')) && c != '=')
                op += text[i + 1];
            i += op.size();
            tokens.push_back({TFilterToken::Op, op, pos});
        } else {
            Fail(text, pos, QString("unexpected character '%1'").arg(c));
        }
    }
    tokens.push_back({TFilterToken::End, QString(), int(n) + 1});
    return tokens;
}
