/*
 * Splits macro text into logical lines and turns each line into tokens. SplitMacroLines takes the
 * physical lines from SplitTextLines and joins continued ones, keeping the number of the first
 * physical line. TokenizeMacroLine walks one logical line from left to right. It picks the name,
 * number, string or operator scanner by the first character, and it stops at the end of the text
 * or at an apostrophe outside a string. Syntax errors leave through SyntaxFault as an EMacroFault
 * of kind Syntax.
 */
#include "MacroLexer.h"

#include "MacroError.h"
#include "TextFile.h"

namespace {

[[noreturn]] void SyntaxFault(const QString &text)
{
    throw EMacroFault(TMacroErrorKind::Syntax, text);
}

// A lone "_" continues the line. Otherwise the underscore must follow a blank or tab, so "a_"
// (part of a name) does not continue while "a _" does. Trimming makes trailing blanks after the
// underscore irrelevant.
bool ContinuesOnNextLine(const QString &line)
{
    const QString t = line.trimmed();
    if (t == "_")
        return true;
    if (!t.endsWith('_') || t.size() < 2)
        return false;
    const QChar before = t[t.size() - 2];
    return before == ' ' || before == '\t';
}

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// A number literal starting at i: digits, an optional fraction and exponent.
qsizetype ScanNumber(const QString &s, qsizetype i, TMacroToken *token)
{
    const qsizetype start = i;
    const qsizetype n = s.size();
    bool isDouble = false;
    while (i < n && s[i].isDigit())
        ++i;
    // A dot joins the number only when a digit follows it, so "1." stops before the dot and leaves
    // the dot for the next token.
    if (i < n && s[i] == '.' && i + 1 < n && s[i + 1].isDigit()) {
        isDouble = true;
        ++i;
        while (i < n && s[i].isDigit())
            ++i;
    }
    // An exponent is taken only with at least one digit after its optional sign. In "2Ex" the E is
    // left alone, so the line yields the number 2 and then the identifier "Ex".
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && s[j].isDigit()) {
            isDouble = true;
            i = j;
            while (i < n && s[i].isDigit())
                ++i;
        }
    }
    token->Type = TMacroTokenType::Number;
    token->Text = s.mid(start, i - start);
    bool ok = false;
    // A fraction or a valid exponent always gives a Double. Whole text too large for qint64, such
    // as twenty digits, fails toLongLong and falls through to a Double as well.
    if (!isDouble) {
        const qint64 v = token->Text.toLongLong(&ok);
        if (ok)
            token->Value = Variant(v);
    }
    if (!ok)
        token->Value = Variant(token->Text.toDouble());
    return i;
}

// Starts at the opening quote. A doubled quote adds one quote to the value, and reaching the end
// of the line before the closing quote is a syntax error. Returns the index just after the closing
// quote.
qsizetype ScanString(const QString &s, qsizetype i, TMacroToken *token)
{
    QString text;
    const qsizetype n = s.size();
    ++i; // opening quote
    for (;;) {
        if (i >= n)
            SyntaxFault("Unterminated string");
        if (s[i] == '"') {
            if (i + 1 < n && s[i + 1] == '"') {
                text += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        text += s[i++];
    }
    token->Type = TMacroTokenType::String;
    token->Text = text;
    token->Value = Variant(text);
    return i;
}

} // namespace

QList<TMacroLogicalLine> SplitMacroLines(const QString &text)
{
    const QStringList physical = SplitTextLines(text);
    QList<TMacroLogicalLine> lines;
    for (int i = 0; i < physical.size(); ++i) {
        TMacroLogicalLine line{physical[i], i + 1};
        // The i + 1 check keeps a continuation on the last line from reading past the end; that
        // line keeps its trailing underscore. Joining drops the underscore and adds one blank, so
        // "a = 1 _" and "+ 2" become "a = 1  + 2".
        while (ContinuesOnNextLine(line.Text) && i + 1 < physical.size()) {
            QString t = line.Text.trimmed();
            t.chop(1);
            line.Text = t + ' ' + physical[++i];
        }
        lines.append(line);
    }
    return lines;
}

QList<TMacroToken> TokenizeMacroLine(const QString &s)
{
    QList<TMacroToken> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (;;) {
        // Records whether blanks or tabs were skipped before this token.
        bool space = false;
        while (i < n && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
            space = true;
        }
        TMacroToken token;
        token.SpaceBefore = space;
        // The End token is appended both at the end of the line and at a comment, so every result
        // ends with End.
        if (i >= n || s[i] == '\'') {
            tokens.append(token);
            return tokens;
        }
        const QChar c = s[i];
        if (IsNameStart(c)) {
            const qsizetype start = i;
            while (i < n && IsNameChar(s[i]))
                ++i;
            // A "$" right after a name becomes part of that name, as in Name$.
            if (i < n && s[i] == '$')
                ++i;
            token.Type = TMacroTokenType::Identifier;
            token.Text = s.mid(start, i - start);
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit()
                                   && (tokens.isEmpty() || space
                                       || tokens.last().Type == TMacroTokenType::Operator
                                       || tokens.last().Type == TMacroTokenType::LParen
                                       || tokens.last().Type == TMacroTokenType::Comma))) {
            // A dot starts a number only when a digit follows it and the previous token cannot
            // take a member. That means at the start of the line, after a blank, or after an
            // operator, "(" or ",". So "x.5" gives Dot then 5, while "x .5" and "(.5" give the
            // number 0.5.
            i = ScanNumber(s, i, &token);
        } else if (c == '"') {
            i = ScanString(s, i, &token);
        } else {
            // ":=" is tried first, then the two-character comparisons, so "<=" is one token rather
            // than "<" followed by "=".
            const QString two = s.mid(i, 2);
            static const QStringList twoCharOps{"<>", "<=", ">="};
            if (two == ":=") {
                token.Type = TMacroTokenType::NamedAssign;
                token.Text = two;
                i += 2;
            } else if (twoCharOps.contains(two)) {
                token.Type = TMacroTokenType::Operator;
                token.Text = two;
                i += 2;
            } else {
                token.Text = QString(c);
                ++i;
                switch (c.unicode()) {
                case '=': case '<': case '>': case '+': case '-': case '*': case '/':
                case '\\': case '^': case '&':
                    token.Type = TMacroTokenType::Operator;
                    break;
                case '.': token.Type = TMacroTokenType::Dot; break;
                case '(': token.Type = TMacroTokenType::LParen; break;
                case ')': token.Type = TMacroTokenType::RParen; break;
                case ',': token.Type = TMacroTokenType::Comma; break;
                case ';': token.Type = TMacroTokenType::Semicolon; break;
                case ':': token.Type = TMacroTokenType::Colon; break;
                case '#': token.Type = TMacroTokenType::Hash; break;
                default:
                    // Any other character, such as "!" or "[", fails the whole line.
                    SyntaxFault(QString("Unexpected character \"%1\"").arg(c));
                }
            }
        }
        tokens.append(token);
    }
}
