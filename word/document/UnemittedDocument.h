// A document made from a blank of plain paragraphs, kept out of Qt until something needs its Qt
// document.
//
// A report's record document is made from the blank, has its placeholders selected, formatted
// and typed over, is copied whole and closed unsaved; only its copy is used. Those few steps are
// answered here from the blank's paragraphs, held as Qt would hold them: paragraphs of pieces of
// text (Qt's fragments) in the very Qt formats one emission of the blank gives, split and joined
// where Qt splits and joins them, so that the copy is piece for piece the one the Qt document
// would give. Everything else first makes the Qt document: the blank is emitted as it always is
// and every step taken since is made again through the document's own code, in order, which
// leaves it exactly as it would be had it been made at once.
//
// Only blanks of paragraphs of text runs are kept this way (no table, mark, object, list, lead
// or section end); only typing of text without paragraph marks inside one paragraph, format
// changes inside one paragraph, and copies of a range that holds something are answered.
#pragma once

#include "DocumentFormats.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <memory>
#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;
class TWordDocument;
struct TDocumentContent;
struct TKeptRtf;
struct TWordFragment;

// The blank as one emission leaves it in a new Qt document, shared by the documents made from it.
struct TUnemittedBlank {
    struct TPiece {
        QString Text;
        int Format = 0; // in Formats
    };
    struct TParagraph {
        QTextBlockFormat Block;
        QTextCharFormat Mark; // the block's character format
        std::vector<TPiece> Pieces;
        int Length = 0;       // characters, the mark not counted
    };
    std::vector<TParagraph> Paragraphs;
    std::vector<QTextCharFormat> Formats; // the Qt document's character formats, in its order
};

// The blank's kept form, made from one emission into `document` (a new Qt document set up as a
// TWordDocument's is), or nullptr for content that is not plain paragraphs of text runs. Kept
// with the content.
std::shared_ptr<const TUnemittedBlank> UnemittedBlankOf(const TDocumentContent &content, QTextDocument &document);

// The Qt document of a TWordDocument. While the document is kept out of Qt there is none, and
// handing it out makes it first (TWordDocument::EmitWaiting): nothing reaches it unmade.
class TQtDocumentHandle {
public:
    explicit TQtDocumentHandle(std::unique_ptr<QTextDocument> document);
    ~TQtDocumentHandle();
    TQtDocumentHandle(const TQtDocumentHandle &) = delete;
    TQtDocumentHandle &operator=(const TQtDocumentHandle &) = delete;

    QTextDocument *get() const
    {
        if (FWaiting)
            Emit();
        return FDocument.get();
    }
    QTextDocument *operator->() const { return get(); }
    QTextDocument &operator*() const { return *get(); }
    // A new Qt document in place of the old one (made first, so that its steps are not lost).
    void operator=(std::unique_ptr<QTextDocument> document);
    void reset(QTextDocument *document);
    void Swap(TQtDocumentHandle &other);

    // For the document: the Qt document made (none is while it is kept out of Qt), and the
    // document to make it when it is asked for.
    void Make(std::unique_ptr<QTextDocument> document) const { FDocument = std::move(document); }
    void Wait(const TWordDocument *owner) const { FWaiting = owner; }

private:
    mutable std::unique_ptr<QTextDocument> FDocument;
    mutable const TWordDocument *FWaiting = nullptr;
    void Emit() const;
};

class TUnemittedDocument {
public:
    TUnemittedDocument(std::shared_ptr<const TDocumentContent> content, std::shared_ptr<const TUnemittedBlank> blank);
    ~TUnemittedDocument();

    const TDocumentContent &Content() const { return *FContent; }
    int Length() const { return FCharacters; }

    // Cursors handed out before the Qt document is made (of no document): they stand at its
    // start until placed.
    void AddCursor(QTextCursor *cursor) { FCursors.push_back({cursor, 0}); }
    const std::vector<QTextCursor *> Cursors() const;
    // False (nothing done) for a cursor not handed out here.
    bool PlaceCursors(QTextCursor &first, int firstPosition, QTextCursor &second, int secondPosition);
    std::optional<int> CursorPosition(const QTextCursor &cursor) const;
    quint64 PlacesStamp() const;
    quint64 ChangeStamp() const;

    // The answers and edits of TWordDocument's members of the same names; nothing (and nothing
    // done) where the step is not one answered here.
    TCharFormat CharFormatAt(int position, TCharFormatConversions &formats);
    TCharFormat InsertionFormatAt(int position, TCharFormatConversions &formats);
    // Text, ParagraphMark, LineBreak or PageBreak: TWordDocument's TCharKind as an int.
    int KindAt(int position) const;
    bool ApplyCharFormat(int start, int end, const TCharFormatChange &change, TCharFormatConversions &formats);
    std::optional<int> ReplaceText(int start, int end, const QString &text, const TCharFormat &format,
                                   TCharFormatConversions &formats);
    bool Copy(int start, int end, TWordFragment &fragment, TCharFormatConversions &formats);
    void NoteTableStartAsked(int position);
    void NoteModified(bool modified);

    // Takes every step again on `document` (now holding the emitted blank), in order.
    void Replay(TWordDocument &document) const;

private:
    struct TPlacedCursor {
        QTextCursor *Cursor = nullptr;
        int Position = 0;
    };
    struct TPendingFormat {
        int Start = 0, End = 0;
        std::vector<TCharFormatChange> Changes;
    };
    struct TStep {
        enum TKind { PlaceCursors, TableStart, CharFormat, ApplyFormat, Replace, Copy, Modified };
        TKind Kind = PlaceCursors;
        QTextCursor *First = nullptr, *Second = nullptr;
        int Start = 0, End = 0;
        QString Text;
        TCharFormat Format;
        TCharFormatChange Change;
        bool Flag = false;
    };
    using TParagraph = TUnemittedBlank::TParagraph;
    using TPiece = TUnemittedBlank::TPiece;

    std::shared_ptr<const TDocumentContent> FContent;
    std::vector<TParagraph> FParagraphs;
    std::vector<QTextCharFormat> FFormats;
    int FCharacters = 0;
    std::vector<TPlacedCursor> FCursors;
    std::optional<TPendingFormat> FPending;
    quint32 FPlacesChanges = 0, FFormatChanges = 0;
    bool FTableStartAsked = false;
    std::vector<TStep> FSteps;
    // Past so many steps the Qt document is made: taking them again would cost more than
    // they saved.
    bool Full() const { return FSteps.size() >= 2048; }

    struct TPlace {
        size_t Paragraph = 0;
        int Start = 0;  // the paragraph's position
        int Offset = 0; // from its start
    };
    TPlace Locate(int position) const;
    // `to` no further than the end of the paragraph `from` stands in (its mark not counted)
    bool WithinOneParagraph(const TPlace &from, int to) const
    {
        return to <= from.Start + FParagraphs[from.Paragraph].Length;
    }
    int FormatIndex(const QTextCharFormat &format);
    size_t SplitAt(TParagraph &paragraph, int offset);
    void Unite(TParagraph &paragraph);
    void SetFormat(TParagraph &paragraph, int from, int to, int format);
    void Insert(const TPlace &place, const QString &text, int format);
    void Remove(const TPlace &place, int length);
    void MakeFormatChange(int start, int end, const TCharFormatChange &change, TCharFormatConversions &formats);
    void ApplyPending(TCharFormatConversions &formats);
};
