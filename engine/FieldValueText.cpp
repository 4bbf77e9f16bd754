/*
 * Turns a field's current value into the one-line text a placeholder gets: a fixed label for types
 * without text, the boolean glyph, or the field's string. Quotes and line breaks are then replaced
 * and blanks added up to the placeholder's width. FieldDisplayText does the replacing and
 * PlaceholderValueText the padding, which boolean values skip.
 */
#include "FieldValueText.h"

#include "CodePage.h"
#include "Field.h"

#include <algorithm>

bool IsBooleanField(const TField &Field)
{
    return Field.DataType() == ftBoolean;
}

QString BooleanText(bool Value)
{
    // True is the current code page's byte, decoded at each call, so it follows whichever code
    // page is current then.
    return Value ? QString(TCodePage::Current().DecodeByte(0xFE)) : QString("o");
}

namespace {

// One look at a value's text (most have neither) instead of one for each of the three.
bool HasQuoteOrLineEnd(const QString &S)
{
    for (const QChar c : S)
        if (c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

} // namespace

QString FieldDisplayText(const TField &Field)
{
    QString text;
    switch (Field.DataType()) {
    case ftUnknown: text = "(Unknown type)"; break;
    case ftBoolean: text = BooleanText(Field.AsBoolean()); break;
    case ftFmtMemo: text = "(Formatted Memo)"; break;
    case ftParadoxOle: text = "(Paradox Ole)"; break;
    case ftDBaseOle: text = "(DBase Ole)"; break;
    case ftTypedBinary: text = "(Binary)"; break;
    default: text = Field.AsString(); break;
    }
    if (HasQuoteOrLineEnd(text)) {
        ReplaceDoubleQuotes(text);
        JoinTextLines(text);
    }
    return text;
}

void ReplaceDoubleQuotes(QString &S)
{
    S.replace(QChar('"'), QChar('\''));
}

void JoinTextLines(QString &S)
{
    if (!S.contains(QChar('\r')) && !S.contains(QChar('\n')))
        return;
    // CR LF is replaced first so that the pair becomes one Chr(11), not two: "a\r\nb" gives "a",
    // Chr(11), "b", three characters.
    S.replace(QString("\r\n"), QString(QChar(LineBreakInParagraph)));
    S.replace(QChar('\r'), QChar(LineBreakInParagraph));
    S.replace(QChar('\n'), QChar(LineBreakInParagraph));
}

QString PadFieldText(int Width, TFieldAlign Align, const QString &Value)
{
    const qsizetype n = Width - Value.size();
    if (n <= 0)
        return Value;
    // Example: Width 7 and "abc" give n 4, so center puts 2 blanks before and 2 after, right puts
    // 4 before and left none. An odd n leaves the extra blank after the text.
    const qsizetype before = Align == flCenter ? n / 2 : Align == flRight ? n : 0;
    QString padded(Width, Qt::Uninitialized);
    QChar *const d = padded.data();
    std::fill_n(d, before, QChar(' '));
    std::copy(Value.cbegin(), Value.cend(), d + before);
    std::fill(d + before + Value.size(), d + Width, QChar(' '));
    return padded;
}

QString FieldWhat(const TField &Field)
{
    return QString("field \"%1\"").arg(Field.FieldName());
}

QString PlaceholderValueText(const TField &Field, int Len, TFieldAlign Align)
{
    const QString text = FieldDisplayText(Field);
    return IsBooleanField(Field) ? text : PadFieldText(Len, Align, text);
}
