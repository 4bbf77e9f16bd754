#include "PageFlow.h"

#include "DocumentStructure.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr qreal Wide = 1e6; // wider than any page

struct TLine {
    qreal Top;
    qreal Bottom;
    int Split = -1; // the line's entry in the split lines
};

// A line with text on both sides of one or more page breaks.
struct TSplitLine {
    QList<qreal> Cuts; // where the breaks fall, across the column
    qreal Start;       // where the line's text starts and ends
    qreal End;
    qreal Left; // the room the paragraph gives the line
    qreal Width;
    Qt::Alignment Align;

    // How far a part of the line that runs from `from` to `to` moves across to stand where its
    // paragraph's alignment puts a line of its width.
    qreal Shift(qreal from, qreal to) const
    {
        const qreal width = to - from;
        if (Align & Qt::AlignHCenter)
            return Left + (Width - width) / 2 - from;
        if (Align & Qt::AlignRight)
            return Left + Width - width - from;
        return Start - from;
    }
};

struct TLines {
    QList<TLine> Lines;
    QList<qreal> Breaks; // where a page must end: below a line that a break ends, or above a line that one starts
    QList<TSplitLine> Splits;
};

TLines CollectLines(const QTextDocument &text)
{
    TLines found;
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lineLayout = block.layout();
        if (!lineLayout || !block.isVisible())
            continue;
        const QPointF origin =
            layout->blockBoundingRect(block).topLeft() - lineLayout->boundingRect().topLeft();
        const qsizetype first = found.Lines.size();
        for (int i = 0; i < lineLayout->lineCount(); ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            found.Lines.push_back({origin.y() + line.y(), origin.y() + line.y() + line.height()});
        }
        const QString chars = block.text();
        for (qsizetype at = chars.indexOf(QChar(TextChars::PageBreak)); at >= 0;
             at = chars.indexOf(QChar(TextChars::PageBreak), at + 1)) {
            const QTextLine line = lineLayout->lineForTextPosition(int(at));
            if (!line.isValid())
                continue;
            const int end = line.textStart() + line.textLength();
            if (at == end - 1) {
                found.Breaks.push_back(origin.y() + line.y() + line.height());
                continue;
            }
            if (at == line.textStart()) {
                found.Breaks.push_back(origin.y() + line.y());
                continue;
            }
            TLine &entry = found.Lines[first + line.lineNumber()];
            if (entry.Split < 0) {
                entry.Split = int(found.Splits.size());
                found.Splits.push_back({{}, origin.x() + line.cursorToX(line.textStart()),
                                        origin.x() + line.cursorToX(end), origin.x() + line.x(), line.width(),
                                        block.blockFormat().alignment()});
            }
            found.Splits[entry.Split].Cuts.push_back(origin.x() + line.cursorToX(int(at)));
        }
    }
    std::stable_sort(found.Lines.begin(), found.Lines.end(),
                     [](const TLine &a, const TLine &b) { return a.Top < b.Top; });
    std::sort(found.Breaks.begin(), found.Breaks.end());
    return found;
}

// The pages, made one after the other.
class TPager {
public:
    QList<TPageSlice> Pages;
    qreal Top = 0;

    // Ends the page at `at`: its last line is whole.
    void End(qreal at) { End(at, nullptr); }
    // Ends the page with a part of a line, and starts the next page with the part that follows.
    void EndInLine(const TLine &line, const TSplitLine &split, qreal from, qreal cut, qreal to)
    {
        const TPagePiece tail{QRectF(QPointF(from, line.Top), QPointF(cut, line.Bottom)), split.Shift(from, cut)};
        End(line.Bottom, &tail);
        Top = line.Top;
        Lead = TPagePiece{QRectF(QPointF(cut, line.Top), QPointF(to, line.Bottom)), split.Shift(cut, to)};
        HasLead = true;
    }

private:
    TPagePiece Lead;
    bool HasLead = false;

    void End(qreal at, const TPagePiece *tail)
    {
        TPageSlice page{Top, std::max(Top, at), {}};
        // The middle part of a line with two breaks is the lead and the tail of its page.
        if (HasLead && !(tail && tail->Column.top() == Lead.Column.top()))
            page.Pieces.push_back(Lead);
        const qreal from = HasLead ? Lead.Column.bottom() : Top;
        const qreal to = tail ? tail->Column.top() : page.Bottom;
        if (to > from || (!HasLead && !tail))
            page.Pieces.push_back({QRectF(QPointF(-Wide, from), QPointF(Wide, std::max(from, to))), 0});
        if (tail)
            page.Pieces.push_back(*tail);
        Pages.push_back(page);
        Top = page.Bottom;
        HasLead = false;
    }
};

} // namespace

QList<TPageSlice> SplitIntoPages(const QTextDocument &text, qreal textHeight)
{
    const TLines found = CollectLines(text);
    const QList<TLine> &lines = found.Lines;
    TPager pager;
    pager.Top = lines.isEmpty() ? text.documentMargin() : std::min(lines.front().Top, text.documentMargin());
    qsizetype nextBreak = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TLine &line = lines[i];
        for (; nextBreak < found.Breaks.size() && found.Breaks[nextBreak] <= line.Top + 0.5; ++nextBreak)
            pager.End(found.Breaks[nextBreak]);
        if (line.Bottom - pager.Top > textHeight && line.Top > pager.Top) {
            // A line of another table cell that starts above the cut and runs past it moves along.
            qreal cut = line.Top;
            for (qsizetype j = i - 1; j >= 0 && lines[j].Top > pager.Top; --j)
                if (lines[j].Bottom > cut && lines[j].Top < cut) {
                    cut = lines[j].Top;
                    j = i;
                }
            if (cut > pager.Top)
                pager.End(cut);
        }
        if (line.Split >= 0) {
            const TSplitLine &split = found.Splits[line.Split];
            qreal from = split.Start;
            for (int c = 0; c < split.Cuts.size(); ++c) {
                const qreal to = c + 1 < split.Cuts.size() ? split.Cuts[c + 1] : std::max(split.End, split.Cuts[c]);
                pager.EndInLine(line, split, from, split.Cuts[c], to);
                from = split.Cuts[c];
            }
        }
    }
    // A break that ends the text leaves an empty page after it, as in Word.
    for (; nextBreak < found.Breaks.size(); ++nextBreak)
        pager.End(found.Breaks[nextBreak]);
    qreal bottom = pager.Top;
    for (const TLine &line : lines)
        bottom = std::max(bottom, line.Bottom);
    pager.End(bottom);
    return pager.Pages;
}
