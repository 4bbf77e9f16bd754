#include "DocumentView.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

TDocumentView::TDocumentView(std::shared_ptr<THostDocument> document, QWidget *parent)
    : QTextEdit(parent), FDocument(std::move(document)), FPlaceholder(new QTextDocument(this))
{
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
    setDocument(FDocument->Model().TextDocument());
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
