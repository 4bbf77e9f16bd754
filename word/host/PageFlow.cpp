#include "PageFlow.h"

#include "DocumentStructure.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

struct TLine {
    qreal Top;
    qreal Bottom;
};

// Every line of the text where the layout put it, and the places where a page break makes the
// next page start: below the line that the break ends, or at the top of a line that goes on after
// the break (a line holds the text on both sides of a break when they fit on one line).
void CollectLines(const QTextDocument &text, QList<TLine> &lines, QList<qreal> &breaks)
{
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lineLayout = block.layout();
        if (!lineLayout || !block.isVisible())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const qreal top = box.top() - lineLayout->boundingRect().top();
        for (int i = 0; i < lineLayout->lineCount(); ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            lines.push_back({top + line.y(), top + line.y() + line.height()});
        }
        const QString chars = block.text();
        for (qsizetype at = chars.indexOf(QChar(TextChars::PageBreak)); at >= 0;
             at = chars.indexOf(QChar(TextChars::PageBreak), at + 1)) {
            const QTextLine line = lineLayout->lineForTextPosition(int(at));
            if (!line.isValid())
                continue;
            const bool endsLine = at == line.textStart() + line.textLength() - 1;
            breaks.push_back(top + line.y() + (endsLine ? line.height() : 0));
        }
    }
    std::sort(lines.begin(), lines.end(), [](const TLine &a, const TLine &b) { return a.Top < b.Top; });
    std::sort(breaks.begin(), breaks.end());
}

} // namespace

QList<TPageSlice> SplitIntoPages(const QTextDocument &text, qreal textHeight)
{
    QList<TLine> lines;
    QList<qreal> breaks;
    CollectLines(text, lines, breaks);
    QList<TPageSlice> pages;
    qreal pageTop = lines.isEmpty() ? text.documentMargin() : std::min(lines.front().Top, text.documentMargin());
    const auto endPage = [&](qreal at) {
        pages.push_back({pageTop, at});
        pageTop = at;
    };
    qsizetype nextBreak = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TLine &line = lines[i];
        for (; nextBreak < breaks.size() && breaks[nextBreak] <= line.Top + 0.5; ++nextBreak)
            endPage(std::max(pageTop, breaks[nextBreak]));
        if (line.Bottom - pageTop <= textHeight || line.Top <= pageTop)
            continue;
        // A line of another table cell that starts above the cut and runs past it moves along.
        qreal cut = line.Top;
        for (qsizetype j = i - 1; j >= 0 && lines[j].Top > pageTop; --j)
            if (lines[j].Bottom > cut && lines[j].Top < cut) {
                cut = lines[j].Top;
                j = i;
            }
        if (cut > pageTop)
            endPage(cut);
    }
    // A break that ends the text leaves an empty page after it, as in Word.
    for (; nextBreak < breaks.size(); ++nextBreak)
        endPage(std::max(pageTop, breaks[nextBreak]));
    qreal bottom = pageTop;
    for (const TLine &line : lines)
        bottom = std::max(bottom, line.Bottom);
    pages.push_back({pageTop, bottom});
    return pages;
}
