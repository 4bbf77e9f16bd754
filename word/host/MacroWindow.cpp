/*
 * Shows a TMacroEditor's buffer in a plain-text edit and keeps the two selections in step both
 * ways. Commands on the editor move the view's cursor through SelectionSet. Each key press or
 * mouse release copies the view's cursor back into the editor. FTaking keeps that copy from being
 * echoed back into the view.
 */
#include "MacroWindow.h"

#include "MacroEditor.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

TMacroWindow::TMacroWindow(std::shared_ptr<TMacroEditor> editor, QWidget *parent)
    : QPlainTextEdit(parent), FEditor(std::move(editor))
{
    setObjectName("MacroView");
    setDocument(FEditor->Buffer());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(FEditor.get(), &TMacroEditor::SelectionSet, this, &TMacroWindow::ShowSelection);
    ShowSelection();
}

TMacroWindow::~TMacroWindow()
{
    // Let go of the buffer while it still exists.
    auto *empty = new QTextDocument(this);
    empty->setDocumentLayout(new QPlainTextDocumentLayout(empty));
    setDocument(empty);
}

void TMacroWindow::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    TakeUserSelection();
}

void TMacroWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    TakeUserSelection();
}

void TMacroWindow::TakeUserSelection()
{
    const QTextCursor cursor = textCursor();
    // SetSelection emits SelectionSet, which calls ShowSelection. The flag makes that call return
    // at once, so the view's cursor keeps its own anchor and direction.
    FTaking = true;
    FEditor->SetSelection(cursor.anchor(), cursor.position());
    FTaking = false;
}

void TMacroWindow::ShowSelection()
{
    if (FTaking)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(FEditor->SelectionStart());
    cursor.setPosition(FEditor->SelectionEnd(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
