// A copy of plain paragraphs taken piece by piece from a document and put into another one the
// way Qt's document fragments are, without the document of its own that a fragment builds: text
// runs with their character formats and paragraph marks with the formats of the paragraphs they
// begin. Pasting it gives the same text, formats and paragraph formats as copying and pasting a
// QTextDocumentFragment of the same range.
//
// Only what that holds for is taken this way: text and paragraph marks, with no table, cell or
// frame boundary inside, no list, picture or other object. For anything else CopyText gives
// nothing and the caller copies with a fragment.
#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <memory>
#include <vector>

class QTextCursor;
class QTextDocument;

struct TCopiedText {
    struct TPiece {
        // A paragraph mark (the piece's Text is empty) or a run of text.
        bool ParagraphMark = false;
        QString Text;
        QTextCharFormat CharFormat;   // the run's, or the mark's own
        QTextBlockFormat BlockFormat; // a mark's: the format of the paragraph it begins
    };
    std::vector<TPiece> Pieces;
    // A fragment begins as a document of its own whose first paragraph has the source's first
    // paragraph's formats when the copy starts at the source's beginning, and empty ones
    // otherwise; a fragment that begins with text and is pasted at the beginning of a document
    // gives that paragraph those formats.
    QTextBlockFormat FirstBlockFormat;
    QTextCharFormat FirstBlockCharFormat;
};

// The Qt positions start..end of the document, or nullptr when they hold anything but plain
// paragraphs (then a QTextDocumentFragment copies them).
std::shared_ptr<const TCopiedText> CopyText(const QTextDocument &document, int start, int end);
// Inserts the copy at the cursor, which ends up behind it, in as few Qt edits as give the
// document what PasteTextPieceByPiece gives it.
void PasteText(QTextCursor &cursor, const TCopiedText &text);
// The same with one Qt insert for each piece.
void PasteTextPieceByPiece(QTextCursor &cursor, const TCopiedText &text);
