// How a document's text, laid out as one long column at its page's text width, falls onto pages:
// each page shows one stretch of the column. A page ends where the next line would run past the
// page's text height, and where the text holds a page break (Chr(12)): the text after the break
// starts the next page. Lines are never cut; a line taller than a page gets a page of its own.
#pragma once

#include <QList>

class QTextDocument;

struct TPageSlice {
    qreal Top = 0; // the stretch of the column, in the layout's pixels
    qreal Bottom = 0;
    qreal Height() const { return Bottom - Top; }
};

// `text` must have a layout. Gives at least one page.
QList<TPageSlice> SplitIntoPages(const QTextDocument &text, qreal textHeight);
