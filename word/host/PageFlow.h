// How a document's text, laid out as one long column at its page's text width, falls onto pages:
// each page shows one stretch of the column. A page ends where the next line would run past the
// page's text height, and where the text holds a page break (Chr(12)): the text after the break
// starts the next page. Lines are never cut across; a line taller than a page gets a page of its
// own. A line that holds text on both sides of a break is shown in parts: the part before the
// break ends one page, the part after it starts the next, placed as its paragraph aligns it.
#pragma once

#include <QList>
#include <QRectF>

class QTextDocument;

// One part of the column shown on a page, moved across by `ShiftX`.
struct TPagePiece {
    QRectF Column;
    qreal ShiftX = 0;
};

struct TPageSlice {
    qreal Top = 0; // the stretch of the column, in the layout's pixels; it shows at the page's text top
    qreal Bottom = 0;
    QList<TPagePiece> Pieces;
    qreal Height() const { return Bottom - Top; }
};

// `text` must have a layout. Gives at least one page.
QList<TPageSlice> SplitIntoPages(const QTextDocument &text, qreal textHeight);
