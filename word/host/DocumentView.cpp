#include "DocumentView.h"

#include "DocumentPageSetup.h"
#include "RtfPictures.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

TDocumentView::TDocumentView(std::shared_ptr<THostDocument> document, QWidget *parent)
    : QTextEdit(parent), FDocument(std::move(document)), FPlaceholder(new QTextDocument(this)),
      FHeaderBand(new QLabel(this)), FFooterBand(new QLabel(this))
{
    for (QLabel *band : {FHeaderBand, FFooterBand}) {
        band->setObjectName(band == FHeaderBand ? "HeaderBand" : "FooterBand");
        band->setStyleSheet("color: gray; background: palette(base);");
        band->hide();
    }
    setObjectName("DocumentView");
    setDocument(FPlaceholder);
    setReadOnly(true);
    connect(FDocument.get(), &THostDocument::SelectionSet, this, &TDocumentView::ScheduleShowSelection);
}

TDocumentView::~TDocumentView()
{
    Detach();
}

void TDocumentView::Attach()
{
    if (FAttached || FDocument->IsClosed())
        return;
    FAttached = true;
    QTextDocument *document = FDocument->Model().TextDocument();
    AddPictureImages(*document);
    setDocument(document);
    ShowPage();
    setReadOnly(false);
    ShowSelection();
}

void TDocumentView::Detach()
{
    if (!FAttached)
        return;
    FAttached = false;
    setDocument(FPlaceholder);
    setReadOnly(true);
    if (!FDocument->IsClosed())
        FDocument->Model().TextDocument()->setDocumentLayout(nullptr);
}

void TDocumentView::keyPressEvent(QKeyEvent *event)
{
    QTextEdit::keyPressEvent(event);
    TakeUserSelection();
}

void TDocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    TakeUserSelection();
}

void TDocumentView::inputMethodEvent(QInputMethodEvent *event)
{
    QTextEdit::inputMethodEvent(event);
    TakeUserSelection();
}

void TDocumentView::TakeUserSelection()
{
    if (!FAttached || FDocument->IsClosed())
        return;
    const QTextCursor cursor = textCursor();
    FTaking = true;
    FDocument->SetSelection(cursor.selectionStart(), cursor.selectionEnd());
    FTaking = false;
}

void TDocumentView::ScheduleShowSelection()
{
    if (!FAttached || FTaking || FShowPending)
        return;
    FShowPending = true;
    QTimer::singleShot(0, this, &TDocumentView::ShowSelection);
}

void TDocumentView::ShowSelection()
{
    FShowPending = false;
    if (!FAttached || FDocument->IsClosed())
        return;
    const TRange selection = FDocument->Selection();
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(selection.Start, 0, last));
    cursor.setPosition(std::clamp(selection.End, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TDocumentView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    PlaceBands();
}

// Twips on the screen at 96 dots per inch.
static int Pixels(int twips) { return qRound(twips / 15.0); }

void TDocumentView::ShowPage()
{
    const TPageSetup page = PageSetupOf(FDocument->Model());
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(Pixels(page.TextWidth()));
    FHeaderBand->setText(page.Header);
    FFooterBand->setText(page.Footer);
    const int band = fontMetrics().height() + 8;
    const int top = page.Header.isEmpty() ? 0 : band;
    const int bottom = page.Footer.isEmpty() ? 0 : band;
    setViewportMargins(std::min(Pixels(page.Left), width() / 4), top, 0, bottom);
    FHeaderBand->setVisible(top > 0);
    FFooterBand->setVisible(bottom > 0);
    PlaceBands();
}

void TDocumentView::PlaceBands()
{
    const QRect r = contentsRect();
    const int band = fontMetrics().height() + 8;
    const int left = viewport()->geometry().left();
    FHeaderBand->setGeometry(left, r.top(), r.width() - left, band);
    FFooterBand->setGeometry(left, r.bottom() - band + 1 - (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0),
                             r.width() - left, band);
}
