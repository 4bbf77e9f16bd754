#include "CopiedText.h"

#include "DocumentStructure.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace {

// A character format a fragment copies exactly as it stands: no object (picture, table cell)
// and no reference into the document's own objects.
bool IsPlainCharFormat(const QTextCharFormat &format)
{
    return format.objectIndex() == -1 && format.objectType() == QTextFormat::NoObject;
}

// A block of no list (a list item's format refers to its list) and no state of its own.
bool IsPlainBlock(const QTextBlock &block)
{
    return block.userState() == -1 && block.blockFormat().objectIndex() == -1 && IsPlainCharFormat(block.charFormat());
}

// Text that a cursor would insert as it stands: none of the characters it turns into paragraphs.
bool IsPlainText(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar(TextChars::ParagraphEnd) || c == QChar(TextChars::FrameStart)
            || c == QChar(TextChars::FrameEnd);
    });
}

// True when Qt's list of frames has one that begins or ends in start..end: a quick answer for
// most tables. The list lacks the frames an open edit block inserted, so false proves nothing.
bool ListedFrameWithin(const QTextDocument &document, int start, int end)
{
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    auto it = std::lower_bound(frames.begin(), frames.end(), start,
                               [](const QTextFrame *frame, int at) { return frame->lastPosition() < at; });
    return it != frames.end() && (*it)->firstPosition() - 1 < end;
}

// The formats a copy starting at the document's beginning gives its first paragraph.
void SetFirstParagraph(QTextCursor &cursor, const TCopiedText &text)
{
    if (cursor.position() == 0 && !text.Pieces.front().ParagraphMark) {
        QTextCursor first(cursor.document());
        first.setBlockFormat(text.FirstBlockFormat);
        first.setBlockCharFormat(text.FirstBlockCharFormat);
    }
}

// Selecting text makes Qt give a document its root frame, and the frame's format a place in the
// document's list of formats, at once. A document without one yet (none of its first children
// is a plain frame) takes a copy piece by piece, so that its formats keep their order.
bool HasRootFrame(const QTextDocument &document)
{
    const QObjectList &children = document.children();
    const auto end = children.begin() + std::min<qsizetype>(children.size(), 8);
    return std::any_of(children.begin(), end,
                       [](const QObject *child) { return child->metaObject() == &QTextFrame::staticMetaObject; });
}

} // namespace

std::shared_ptr<const TCopiedText> CopyText(const QTextDocument &document, int start, int end)
{
    if (start >= end || ListedFrameWithin(document, start, end))
        return nullptr;
    auto copy = std::make_shared<TCopiedText>();
    copy->Pieces.reserve(std::min(end - start, 32)); // a record's few paragraphs without regrowing
    if (start == 0) {
        const QTextBlock first = document.firstBlock();
        copy->FirstBlockFormat = first.blockFormat();
        copy->FirstBlockCharFormat = first.charFormat();
    }
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        if (!IsPlainBlock(block))
            return nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int at = f.position(), behind = at + f.length();
            const int from = std::max(start, at), to = std::min(end, behind);
            if (from >= to)
                continue;
            TCopiedText::TPiece piece;
            piece.CharFormat = f.charFormat();
            piece.Text = from == at && to == behind ? f.text() : f.text().mid(from - at, to - from);
            if (!IsPlainCharFormat(piece.CharFormat) || !IsPlainText(piece.Text))
                return nullptr;
            copy->Pieces.push_back(std::move(piece));
        }
        const int mark = block.position() + block.length() - 1;
        if (mark < start || mark >= end)
            continue;
        // Only paragraph marks: the start or end of a table, a cell or a frame goes by fragment.
        // The characters tell, not Qt's list of frames, which lacks those an open edit block
        // inserted.
        const QTextBlock next = block.next();
        if (document.characterAt(mark) != QChar(TextChars::ParagraphEnd) || !next.isValid()
            || (next.position() >= end && !IsPlainBlock(next))) // else the loop looks at it
            return nullptr;
        TCopiedText::TPiece piece;
        piece.ParagraphMark = true;
        piece.CharFormat = next.charFormat();
        piece.BlockFormat = next.blockFormat();
        copy->Pieces.push_back(std::move(piece));
    }
    return copy;
}

void PasteTextPieceByPiece(QTextCursor &cursor, const TCopiedText &text)
{
    if (text.Pieces.empty())
        return;
    SetFirstParagraph(cursor, text);
    for (const TCopiedText::TPiece &piece : text.Pieces) {
        if (piece.ParagraphMark)
            cursor.insertBlock(piece.BlockFormat, piece.CharFormat);
        else
            cursor.insertText(piece.Text, piece.CharFormat);
    }
}

// Qt charges every insert the same (its walk over the document's cursors, a format lookup), so
// the copy goes in as few inserts as give the same document: each run of pieces as one text in
// its first piece's format with its paragraph marks as paragraph separators, and the pieces of
// other formats get theirs afterwards. Qt splits and unites the text's fragments as it would
// have inserted them piece by piece; a separator begins a paragraph of the format of the one
// the insert began in (so a mark of another paragraph format ends the run and goes in by
// itself); the formats reach the document's list in the order the pieces bring them.
void PasteText(QTextCursor &cursor, const TCopiedText &text)
{
    using TPiece = TCopiedText::TPiece;
    const std::vector<TPiece> &pieces = text.Pieces;
    if (pieces.empty())
        return;
    if (!HasRootFrame(*cursor.document())) {
        PasteTextPieceByPiece(cursor, text);
        return;
    }
    SetFirstParagraph(cursor, text);
    QTextBlockFormat paragraph = cursor.blockFormat(); // the format of a separator's paragraph
    QString run;
    struct TFormatted {
        int Start, End;
        const QTextCharFormat *Format;
    };
    std::vector<TFormatted> formatted;
    for (size_t i = 0; i < pieces.size();) {
        const TPiece &head = pieces[i];
        if (head.ParagraphMark && head.BlockFormat != paragraph) {
            cursor.insertBlock(head.BlockFormat, head.CharFormat);
            paragraph = head.BlockFormat;
            ++i;
            continue;
        }
        const int start = cursor.position();
        run.clear();
        formatted.clear();
        for (; i < pieces.size(); ++i) {
            const TPiece &piece = pieces[i];
            if (piece.ParagraphMark) {
                if (piece.BlockFormat != paragraph)
                    break;
                paragraph = piece.BlockFormat; // the same, now told at once by its data's address
            }
            const int at = start + int(run.size());
            if (piece.ParagraphMark)
                run += QChar(TextChars::ParagraphEnd);
            else
                run += piece.Text;
            const int behind = start + int(run.size());
            if (piece.CharFormat == head.CharFormat)
                continue;
            if (!formatted.empty() && formatted.back().End == at && *formatted.back().Format == piece.CharFormat)
                formatted.back().End = behind;
            else
                formatted.push_back({at, behind, &piece.CharFormat});
        }
        cursor.insertText(run, head.CharFormat);
        if (formatted.empty())
            continue;
        const int behind = cursor.position();
        for (const TFormatted &f : formatted) {
            cursor.setPosition(f.Start);
            cursor.setPosition(f.End, QTextCursor::KeepAnchor);
            cursor.setCharFormat(*f.Format);
        }
        cursor.setPosition(behind);
    }
}
