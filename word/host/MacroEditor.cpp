/*
 * Keeps a macro's text in a plain-text QTextDocument without undo, with one QTextCursor as the
 * selection. Every command edits through that cursor and emits SelectionSet, so a window can show
 * the result. Text typed in passes through BufferText, so CR LF pairs and lone CRs arrive as plain
 * line ends.
 */
#include "MacroEditor.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Every line end a macro may type, as the buffer's own.
QString BufferText(QString text)
{
    // Pairs are replaced first, so a CR LF becomes one line end, not two.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace

TMacroEditor::TMacroEditor(const QString &macroName, const QString &text, bool isNew)
    : FMacroName(macroName), FNew(isNew), FBuffer(std::make_unique<QTextDocument>())
{
    // The plain-text layout is given before any text is set, as a QPlainTextEdit showing this
    // buffer requires.
    FBuffer->setDocumentLayout(new QPlainTextDocumentLayout(FBuffer.get()));
    FBuffer->setUndoRedoEnabled(false);
    FBuffer->setPlainText(isNew ? QString(NewMacroText) : BufferText(text));
    FCursor = std::make_unique<QTextCursor>(FBuffer.get());
    // Block 1 is the empty line between "Sub MAIN" and "End Sub".
    if (isNew)
        FCursor->setPosition(FBuffer->findBlockByNumber(1).position());
}

TMacroEditor::~TMacroEditor()
{
    FCursor.reset();
}

QString TMacroEditor::Text() const
{
    return FBuffer->toPlainText();
}

void TMacroEditor::SelectAll()
{
    FCursor->select(QTextCursor::Document);
    emit SelectionSet();
}

void TMacroEditor::Clear()
{
    if (FCursor->hasSelection())
        FCursor->removeSelectedText();
    else
        FCursor->deleteChar();
    emit SelectionSet();
}

void TMacroEditor::Insert(const QString &text, bool replaceSelection)
{
    // When not replacing, the selection collapses to its start, so the text goes in front of the
    // selection and the selected text stays.
    if (!replaceSelection && FCursor->hasSelection())
        FCursor->setPosition(FCursor->selectionStart());
    FCursor->insertText(BufferText(text));
    emit SelectionSet();
}

int TMacroEditor::SelectionStart() const
{
    return FCursor->selectionStart();
}

int TMacroEditor::SelectionEnd() const
{
    return FCursor->selectionEnd();
}

void TMacroEditor::SetSelection(int start, int end)
{
    // characterCount includes the closing paragraph separator, so the last position is one less.
    // Example: a buffer holding "ab" has a count of 3 and positions 0 to 2.
    const int last = FBuffer->characterCount() - 1;
    FCursor->setPosition(std::clamp(start, 0, last));
    FCursor->setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    emit SelectionSet();
}
