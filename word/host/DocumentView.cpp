#include "DocumentView.h"

#include "DocumentPageSetup.h"
#include "RtfPictures.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace {

// The keys of the main window's Edit menu.
bool MenuKey(const QKeyEvent *event)
{
    for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
                                                QKeySequence::Find})
        if (event->matches(key))
            return true;
    return event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// Twips on the screen.
int Pixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

} // namespace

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
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(128, 128, 128));
    ground.setColor(QPalette::Base, Qt::white);
    setPalette(ground);
    setAutoFillBackground(true);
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
    QTextDocument *text = FDocument->Model().TextDocument();
    AddPictureImages(*text);
    setDocument(text);
    text->setUndoRedoEnabled(true);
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
    if (!FDocument->IsClosed()) {
        // What macros and report runs do to the text is not the user's to undo.
        FDocument->Model().TextDocument()->setUndoRedoEnabled(false);
        FDocument->Model().TextDocument()->setDocumentLayout(nullptr);
    }
}

bool TDocumentView::event(QEvent *event)
{
    // Left to the shortcuts of the menus rather than taken by the editor.
    if (event->type() == QEvent::ShortcutOverride && MenuKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

void TDocumentView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    LayOutPage();
}

void TDocumentView::ShowPage()
{
    const TPageSetup page = PageSetupOf(FDocument->Model());
    FTextPixels = Pixels(page.TextWidth(), logicalDpiX());
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(FTextPixels);
    FHeaderBand->setText(page.Header);
    FFooterBand->setText(page.Footer);
    FHeaderBand->setVisible(!page.Header.isEmpty());
    FFooterBand->setVisible(!page.Footer.isEmpty());
    LayOutPage();
}

void TDocumentView::LayOutPage()
{
    if (FTextPixels == 0)
        return;
    const int page = FTextPixels + 2 * int(document()->documentMargin());
    const int ground = std::max(0, (width() - page) / 2);
    const int band = fontMetrics().height() + 8;
    const int top = (ground > 0 ? 8 : 0) + (FHeaderBand->isVisible() ? band : 0);
    const int bottom = FFooterBand->isVisible() ? band : 0;
    setViewportMargins(ground, top, ground, bottom);
    const QRect r = contentsRect();
    const int scroll = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
    FHeaderBand->setGeometry(r.left() + ground, r.top() + top - band, page, band);
    FFooterBand->setGeometry(r.left() + ground, r.bottom() - band + 1 - scroll, page, band);
}

void TDocumentView::keyPressEvent(QKeyEvent *event)
{
    // A key acts on the selection that a command set, even before the view has shown it.
    if (FShowPending)
        ShowSelection();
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
    // The document's selection is newer than the view's while it waits to be shown.
    if (FShowPending) {
        ShowSelection();
        return;
    }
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
