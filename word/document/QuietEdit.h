// Cursor moves and plain text edits of a document are made inside an edit block. Outside one,
// Qt works out the x position of every cursor it moves (for later moves up and down a line),
// which breaks the cursor's paragraph into script runs each time; a macro that types into a
// document moves cursors hundreds of times a record. Nothing here moves by lines, and the x
// position is worked out when a move by lines asks for it.
//
// Only moves and edits of text and paragraph marks go inside: an edit that removes or inserts
// a table's frame updates the frame structure at the end of the block, so nothing in the same
// block may look at tables after it.
//
// The end of a block tells the document's watchers that the content changed and, with undo off,
// marks the document modified, whether anything changed or not. A block of moves only
// (TQuietEdit::Moves) changed nothing: it ends without telling them and leaves the modified
// flag as it found it. A block of edits should hold an edit that changes something.
#pragma once

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

class TQuietEdit {
public:
    enum TKind { Edits, Moves };

    explicit TQuietEdit(QTextDocument *document, TKind kind = Edits)
        : FOwnCursor(document), FCursor(FOwnCursor), FKind(kind), FWasModified(document->isModified())
    {
        FCursor.beginEditBlock();
    }
    // The block opened through a cursor of the document that outlives it, which spares making
    // a cursor of its own.
    explicit TQuietEdit(QTextCursor &cursor, TKind kind = Edits)
        : FCursor(cursor), FKind(kind), FWasModified(cursor.document()->isModified())
    {
        FCursor.beginEditBlock();
    }
    ~TQuietEdit()
    {
        if (FKind == Edits) {
            FCursor.endEditBlock();
            return;
        }
        QTextDocument *document = FCursor.document();
        const QSignalBlocker quiet(document);
        FCursor.endEditBlock();
        if (!FWasModified)
            document->setModified(false);
    }
    TQuietEdit(const TQuietEdit &) = delete;
    TQuietEdit &operator=(const TQuietEdit &) = delete;

private:
    QTextCursor FOwnCursor;
    QTextCursor &FCursor;
    TKind FKind;
    bool FWasModified;
};
