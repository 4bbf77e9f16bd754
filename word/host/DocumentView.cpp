#include "DocumentView.h"

#include "DocumentFormats.h"

#include <QKeyEvent>
#include <QKeySequence>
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

} // namespace

TDocumentView::TDocumentView(std::shared_ptr<THostDocument> document, QWidget *parent)
    : QTextEdit(parent), FDocument(std::move(document)), FPlaceholder(new QTextDocument(this))
{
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
    setDocument(FDocument->Model().TextDocument());
    document()->setUndoRedoEnabled(true);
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

void TDocumentView::LayOutPage()
{
    const int page = DefaultTextWidth * logicalDpiX() / 1440 + 2 * int(document()->documentMargin());
    const int ground = std::max(0, (width() - page) / 2);
    setViewportMargins(ground, ground > 0 ? 8 : 0, ground, 0);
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
