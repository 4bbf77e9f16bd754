/*
 * Keeps a document of plain paragraphs outside Qt. UnemittedBlankOf emits the content once, checks
 * that the result is only plain blocks of contiguous fragments, and reads it back as paragraphs of
 * pieces that point into a list of character formats. TUnemittedDocument copies that blank and
 * answers a few reads and edits on its own paragraphs, splitting and joining pieces as Qt does. It
 * records each call that changes or reads state as a TStep, so Replay can repeat the calls, in
 * order, on a real TWordDocument. A format change over one range waits in FPending until a later
 * step needs the formats. TQtDocumentHandle starts the owner's emission the first time the Qt
 * document is reached.
 */
#include "UnemittedDocument.h"

#include "CopiedText.h"
#include "DocumentContent.h"
#include "DocumentStructure.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <utility>

namespace {

// Characters a cursor turns into paragraphs or frames as it inserts text, and objects.
bool HoldsStructure(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return c == u'\r' || c == u'\n' || c == TextChars::ParagraphEnd || c == TextChars::FrameStart
            || c == TextChars::FrameEnd || c == QChar::ObjectReplacementCharacter;
    });
}

bool IsPlainFormat(const QTextFormat &format)
{
    // A format tied to a document object (an index or an object type) belongs to a list, frame or
    // table, so it counts as structure, not plain text.
    return format.objectIndex() == -1 && format.objectType() == QTextFormat::NoObject;
}

bool IsPlainContent(const TDocumentContent &content)
{
    for (const TContentItem &item : content.Items) {
        // Rejects the content at its first table, at any item without a paragraph, and at any
        // mark, lead, section end, object run, paragraph break or structure character. Nothing
        // gets emitted for such content.
        if (item.Table || !item.Paragraph)
            return false;
        const TContentParagraph &p = *item.Paragraph;
        if (!p.Marks.empty() || !p.Lead.isEmpty() || !p.SectionEnd.isEmpty())
            return false;
        for (const TContentRun &run : p.Runs)
            if (!run.Object.isEmpty() || run.BreakParagraph || HoldsStructure(run.Text))
                return false;
    }
    return true;
}

// What TWordDocument::InsertAt puts into the Qt document for text without paragraph marks:
// line breaks as Qt's, cell marks and Qt's structure characters left out.
QString TypedRun(const QString &text)
{
    // Fast path: with no vertical tab and no dropped character, the text goes in unchanged, so
    // nothing is copied.
    if (std::none_of(text.begin(), text.end(), [](QChar ch) {
            const char16_t c = ch.unicode();
            return c == 0x0B || TextChars::IsDropped(c);
        }))
        return text;
    QString run;
    run.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // A vertical tab (0x0B) and the line break character both come out as the line break.
        // Dropped characters are skipped, so the run can be shorter than the text.
        if (c == 0x0B || c == TextChars::LineBreak)
            run += QChar(TextChars::LineBreak);
        else if (!TextChars::IsDropped(c))
            run += ch;
    }
    return run;
}

} // namespace

std::shared_ptr<const TUnemittedBlank> UnemittedBlankOf(const TDocumentContent &content, QTextDocument &document)
{
    if (!IsPlainContent(content))
        return nullptr;
    EmitContent(content, document);
    // Even plain content can leave child frames after emission, and those have no place among the
    // blank's flat paragraphs.
    if (!document.rootFrame()->childFrames().isEmpty())
        return nullptr;
    auto blank = std::make_shared<TUnemittedBlank>();
    // Only character formats are kept, in the document's own order; pieces point at them by index,
    // which formatIndex finds by equality.
    for (const QTextFormat &f : document.allFormats())
        if (f.isCharFormat())
            blank->Formats.push_back(f.toCharFormat());
    const auto formatIndex = [&](const QTextCharFormat &format) {
        const auto it = std::find(blank->Formats.begin(), blank->Formats.end(), format);
        return it == blank->Formats.end() ? -1 : int(it - blank->Formats.begin());
    };
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        // A block with user state, an object format, or any end character but the paragraph end
        // cannot be rebuilt as a plain paragraph.
        if (block.userState() != -1 || !IsPlainFormat(block.blockFormat()) || !IsPlainFormat(block.charFormat())
            || BlockEndChar(block) != QChar(TextChars::ParagraphEnd))
            return nullptr;
        // A block's length counts its terminating character, so a block holding "ab" has length 3
        // and Length 2.
        TUnemittedBlank::TParagraph paragraph{block.blockFormat(), block.charFormat(), {}, block.length() - 1};
        // expected follows where the next fragment should begin. A gap, a format missing from the
        // list, or a structure character in the text rejects the whole blank.
        int expected = block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int format = formatIndex(f.charFormat());
            if (f.position() != expected || format < 0 || !IsPlainFormat(f.charFormat()) || HoldsStructure(f.text()))
                return nullptr;
            paragraph.Pieces.push_back({f.text(), format});
            expected += f.length();
        }
        // The fragments must reach exactly to the block's end, or text would be missing from the
        // pieces.
        if (expected != BlockEndPosition(block))
            return nullptr;
        blank->Paragraphs.push_back(std::move(paragraph));
    }
    return blank;
}

// ---- the handle

TQtDocumentHandle::TQtDocumentHandle(std::unique_ptr<QTextDocument> document) : FDocument(std::move(document))
{
}

TQtDocumentHandle::~TQtDocumentHandle() = default;

void TQtDocumentHandle::Emit() const
{
    // FWaiting is cleared before emitting. If the emission itself reaches get(), it then returns
    // the document instead of starting the emission again.
    const TWordDocument *owner = std::exchange(FWaiting, nullptr);
    owner->EmitWaiting();
}

void TQtDocumentHandle::operator=(std::unique_ptr<QTextDocument> document)
{
    get();
    FDocument = std::move(document);
}

void TQtDocumentHandle::reset(QTextDocument *document)
{
    get();
    FDocument.reset(document);
}

void TQtDocumentHandle::Swap(TQtDocumentHandle &other)
{
    get();
    // FWaiting is not swapped, so both sides are made first. That leaves neither side waiting on a
    // document it no longer holds.
    other.get();
    FDocument.swap(other.FDocument);
}

// ---- the document

TUnemittedDocument::TUnemittedDocument(std::shared_ptr<const TDocumentContent> content,
                                       std::shared_ptr<const TUnemittedBlank> blank)
    : FContent(std::move(content)), FParagraphs(blank->Paragraphs), FFormats(blank->Formats)
{
    // Each paragraph counts its text plus one for its mark. Paragraphs of 3 and 0 characters give
    // 5 positions.
    for (const TParagraph &p : FParagraphs)
        FCharacters += p.Length + 1;
    FSteps.reserve(48);
}

TUnemittedDocument::~TUnemittedDocument() = default;

const std::vector<QTextCursor *> TUnemittedDocument::Cursors() const
{
    std::vector<QTextCursor *> cursors;
    for (const TPlacedCursor &c : FCursors)
        cursors.push_back(c.Cursor);
    return cursors;
}

quint64 TUnemittedDocument::PlacesStamp() const
{
    // apart from every stamp the Qt document gives
    return (quint64(1) << 63) | FPlacesChanges;
}

quint64 TUnemittedDocument::ChangeStamp() const
{
    // The format change count, masked to 31 bits, fills bits 32 to 62, so a format change alters
    // this stamp but not PlacesStamp. For example, one format change with no place changes gives
    // bit 63 plus bit 32.
    return PlacesStamp() | (quint64(FFormatChanges & 0x7fffffff) << 32);
}

TUnemittedDocument::TPlace TUnemittedDocument::Locate(int position) const
{
    // Walks the paragraphs, adding Length + 1 each time. With lengths 3 and 2, positions 0 to 3
    // fall in paragraph 0 (3 is its mark) and position 4 is paragraph 1, offset 0. Anything past
    // the end stays in the last paragraph, so position 9 gives offset 5 there.
    int start = 0;
    for (size_t i = 0; i < FParagraphs.size(); ++i) {
        const int behind = start + FParagraphs[i].Length + 1;
        if (position < behind || i + 1 == FParagraphs.size())
            return {i, start, position - start};
        start = behind;
    }
    // Reached only when there are no paragraphs.
    return {};
}

bool TUnemittedDocument::PlaceCursors(QTextCursor &first, int firstPosition, QTextCursor &second, int secondPosition)
{
    const auto find = [&](const QTextCursor &cursor) {
        return std::find_if(FCursors.begin(), FCursors.end(),
                            [&](const TPlacedCursor &c) { return c.Cursor == &cursor; });
    };
    const auto a = find(first), b = find(second);
    // Fails when either cursor was not added here, or when the step list is full.
    if (a == FCursors.end() || b == FCursors.end() || Full())
        return false;
    // where TWordDocument::QtPlace puts them in a document without spare rows
    a->Position = std::clamp(std::clamp(firstPosition, 0, FCharacters), 0, FCharacters - 1);
    b->Position = std::clamp(std::clamp(secondPosition, 0, FCharacters), 0, FCharacters - 1);
    // The step keeps the unclamped positions, so Replay passes Qt exactly the arguments this call
    // got.
    FSteps.push_back({TStep::PlaceCursors, &first, &second, firstPosition, secondPosition, {}, {}, {}, false});
    return true;
}

std::optional<int> TUnemittedDocument::CursorPosition(const QTextCursor &cursor) const
{
    for (const TPlacedCursor &c : FCursors)
        if (c.Cursor == &cursor)
            return c.Position;
    return std::nullopt;
}

void TUnemittedDocument::NoteTableStartAsked(int position)
{
    // the first look makes Qt's root frame; the later ones change nothing
    if (std::exchange(FTableStartAsked, true))
        return;
    FSteps.push_back({TStep::TableStart, nullptr, nullptr, position, 0, {}, {}, {}, false});
}

void TUnemittedDocument::NoteModified(bool modified)
{
    // Changes nothing here; it is kept only so that Replay sets the flag at the same point in the
    // sequence.
    FSteps.push_back({TStep::Modified, nullptr, nullptr, 0, 0, {}, {}, {}, modified});
}

// ---- Qt's pieces of text

// The character format collection's index for the format: the first equal one it holds, else
// a new one.
int TUnemittedDocument::FormatIndex(const QTextCharFormat &format)
{
    // Formats that differ only in their object index share one entry, and a new entry is stored
    // without that index.
    QTextCharFormat clean = format;
    if (clean.objectIndex() != -1)
        clean.clearProperty(QTextFormat::ObjectIndex);
    const auto it = std::find(FFormats.begin(), FFormats.end(), clean);
    if (it != FFormats.end())
        return int(it - FFormats.begin());
    FFormats.push_back(clean);
    return int(FFormats.size()) - 1;
}

// Splits the piece that holds the offset (as QTextDocumentPrivate::split does); returns the
// piece that starts there (the paragraph's piece count at its end).
size_t TUnemittedDocument::SplitAt(TParagraph &paragraph, int offset)
{
    // With pieces "abc" and "de": offset 4 splits "de" into "d" and "e" and returns 2; offset 3
    // splits nothing and returns 1; offset 5 returns 2, the piece count.
    int at = 0;
    for (size_t i = 0; i < paragraph.Pieces.size(); ++i) {
        TPiece &piece = paragraph.Pieces[i];
        const int length = int(piece.Text.size());
        if (offset == at)
            return i;
        if (offset < at + length) {
            const int left = offset - at;
            TPiece behind{piece.Text.mid(left), piece.Format};
            piece.Text.truncate(left);
            paragraph.Pieces.insert(paragraph.Pieces.begin() + i + 1, std::move(behind));
            return i + 1;
        }
        at += length;
    }
    return paragraph.Pieces.size();
}

// Joins the pieces next to each other that have one format: a block's iterator hands Qt's
// fragments of one format out as one (QTextBlock::iterator::fragment), whatever Qt keeps apart.
void TUnemittedDocument::Unite(TParagraph &paragraph)
{
    auto &pieces = paragraph.Pieces;
    // i is not advanced after a join, so a run of three equal-format pieces joins into one.
    for (size_t i = 0; i + 1 < pieces.size();) {
        if (pieces[i].Format == pieces[i + 1].Format) {
            pieces[i].Text += pieces[i + 1].Text;
            pieces.erase(pieces.begin() + i + 1);
        } else {
            ++i;
        }
    }
}

// QTextDocumentPrivate::setCharFormat of from..to (offsets inside the paragraph's text).
void TUnemittedDocument::SetFormat(TParagraph &paragraph, int from, int to, int format)
{
    // Offsets are in the paragraph's text, so splitting at from leaves to's offset valid. The
    // pieces first..behind-1 then cover exactly from..to.
    const size_t first = SplitAt(paragraph, from);
    const size_t behind = SplitAt(paragraph, to);
    for (size_t i = first; i < behind; ++i)
        paragraph.Pieces[i].Format = format;
    Unite(paragraph);
}

void TUnemittedDocument::Insert(const TPlace &place, const QString &text, int format)
{
    TParagraph &paragraph = FParagraphs[place.Paragraph];
    // The new piece goes in at a piece boundary. Unite then joins it with a neighbour of the same
    // format.
    const size_t at = SplitAt(paragraph, place.Offset);
    const int length = int(text.size());
    paragraph.Pieces.insert(paragraph.Pieces.begin() + at, TPiece{text, format});
    Unite(paragraph);
    paragraph.Length += length;
    FCharacters += length;
    // cursors at or behind the place move behind the text
    const int position = place.Start + place.Offset;
    // For example, with an insert of 3 characters at position 5, a cursor at 5 moves to 8, one at
    // 9 moves to 12, and one at 4 stays.
    for (TPlacedCursor &c : FCursors)
        if (c.Position >= position)
            c.Position += length;
}

void TUnemittedDocument::Remove(const TPlace &place, int length)
{
    // Zero or a negative length leaves the pieces and the cursors alone.
    if (length <= 0)
        return;
    TParagraph &paragraph = FParagraphs[place.Paragraph];
    const size_t first = SplitAt(paragraph, place.Offset);
    const size_t behind = SplitAt(paragraph, place.Offset + length);
    paragraph.Pieces.erase(paragraph.Pieces.begin() + first, paragraph.Pieces.begin() + behind);
    Unite(paragraph);
    paragraph.Length -= length;
    FCharacters -= length;
    // the cursor removing stands at the start and keeps it: cursors inside go to the start
    const int position = place.Start + place.Offset;
    for (TPlacedCursor &c : FCursors) {
        if (c.Position <= position)
            continue;
        // For example, removing 2 at position 5 leaves a cursor at 5, moves one at 6 to 5, and
        // moves one at 9 to 7.
        c.Position = c.Position < position + length ? position : c.Position - length;
    }
}

// ---- formats

// TWordDocument::MakeCharFormatChange for text inside one paragraph.
void TUnemittedDocument::MakeFormatChange(int start, int end, const TCharFormatChange &change,
                                          TCharFormatConversions &formats)
{
    // The caller has already checked that start..end lies inside one paragraph, so only that
    // paragraph is walked.
    const TPlace place = Locate(start);
    TParagraph &paragraph = FParagraphs[place.Paragraph];
    struct TChange {
        int From, To;
        QTextCharFormat Format;
    };
    // The new formats are collected before any is set, because SetFormat splits and joins the very
    // pieces this loop walks.
    std::vector<TChange> changes;
    int at = 0;
    for (const TPiece &piece : paragraph.Pieces) {
        // The overlap of the range with this piece, in paragraph offsets; a piece outside the
        // range gives from >= to.
        const int from = std::max(start - place.Start, at);
        const int to = std::min(end - place.Start, at + int(piece.Text.size()));
        at += int(piece.Text.size());
        if (from >= to)
            continue;
        // Each piece is read, changed and converted back on its own, so it keeps whatever the
        // change does not touch.
        TCharFormat c = formats.Reader.FromQt(FFormats[piece.Format]);
        c.Apply(change);
        changes.push_back({from, to, formats.Converter.ToQt(c)});
    }
    for (const TChange &c : changes)
        SetFormat(paragraph, c.From, c.To, FormatIndex(c.Format));
}

void TUnemittedDocument::ApplyPending(TCharFormatConversions &formats)
{
    if (!FPending)
        return;
    // The waiting change is taken out and cleared before it is made, so no nested call can apply
    // it a second time.
    const TPendingFormat pending = std::move(*FPending);
    FPending.reset();
    for (const TCharFormatChange &change : pending.Changes)
        MakeFormatChange(pending.Start, pending.End, change, formats);
}

TCharFormat TUnemittedDocument::CharFormatAt(int position, TCharFormatConversions &formats)
{
    const auto pieceFormat = [&](const TPlace &place) -> const QTextCharFormat & {
        const TParagraph &paragraph = FParagraphs[place.Paragraph];
        int at = 0;
        for (const TPiece &piece : paragraph.Pieces) {
            at += int(piece.Text.size());
            if (place.Offset < at)
                return FFormats[piece.Format];
        }
        return paragraph.Mark; // not reached: the offset lies inside the text
    };
    // A read inside the waiting range is worked out from the piece's current format plus the
    // waiting changes, and nothing is changed or recorded.
    if (FPending && position >= FPending->Start && position < FPending->End) {
        // as TWordDocument::WaitingFormatAt reads it
        return formats.AfterChanges(pieceFormat(Locate(position)), FPending->Changes);
    }
    // only a read that makes the waiting changes changes anything
    if (FPending) {
        // Recorded only here, because only this read changes the formats; Replay repeats it so Qt
        // makes the waiting change at the same point.
        FSteps.push_back({TStep::CharFormat, nullptr, nullptr, position, 0, {}, {}, {}, false});
        ApplyPending(formats);
    }
    position = std::clamp(position, 0, FCharacters - 1);
    const TPlace place = Locate(position);
    const TParagraph &paragraph = FParagraphs[place.Paragraph];
    // The offset just past the text is the paragraph's mark, whose format is the block's character
    // format.
    if (place.Offset == paragraph.Length)
        return formats.Reader.FromQt(paragraph.Mark);
    return formats.Reader.FromQt(pieceFormat(place));
}

TCharFormat TUnemittedDocument::InsertionFormatAt(int position, TCharFormatConversions &formats)
{
    // an empty paragraph's mark, else the character before (the first one at a paragraph's start)
    position = std::clamp(position, 0, FCharacters - 1);
    const TPlace place = Locate(position);
    const TParagraph &paragraph = FParagraphs[place.Paragraph];
    if (paragraph.Length == 0)
        return formats.Reader.FromQt(paragraph.Mark);
    // With a paragraph starting at 4, position 4 reads its own first character and position 6
    // reads position 5.
    return CharFormatAt(position > place.Start ? position - 1 : position, formats);
}

int TUnemittedDocument::KindAt(int position) const
{
    const TPlace place = Locate(std::clamp(position, 0, FCharacters - 1));
    const TParagraph &paragraph = FParagraphs[place.Paragraph];
    // Offsets at or beyond the text are the paragraph mark.
    if (place.Offset >= paragraph.Length)
        return int(TCharKind::ParagraphMark);
    int at = 0;
    for (const TPiece &piece : paragraph.Pieces) {
        const int length = int(piece.Text.size());
        if (place.Offset < at + length) {
            const char16_t c = piece.Text[place.Offset - at].unicode();
            return int(c == TextChars::LineBreak ? TCharKind::LineBreak
                       : c == TextChars::PageBreak ? TCharKind::PageBreak
                                                   : TCharKind::Text);
        }
        at += length;
    }
    return int(TCharKind::Text);
}

bool TUnemittedDocument::ApplyCharFormat(int start, int end, const TCharFormatChange &change,
                                         TCharFormatConversions &formats)
{
    if (Full())
        return false;
    // A further change over exactly the waiting range joins it. It counts as a format change, not
    // a place change.
    if (FPending && FPending->Start == start && FPending->End == end) {
        FPending->Changes.push_back(change);
        FSteps.push_back({TStep::ApplyFormat, nullptr, nullptr, start, end, {}, {}, change, false});
        ++FFormatChanges;
        return true;
    }
    // a change that waits (text inside one paragraph), or one of nothing
    const int from = std::clamp(start, 0, FCharacters);
    const int to = std::clamp(end, 0, FCharacters);
    // A range that crosses a paragraph mark is refused before any step is recorded.
    if (from < to && !WithinOneParagraph(Locate(from), to))
        return false;
    FSteps.push_back({TStep::ApplyFormat, nullptr, nullptr, start, end, {}, {}, change, false});
    ApplyPending(formats);
    // An empty range leaves nothing waiting; it only bumps the places stamp.
    if (from >= to) {
        ++FPlacesChanges;
        return true;
    }
    // The change waits; a later read, copy, different format change or edit makes it.
    FPending = TPendingFormat{from, to, {change}};
    ++FFormatChanges;
    return true;
}

std::optional<int> TUnemittedDocument::ReplaceText(int start, int end, const QString &text, const TCharFormat &format,
                                                   TCharFormatConversions &formats)
{
    // Compares the raw arguments with the waiting range, which was stored already clamped.
    const bool typedOver = FPending && FPending->Start == start && FPending->End == end;
    const int last = FCharacters - 1;
    // The ends are clamped to the last position and put in order, so start 7, end 3 gives from 3,
    // to 7.
    const int from = std::min(std::clamp(start, 0, last), std::clamp(end, 0, last));
    const int to = std::max(std::clamp(start, 0, last), std::clamp(end, 0, last));
    // no new paragraph, nothing beyond the paragraph
    if (Full() || std::any_of(text.begin(), text.end(), [](QChar c) { return TextChars::IsParagraph(c.unicode()); }))
        return std::nullopt;
    const TPlace place = Locate(from);
    if (!WithinOneParagraph(place, to))
        return std::nullopt;
    // a copy: the converter keeps only its last few answers, and making the waiting change
    // below converts one format for each piece it covers
    const QTextCharFormat qt = formats.Converter.ToQt(format);
    // A format tied to an object cannot be held in a plain piece.
    if (!IsPlainFormat(qt))
        return std::nullopt;
    FSteps.push_back({TStep::Replace, nullptr, nullptr, start, end, text, format, {}, false});
    // the text whose format change waits goes whole: the change need not be made
    if (typedOver)
        FPending.reset();
    else
        ApplyPending(formats);
    // An empty range with no text moves nothing and leaves the stamps as they are.
    if (from == to && text.isEmpty())
        return from;
    const QString run = TypedRun(text);
    if (!run.isEmpty())
        Insert(place, run, FormatIndex(qt));
    const int behind = from + int(run.size());
    // After the insert, the replaced text sits behind the run. Replacing 2..5 with "xy" puts "xy"
    // at 2, removes 3 characters at offset +2, and returns 4.
    if (from < to)
        Remove({place.Paragraph, place.Start, place.Offset + int(run.size())}, to - from);
    ++FPlacesChanges;
    return behind;
}

bool TUnemittedDocument::Copy(int start, int end, TWordFragment &fragment, TCharFormatConversions &formats)
{
    const int last = FCharacters - 1;
    const int from = std::min(std::clamp(start, 0, last), std::clamp(end, 0, last));
    const int to = std::max(std::clamp(start, 0, last), std::clamp(end, 0, last));
    if (from >= to || Full())
        return false; // a copy of nothing is a Qt fragment
    FSteps.push_back({TStep::Copy, nullptr, nullptr, start, end, {}, {}, {}, false});
    ApplyPending(formats);
    // what CopyText gives: a piece for each of Qt's pieces of text in the range, and one for
    // each paragraph mark with the formats of the paragraph it begins
    auto copy = std::make_shared<TCopiedText>();
    copy->Pieces.reserve(std::min(to - from, 32));
    // A copy from position 0 also carries the first paragraph's block and mark formats.
    if (from == 0) {
        copy->FirstBlockFormat = FParagraphs.front().Block;
        copy->FirstBlockCharFormat = FParagraphs.front().Mark;
    }
    const TPlace first = Locate(from);
    int paragraphStart = first.Start;
    // Walks paragraphs from the one holding from until a paragraph starts at or beyond to, keeping
    // each paragraph's absolute start.
    for (size_t k = first.Paragraph; k < FParagraphs.size() && paragraphStart < to; ++k) {
        const TParagraph &paragraph = FParagraphs[k];
        int at = paragraphStart;
        for (const TPiece &piece : paragraph.Pieces) {
            const int a = at, b = at + int(piece.Text.size());
            at = b;
            // The part of the piece inside the range. A whole piece keeps its string; a partial
            // one is cut with mid.
            const int x = std::max(from, a), y = std::min(to, b);
            if (x >= y)
                continue;
            TCopiedText::TPiece copied;
            copied.CharFormat = FFormats[piece.Format];
            copied.Text = x == a && y == b ? piece.Text : piece.Text.mid(x - a, y - x);
            copy->Pieces.push_back(std::move(copied));
        }
        const int mark = paragraphStart + paragraph.Length;
        // A mark inside the range adds a mark piece carrying the formats of the next paragraph,
        // the one it begins.
        if (mark >= from && mark < to) {
            const TParagraph &next = FParagraphs[k + 1]; // the last mark lies behind every copy
            TCopiedText::TPiece copied;
            copied.ParagraphMark = true;
            copied.CharFormat = next.Mark;
            copied.BlockFormat = next.Block;
            copy->Pieces.push_back(std::move(copied));
        }
        paragraphStart = mark + 1;
    }
    fragment.Text = std::move(copy);
    fragment.Length = to - from;
    const TParagraph &firstParagraph = FParagraphs[first.Paragraph];
    // Only when the copy runs past the first paragraph's text does it take that paragraph's
    // formats.
    if (first.Start + firstParagraph.Length < to) {
        fragment.FirstParagraph = firstParagraph.Block;
        fragment.FirstParagraphMark = firstParagraph.Mark;
    }
    // A copy that reaches the last position, the last paragraph's mark, carries the last
    // paragraph's block format.
    if (to >= FCharacters - 1)
        fragment.LastParagraph = FParagraphs.back().Block;
    fragment.FramesKnown = true;
    return true;
}

void TUnemittedDocument::Replay(TWordDocument &document) const
{
    // Each step calls the TWordDocument member of the same name with the arguments it was recorded
    // with. Results are ignored, since the steps are repeated only for their effect on the Qt
    // document.
    for (const TStep &step : FSteps) {
        switch (step.Kind) {
        case TStep::PlaceCursors: document.PlaceCursors(*step.First, step.Start, *step.Second, step.End); break;
        case TStep::TableStart: document.IsTableStart(step.Start); break;
        case TStep::CharFormat: document.CharFormatAt(step.Start); break;
        case TStep::ApplyFormat: document.ApplyCharFormat(step.Start, step.End, step.Change); break;
        case TStep::Replace: document.ReplaceText(step.Start, step.End, step.Text, step.Format); break;
        case TStep::Copy: document.Copy(step.Start, step.End); break;
        case TStep::Modified: document.SetModified(step.Flag); break;
        }
    }
}
