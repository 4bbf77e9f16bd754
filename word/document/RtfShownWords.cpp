/*
 * Walks the control words of a kept RTF fragment and maps a few of them onto Qt character and
 * block formats for display. ForEachRtfWord is the shared scanner. ShowRunWords and
 * ShowParagraphWords apply the words in the order they appear, so a later word overrides an
 * earlier one.
 */
#include "RtfShownWords.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void ForEachRtfWord(QByteArrayView rtf, const std::function<void(QByteArrayView, bool, int)> &each,
                    bool allDepths)
{
    int depth = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            continue;
        }
        // On an unbalanced fragment depth can go negative; words are then reported only when
        // allDepths is set.
        if (c == '}') {
            --depth;
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= n) {
            ++i;
            continue;
        }
        if (!IsLetter(rtf[i + 1])) {
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && IsLetter(rtf[j]))
            ++j;
        const QByteArrayView word = rtf.sliced(i + 1, j - i - 1);
        bool negative = false;
        if (j < n && rtf[j] == '-') {
            negative = true;
            ++j;
        }
        bool has = false;
        long long value = 0;
        while (j < n && IsDigit(rtf[j])) {
            // Further digits are still consumed but no longer added, which keeps value below 10^9
            // so the conversion to int cannot overflow.
            if (value < 100000000)
                value = value * 10 + (rtf[j] - '0');
            has = true;
            ++j;
        }
        // A word with no digits is reported with has false and value 0.
        if (depth == 0 || allDepths)
            each(word, has, int(negative ? -value : value));
        i = j;
    }
}

void ShowRunWords(const QByteArray &rtf, QTextCharFormat &format)
{
    ForEachRtfWord(rtf, [&](QByteArrayView word, bool has, int value) {
        // A bare word turns the effect on and a 0 parameter turns it off, so \super0 sets normal
        // alignment.
        const bool on = !has || value != 0;
        if (word == "super")
            format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        else if (word == "sub")
            format.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        else if (word == "nosupersub")
            format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        else if (word == "caps")
            format.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
        else if (word == "scaps")
            format.setFontCapitalization(on ? QFont::SmallCaps : QFont::MixedCase);
    });
}

void ShowParagraphWords(const QByteArray &rtf, QTextBlockFormat &format)
{
    QList<QTextOption::Tab> tabs;
    // A tab's kind word comes before its \tx, so kind applies to the next \tx and is reset to left
    // after it.
    QTextOption::TabType kind = QTextOption::LeftTab;
    int lineSpacing = 0;
    bool multiple = false;
    ForEachRtfWord(rtf, [&](QByteArrayView word, bool, int value) {
        // Values are in twips and divided by 20, so \sb240 gives 12.
        if (word == "sb")
            format.setTopMargin(value / 20.0);
        else if (word == "sa")
            format.setBottomMargin(value / 20.0);
        else if (word == "sl")
            lineSpacing = value;
        else if (word == "slmult")
            multiple = value != 0;
        else if (word == "tqr")
            kind = QTextOption::RightTab;
        else if (word == "tqc")
            kind = QTextOption::CenterTab;
        else if (word == "tqdec")
            kind = QTextOption::DelimiterTab;
        else if (word == "tx") {
            tabs.append(QTextOption::Tab(value / 20.0, kind, kind == QTextOption::DelimiterTab ? QChar('.') : QChar()));
            kind = QTextOption::LeftTab;
        }
    });
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    // With \slmult1, \sl counts 240ths of a line, so \sl360 gives 150 percent.
    if (lineSpacing > 0 && multiple)
        format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    // A line's height is in Qt's pixels (96 to the inch), as the font's height it is measured against.
    else if (lineSpacing > 0)
        format.setLineHeight(lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        format.setLineHeight(-lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
}
