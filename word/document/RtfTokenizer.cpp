/*
 * Splits RTF bytes into tokens for a TRtfListener in one forward pass over a view of the input.
 * Run dispatches on each byte and hands control words and control symbols to ReadControl. The pass
 * stops right after the brace that closes the outermost group, and CheckTail then rejects anything
 * but blanks after it. Every structural fault goes through Fail, which turns a byte offset into a
 * line and column and throws.
 */
#include "RtfTokenizer.h"

namespace {

// RTF limits a control word to 32 letters and a parameter to a signed 16-bit
// number; longer runs are read on (so nothing is left behind as text) and the value is clamped.
constexpr int MaxWordLength = 32;
// Digits past the tenth are still consumed, but only the first ten make up the value, which always
// fits in a long long before clamping.
constexpr int MaxParameterDigits = 10;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

ERtfSyntaxError::ERtfSyntaxError(const QString &reason, int line, int column)
    : ERtfError(QString("%1 (line %2, column %3)").arg(reason).arg(line).arg(column)),
      FReason(reason), FLine(line), FColumn(column)
{
}

void TRtfTokenizer::Fail(const QString &reason, qsizetype at) const
{
    // Line and column count from one by scanning again up to the offset. Only '\n' starts a new
    // line.
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at && i < FInput.size(); ++i) {
        if (FInput[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // For example, an offset three bytes after a newline gives column 4.
    throw ERtfSyntaxError(reason, line, int(at - lineStart + 1));
}

void TRtfTokenizer::Run(TRtfListener &listener)
{
    int depth = 0;
    const qsizetype n = FInput.size();
    while (FPos < n) {
        const char c = FInput[FPos];
        switch (c) {
        case '{':
            ++depth;
            ++FPos;
            listener.GroupStart();
            break;
        case '}':
            // A closing brace at depth 0 can only come before any opening one, because the pass
            // returns as soon as depth falls back to 0.
            if (depth == 0)
                Fail("unbalanced groups: a group is closed that was never opened", FPos);
            --depth;
            ++FPos;
            listener.GroupEnd();
            // Only the first top-level group is read; CheckTail refuses anything that follows it.
            if (depth == 0) {
                CheckTail();
                return;
            }
            break;
        case '\\':
            ReadControl(listener);
            break;
        // Line ends and NUL bytes between tokens are dropped. Text runs also stop at them, which
        // is why Text never receives a line end.
        case '\r':
        case '\n':
        case '\0':
            ++FPos;
            break;
        default: {
            const qsizetype start = FPos;
            while (FPos < n) {
                const char t = FInput[FPos];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                    break;
                ++FPos;
            }
            listener.Text(FInput.sliced(start, FPos - start));
            break;
        }
        }
    }
    // Reaching the end of the input means the outermost group never closed: with depth above 0 the
    // file is truncated, and at depth 0 no group was opened at all.
    if (depth > 0)
        Fail(QString("the file ends inside %1 open group(s); it is truncated").arg(depth), n);
    Fail("the file holds no RTF group", 0);
}

void TRtfTokenizer::CheckTail() const
{
    for (qsizetype i = FPos; i < FInput.size(); ++i) {
        const char c = FInput[i];
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0')
            Fail("unbalanced groups: text follows the end of the document", i);
    }
}

void TRtfTokenizer::ReadControl(TRtfListener &listener)
{
    const qsizetype n = FInput.size();
    const qsizetype at = FPos;
    ++FPos; // the backslash
    if (FPos >= n)
        Fail("the file ends inside a control word; it is truncated", at);
    const char c = FInput[FPos];
    // A non-letter after the backslash is a hex escape, an escaped line end or a control symbol.
    if (!IsLetter(c)) {
        ++FPos;
        if (c == '\'') {
            if (FPos + 2 > n)
                Fail("the file ends inside a hex escape; it is truncated", at);
            const int hi = HexValue(FInput[FPos]);
            const int lo = HexValue(FInput[FPos + 1]);
            // If \' is followed by characters that are not hex digits, it yields nothing and those
            // characters are read on as text.
            if (hi >= 0 && lo >= 0) {
                FPos += 2;
                listener.HexByte(static_cast<unsigned char>(hi * 16 + lo));
            }
            return;
        }
        // A backslash before a line end is passed on as \par.
        if (c == '\r' || c == '\n') {
            listener.ControlWord("par", false, 0);
            return;
        }
        listener.ControlSymbol(c);
        return;
    }
    const qsizetype wordStart = FPos;
    while (FPos < n && IsLetter(FInput[FPos]))
        ++FPos;
    // Letters past MaxWordLength are consumed but cut from the word, so a 40-letter word reaches
    // the listener as its first 32 letters.
    const QByteArrayView word = FInput.sliced(wordStart, std::min<qsizetype>(FPos - wordStart, MaxWordLength));
    bool hasParameter = false;
    long long value = 0;
    bool negative = false;
    // A minus sign counts only when a digit follows it; otherwise it stays in the input and is
    // read as text.
    if (FPos < n && FInput[FPos] == '-' && FPos + 1 < n && IsDigit(FInput[FPos + 1])) {
        negative = true;
        ++FPos;
    }
    int digits = 0;
    while (FPos < n && IsDigit(FInput[FPos])) {
        if (digits < MaxParameterDigits)
            value = value * 10 + (FInput[FPos] - '0');
        ++digits;
        ++FPos;
        hasParameter = true;
    }
    // One space after the word or its parameter is a delimiter and is consumed; any further spaces
    // are text.
    if (FPos < n && FInput[FPos] == ' ')
        ++FPos;
    // The value is clamped to plus or minus 2147483647 so the conversion to int cannot wrap.
    value = std::clamp<long long>(negative ? -value : value, -2147483647LL, 2147483647LL);
    const int parameter = int(value);
    // A \bin with a positive count passes that many raw bytes whole, braces and backslashes
    // included. A \bin with 0 or no parameter falls through as an ordinary control word.
    if (word == "bin" && hasParameter && parameter > 0) {
        if (FPos + parameter > n)
            Fail("the file ends inside binary data; it is truncated", at);
        listener.Binary(FInput.sliced(FPos, parameter));
        FPos += parameter;
        return;
    }
    listener.ControlWord(word, hasParameter, parameter);
}
