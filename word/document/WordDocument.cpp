// The document's text: positions, Word's text of a range, typing, deleting, character and
// paragraph formats, and finding. Tables, marks and files are in the other WordDocument*.cpp.
#include "WordDocument.h"

#include "CodePage.h"
#include "DocumentStructure.h"
#include "QuietEdit.h"
#include "RtfPictures.h"
#include "UnemittedDocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <climits>

namespace {

// Word's text for the mark that ends a block: a paragraph mark gives "\r"; a frame start with a
// table behind it gives "\r", or nothing when IsHiddenTableLead holds for the block; every other
// end, such as a cell's, gives the end-of-cell pair "\r\x07".
QString MarkText(const QTextBlock &block)
{
    const QChar c = BlockEndChar(block);
    if (c == QChar(TextChars::ParagraphEnd))
        return "\r";
    if (c == QChar(TextChars::FrameStart) && TableAfter(block))
        return IsHiddenTableLead(block) ? QString() : QString("\r");
    return "\r\x07";
}

// Takes the text by value and turns Qt's line-break character into Word's Chr(11), so "a", a line
// break and "b" come out as "a\x0Bb"; FindPattern maps the other way.
QString WordChars(QString text)
{
    text.replace(QChar(TextChars::LineBreak), QChar(0x0B));
    return text;
}

// Word's find text as a pattern: "^#" is any digit, everything else stands for itself.
QRegularExpression FindPattern(const QString &what, bool matchCase)
{
    QString pattern;
    for (qsizetype i = 0; i < what.size(); ++i) {
        // A "^" not followed by "#", a trailing one included, falls through and is matched
        // literally; the pair is consumed whole, so "A^#^#" becomes "A[0-9][0-9]".
        if (what[i] == '^' && i + 1 < what.size() && what[i + 1] == '#') {
            pattern += "[0-9]";
            ++i;
        } else if (what[i] == QChar(0x0B)) {
            pattern += QRegularExpression::escape(QString(QChar(TextChars::LineBreak)));
        } else {
            pattern += QRegularExpression::escape(QString(what[i]));
        }
    }
    return QRegularExpression(pattern, matchCase ? QRegularExpression::NoPatternOption
                                                 : QRegularExpression::CaseInsensitiveOption);
}

} // namespace

TWordDocument::TWordDocument() : TWordDocument(std::make_shared<TCharFormatConversions>())
{
}

TWordDocument::TWordDocument(std::shared_ptr<TCharFormatConversions> formats)
    : TWordDocument(std::move(formats), true)
{
}

TWordDocument::TWordDocument(std::shared_ptr<TCharFormatConversions> formats, bool withQtDocument)
    : FDoc(nullptr), FFormatCache(std::move(formats))
{
    // DocumentFont is filled only while the shared conversions have none, so documents sharing one
    // set of conversions keep the font stored first.
    if (!FFormatCache->DocumentFont) {
        QFont font(TCharFormat().FontName);
        font.setPointSizeF(TCharFormat().Size);
        FFormatCache->DocumentFont = font;
    }
    // Without a Qt document FDoc stays empty; FromContent uses that form to keep the document out
    // of Qt.
    if (withQtDocument)
        FDoc.Make(NewQtDocument());
    FCodePage = TCodePage::Current().Name();
}

std::unique_ptr<QTextDocument> TWordDocument::NewQtDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    // Undo is off from the start. Throughout this file an undo-disabled Qt document is taken as
    // one no window shows, and that is what lets cursor moves and format changes wait and lets
    // typing share one open edit block.
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(*FFormatCache->DocumentFont);
    return document;
}

TWordDocument::~TWordDocument()
{
    // The marks' cursors must go before the document they point into.
    FBookmarks.clear();
    FFields.clear();
    FOpenBlock.reset();
}

// ---- frames pasted inside the open block

void TWordDocument::ListFrames() const
{
    // The waiting document is made, and waiting cursor places and format changes are carried out
    // while the open block still stands, so nothing is left waiting once it ends.
    Emitted();
    PlacePendingCursors(false);
    ApplyPendingFormat();
    if (!FOpenBlock)
        return;
    // Ending the block makes Qt rebuild its frame list, which then holds every pasted frame, so
    // none stays unlisted.
    FUnlistedFrames.clear();
    // The cursor leaves FOpenBlock before endEditBlock runs, so the block already counts as closed
    // while Qt ends it; the cursor is freed on return.
    const std::unique_ptr<QTextCursor> block = std::move(FOpenBlock);
    block->endEditBlock();
}

void TWordDocument::ListFramesFrom(int position) const
{
    // Unlisted frames are kept in document order, so only the last one's end is checked: with
    // frames ending at 40 and 90, an edit at 95 leaves the block open, while one at 90 would move
    // a frame and ends it.
    if (FOpenBlock && !FUnlistedFrames.empty() && position <= FUnlistedFrames.back().End)
        ListFrames();
}

void TWordDocument::ListFramesOver(int start, int end) const
{
    if (!FOpenBlock)
        return;
    if (start > end)
        std::swap(start, end);
    if (FUnlistedFrames.empty())
        return; // a block open for typing only
    // the first unlisted frame that does not end before the range
    const auto it = std::lower_bound(FUnlistedFrames.begin(), FUnlistedFrames.end(), start,
                                     [](const TRange &frame, int at) { return frame.End < at; });
    // The spans are in document order and do not overlap, so lower_bound finds the first frame
    // ending at or after start, and the range touches it only if that frame starts by end. With
    // frames 10..20 and 30..45, the range 21..29 lists nothing, while 21..30 ends the block.
    if (it != FUnlistedFrames.end() && it->Start <= end)
        ListFrames();
}

void TWordDocument::OpenBlockForTyping()
{
    // Opened only once, only in an undo-disabled document and only while no table holds spare
    // rows; otherwise each edit makes its own edit block.
    if (!FOpenBlock && !FDoc->isUndoRedoEnabled() && FSpareTables.empty()) {
        FOpenBlock = std::make_unique<QTextCursor>(FDoc.get());
        FOpenBlock->beginEditBlock();
    }
}

void TWordDocument::Expose(int start, int end) const
{
    // Order matters: the waiting document is made, waiting format changes are applied, frames the
    // range touches are listed, and then spare rows go from every table whose spare span starts at
    // or before the later of the two ends.
    Emitted();
    ApplyPendingFormat();
    ListFramesOver(start, end);
    DropSpareRows(std::max(start, end));
}

// ---- spare rows

void TWordDocument::DropSpareRows(int position) const
{
    // Dropping one table's rows moves every table behind it, so a table checked earlier in the
    // pass may now start at or before the position, and the loop repeats until a pass drops
    // nothing. At position 120, a table checked first with spare rows from 140 is kept; a later
    // one with spare rows at 50..80 is dropped, which moves the first to 110, and the next pass
    // drops it too.
    bool trimmed = true;
    while (trimmed) {
        trimmed = false;
        for (auto it = FSpareTables.begin(); it != FSpareTables.end();) {
            QTextTable *table = it->Table;
            // A table Qt has deleted (null QPointer) or one left with no spare rows is only
            // forgotten.
            const int spare = table ? it->Rows : 0;
            if (spare == 0) {
                it = FSpareTables.erase(it);
                continue;
            }
            if (position < SpareSpan(table).Start) {
                ++it;
                continue;
            }
            PlacePendingCursors(false); // their positions are the ones before the rows go
            ApplyPendingFormat();
            RemoveSpareRows(table, spare);
            it = FSpareTables.erase(it);
            trimmed = true; // later tables moved: look at them again
        }
    }
}

void TWordDocument::Settle() const
{
    ListFrames();
    // INT_MAX lies at or behind the start of every spare span, so every table loses its spare
    // rows.
    DropSpareRows(INT_MAX);
}

quint64 TWordDocument::ChangeStamp() const
{
    if (FUnemitted)
        return FUnemitted->ChangeStamp();
    // Waiting format changes add to the high half on top of PlacesStamp, so they change this stamp
    // but not that one. With revision 7, two spare-row changes, three open-block edits and one
    // waiting change, PlacesStamp is (5 << 32) | 7 and this is (6 << 32) | 7.
    return PlacesStamp() + (quint64(FWaitingFormats) << 32);
}

quint64 TWordDocument::PlacesStamp() const
{
    if (FUnemitted)
        return FUnemitted->PlacesStamp();
    // The low half is Qt's revision; FSpareChanges and FOpenBlockEdits in the high half count the
    // changes that revision misses.
    return (quint64(FSpareChanges + FOpenBlockEdits) << 32) | quint32(FDoc->revision());
}

QVarLengthArray<TRange, 4> TWordDocument::SpareSpans() const
{
    QVarLengthArray<TRange, 4> spans;
    for (const TSpareTable &spare : FSpareTables)
        if (spare.Table && spare.Rows > 0)
            spans.push_back(SpareSpan(spare.Table));
    // Sorted by start, because QtPlace and WordPosition walk the spans in order, each comparing a
    // position already shifted by the spans before.
    if (spans.size() > 1)
        std::sort(spans.begin(), spans.end(), [](const TRange &a, const TRange &b) { return a.Start < b.Start; });
    return spans;
}

std::unique_ptr<QTextCursor> TWordDocument::NewCursor() const
{
    if (FUnemitted) {
        // a cursor of no document yet: it becomes one of the Qt document when that is made
        auto cursor = std::make_unique<QTextCursor>();
        FUnemitted->AddCursor(cursor.get());
        return cursor;
    }
    return std::make_unique<QTextCursor>(FDoc.get());
}

int TWordDocument::QtPlace(int position, const QVarLengthArray<TRange, 4> &spans, int characters) const
{
    // The visible length: Qt's characters less every spare span.
    int length = characters;
    for (const TRange &span : spans)
        length -= span.End - span.Start;
    // With 100 Qt characters and one span 40..55, the visible length is 85: position 39 stays 39,
    // 40 becomes 55, behind the spare rows, and 85 becomes 100, which the last clamp brings to 99,
    // the last place a Qt cursor can take.
    int qt = std::clamp(position, 0, length);
    // A place at or behind a table's last visible row stands behind its spare rows.
    for (const TRange &span : spans)
        if (qt >= span.Start)
            qt += span.End - span.Start;
    return std::clamp(qt, 0, characters - 1);
}

void TWordDocument::PlaceCursor(QTextCursor &cursor, int position) const
{
    Emitted();
    // Unlike PlaceCursors this never waits: the cursor moves at once, in a block of moves of its
    // own, and the spare rows stay.
    const int qt = QtPlace(position, SpareSpans(), FDoc->characterCount());
    const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
    cursor.setPosition(qt);
}

void TWordDocument::PlaceCursors(QTextCursor &first, int firstPosition, QTextCursor &second,
                                 int secondPosition) const
{
    if (FUnemitted) {
        // FUnemitted keeps both places itself when it can; otherwise the Qt document is made and
        // the cursors are placed there.
        if (FUnemitted->PlaceCursors(first, firstPosition, second, secondPosition))
            return;
        EmitWaiting();
    }
    const QVarLengthArray<TRange, 4> spans = SpareSpans();
    const int characters = FDoc->characterCount();
    const int firstQt = QtPlace(firstPosition, spans, characters);
    const int secondQt = QtPlace(secondPosition, spans, characters);
    // Only one pair can wait, so another pair still waiting is moved now.
    if (FPendingPlaces && (FPendingPlaces->First != &first || FPendingPlaces->Second != &second))
        PlacePendingCursors(false);
    FPendingPlaces.reset(); // this placement replaces the waiting one
    // When the same pair was waiting, its old places are dropped and only these count; cursors
    // that already stand at them need neither a wait nor a block of moves.
    if (first.position() == firstQt && second.position() == secondQt)
        return;
    if (!FDoc->isUndoRedoEnabled()) {
        FPendingPlaces = TPendingPlaces{&first, &second, firstQt, secondQt};
        return;
    }
    // In a shown document both moves share one block of moves.
    const TQuietEdit quiet(first, TQuietEdit::Moves);
    first.setPosition(firstQt);
    second.setPosition(secondQt);
}

void TWordDocument::PlacePendingCursors(bool insideBlock) const
{
    if (!FPendingPlaces)
        return;
    // The entry is copied and cleared before the moves, so nothing reached from setPosition finds
    // it still waiting.
    const TPendingPlaces places = *FPendingPlaces;
    FPendingPlaces.reset();
    std::optional<TQuietEdit> quiet;
    // With insideBlock the caller's edit block covers the moves; otherwise they get a TQuietEdit
    // of their own.
    if (!insideBlock)
        quiet.emplace(*places.First, TQuietEdit::Moves);
    places.First->setPosition(places.FirstQt);
    places.Second->setPosition(places.SecondQt);
}

int TWordDocument::QtPosition(const QTextCursor &cursor) const
{
    // A waiting cursor answers with the place it will be moved to, not where it still stands.
    if (FPendingPlaces) {
        if (&cursor == FPendingPlaces->First)
            return FPendingPlaces->FirstQt;
        if (&cursor == FPendingPlaces->Second)
            return FPendingPlaces->SecondQt;
    }
    return cursor.position();
}

namespace {

// A cursor inside spare rows (rows given back to the stock) stands where dropping them leaves
// it: at the end of the last visible cell.
int WordPosition(int qt, const QVarLengthArray<TRange, 4> &spans)
{
    // With a span 40..55, Qt positions 40 and 47 both become 39, the end of the last visible cell;
    // 55 becomes 40 and 60 becomes 45. QtPlace(40) gives 55, so the two agree behind the rows.
    int position = qt;
    for (const TRange &span : spans)
        if (qt >= span.Start)
            position -= std::min(qt - span.Start + 1, span.End - span.Start);
    return position;
}

} // namespace

int TWordDocument::CursorPosition(const QTextCursor &cursor) const
{
    if (FUnemitted) {
        // Answered from FUnemitted while it knows the cursor; otherwise the Qt document is made
        // first.
        if (const std::optional<int> position = FUnemitted->CursorPosition(cursor))
            return *position;
        EmitWaiting();
    }
    return WordPosition(QtPosition(cursor), SpareSpans());
}

std::pair<int, int> TWordDocument::CursorPositions(const QTextCursor &first, const QTextCursor &second) const
{
    if (FUnemitted) {
        const std::optional<int> a = FUnemitted->CursorPosition(first), b = FUnemitted->CursorPosition(second);
        // FUnemitted must know both cursors, else the Qt document is made; the spans are then
        // computed once for both ends.
        if (a && b)
            return {*a, *b};
        EmitWaiting();
    }
    const QVarLengthArray<TRange, 4> spans = SpareSpans();
    return {WordPosition(QtPosition(first), spans), WordPosition(QtPosition(second), spans)};
}

QTextDocument *TWordDocument::TextDocument()
{
    // Settle ends the open block and drops spare rows, so the Qt document handed out holds only
    // appended rows and a complete frame list.
    Settle();
    return FDoc.get();
}

const QTextDocument &TWordDocument::TextDocument() const
{
    Settle();
    return *FDoc;
}

void TWordDocument::SetModified(bool modified)
{
    if (FUnemitted) {
        // While the document is kept out of Qt, the flag is only noted for when the Qt document is
        // made.
        FUnemitted->NoteModified(modified);
        return;
    }
    TextDocument()->setModified(modified);
}

// ---- positions and text

int TWordDocument::Length() const
{
    if (FUnemitted)
        return FUnemitted->Length();
    int length = FDoc->characterCount();
    // Without spare tables Qt's count is Word's length; otherwise each span's characters are taken
    // off.
    if (FSpareTables.empty())
        return length;
    for (const TRange &span : SpareSpans())
        length -= span.End - span.Start;
    return length;
}

int TWordDocument::Clamp(int position) const
{
    return std::clamp(position, 0, FDoc->characterCount());
}

TRange TWordDocument::EditRange(int start, int end) const
{
    // With characterCount() 30, the pair (50, 10) is clamped to (29, 10) and returned as {10, 29}.
    Expose(start, end);
    // The last paragraph mark cannot be edited away.
    const int last = FDoc->characterCount() - 1;
    start = std::clamp(start, 0, last);
    end = std::clamp(end, 0, last);
    return {std::min(start, end), std::max(start, end)};
}

QString TWordDocument::Text(int start, int end) const
{
    Expose(start, end);
    start = Clamp(start);
    end = Clamp(end);
    QString out;
    // Blocks are walked from the one holding start while they begin before end; each adds its text
    // clipped to the range, then its mark if the mark lies inside the range.
    for (QTextBlock block = FDoc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const int bs = block.position();
        const QString text = block.text();
        const int from = std::max(start, bs) - bs;
        const int to = std::min<int>(end, bs + int(text.size())) - bs;
        if (to > from)
            out += WordChars(text.mid(from, to - from));
        const int mark = BlockEndPosition(block);
        // For a block "Hi" at 0 whose mark is at 2, Text(0, 3) is "Hi\r" and Text(0, 2) is "Hi".
        if (mark >= start && mark < end)
            out += MarkText(block);
    }
    return out;
}

TCharKind TWordDocument::KindAt(int position) const
{
    if (FUnemitted)
        return TCharKind(FUnemitted->KindAt(position));
    // Only the one character is exposed: frames it touches are listed and spare rows at or before
    // it dropped; the position is then clamped to the last mark.
    ListFramesOver(position, position + 1);
    DropSpareRows(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    const char16_t c = FDoc->characterAt(position).unicode();
    switch (c) {
    case TextChars::ParagraphEnd: return TCharKind::ParagraphMark;
    case TextChars::LineBreak: return TCharKind::LineBreak;
    case TextChars::PageBreak: return TCharKind::PageBreak;
    case TextChars::FrameEnd: return TCharKind::CellEnd;
    case TextChars::FrameStart: {
        // The start of a table (which ends the block before it), else the start of a cell
        // (which ends the cell before it).
        const QTextTable *after = TableAtPosition(*FDoc, position + 1);
        // A frame start whose next position is the first of a table begins that table; any other
        // frame start ends the cell before it.
        if (!after || after->firstPosition() != position + 1)
            return TCharKind::CellEnd;
        return IsHiddenTableLead(FDoc->findBlock(position)) ? TCharKind::TableStart : TCharKind::ParagraphMark;
    }
    default: return TCharKind::Text;
    }
}

bool TWordDocument::IsTableStart(int position) const
{
    if (FUnemitted) {
        // While kept out of Qt, the question is noted for FUnemitted and answered false.
        FUnemitted->NoteTableStartAsked(position);
        return false; // no table
    }
    // with no spare rows to drop and no frame to list, as KindAt would, and no frame listed
    if (FSpareTables.empty() && FUnlistedFrames.empty() && FDoc->rootFrame()->childFrames().isEmpty())
        return false;
    return KindAt(position) == TCharKind::TableStart;
}

// ---- editing

namespace {

// Text without paragraph marks, breaks, cell marks and Qt's structure characters goes in as it is.
bool IsPlainRun(const QString &text)
{
    // Any character below 0x20, tab included, or any structure character sends the text through
    // InsertAt's loop; other text goes in with one insertText.
    return std::none_of(text.begin(), text.end(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return c < 0x20 || c == TextChars::ParagraphEnd || c == TextChars::LineBreak || c == TextChars::FrameStart
            || c == TextChars::FrameEnd || c == QChar::ObjectReplacementCharacter;
    });
}

} // namespace

bool TWordDocument::InsertsIntoParagraph(const QString &text)
{
    // Empty text gives false, and so does text holding only dropped characters; the first
    // paragraph character returns false at once, as for "ab\r".
    bool inserts = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (TextChars::IsParagraph(c))
            return false;
        inserts = inserts || !TextChars::IsDropped(c);
    }
    return inserts;
}

int TWordDocument::InsertAt(QTextCursor &cursor, const QString &text, const TCharFormat &format)
{
    // Converted once and used for every run and for the mark of every paragraph ended here.
    const QTextCharFormat qt = FFormatCache->Converter.ToQt(format);
    if (IsPlainRun(text)) {
        if (!text.isEmpty())
            cursor.insertText(text, qt);
        return cursor.position();
    }
    QString run;
    // Ordinary characters gather in run and go in with one insertText whenever a paragraph
    // character interrupts them or the text ends.
    auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, qt);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (TextChars::IsParagraph(c)) {
            // "\r\n" counts as one paragraph, so "a\r\nb" makes two paragraphs, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            flush();
            // Word: the new mark ends the paragraph typed so far and takes the typed format;
            // the rest of the paragraph keeps the old mark.
            const QTextCharFormat oldMark = cursor.blockCharFormat();
            // The old mark, and with it the end of a section, stays behind the new paragraph;
            // the groups at a paragraph's start stay in front.
            QTextBlockFormat behind = cursor.blockFormat();
            behind.clearProperty(WordProperty::ParagraphLead);
            cursor.insertBlock(behind, oldMark);
            // The cursor now stands in the new block, so the previous block is the paragraph just
            // ended, whose mark takes the typed format.
            QTextCursor before(cursor.block().previous());
            before.mergeBlockCharFormat(qt);
            // The paragraph just ended still has the original block format, so its SectionEnd is
            // removed and only the block behind keeps it.
            if (before.blockFormat().hasProperty(WordProperty::SectionEnd)) {
                QTextBlockFormat f = before.blockFormat();
                f.clearProperty(WordProperty::SectionEnd);
                before.setBlockFormat(f);
            }
        } else if (c == 0x0B || c == TextChars::LineBreak) {
            run += QChar(TextChars::LineBreak);
        } else if (TextChars::IsDropped(c)) {
            // end-of-cell marks and Qt's structure characters are not text
        } else {
            run += text[i];
        }
    }
    flush();
    return cursor.position();
}

int TWordDocument::InsertText(int position, const QString &text, const TCharFormat &format)
{
    return ReplaceText(position, position, text, format);
}

int TWordDocument::ReplaceText(int start, int end, const QString &text, const TCharFormat &format)
{
    if (FUnemitted) {
        // FUnemitted makes the replacement when it can; otherwise the Qt document is made and the
        // edit is done there.
        if (const std::optional<int> behind = FUnemitted->ReplaceText(start, end, text, format, *FFormatCache))
            return *behind;
        EmitWaiting();
    }
    // The text whose format change waits goes whole: the change need not be made.
    if (FPendingFormat && FPendingFormat->Doc == FDoc.get() && FPendingFormat->Start == start
        && FPendingFormat->End == end)
        FPendingFormat.reset();
    // An edit would move every frame behind it, so an open block with unlisted frames there is
    // ended first.
    ListFramesFrom(std::min(start, end));
    const TRange range = EditRange(start, end);
    start = range.Start;
    end = range.End;
    if (start == end && text.isEmpty())
        return start;
    // Fields inside a non-empty replaced range are removed before the text is.
    if (start < end)
        RemoveFieldsWithin(start, end);
    OpenBlockForTyping();
    // Insert first, then delete what was there: a bookmark around the old text then holds the
    // new text, and one behind it stays behind it. One cursor does both inside one edit block
    // (opened before it is placed, see QuietEdit.h): the open block's own, which spares making
    // one, or else a new one.
    std::optional<QTextCursor> own;
    QTextCursor &cursor = FOpenBlock ? *FOpenBlock : own.emplace(FDoc.get());
    // Nested inside the open block when there is one, so the edit adds no outermost block of its
    // own.
    cursor.beginEditBlock();
    // Waiting cursors move inside this edit block and need no block of moves.
    PlacePendingCursors(true);
    cursor.setPosition(start);
    const int behind = InsertAt(cursor, text, format);
    if (start < end) {
        // After the insertion the old text stands behind the new. Replacing 10..14 with "abcdef":
        // behind is 16, the old text now lies at 16..20 and is selected and removed, and 16 is
        // returned.
        cursor.setPosition(end + (behind - start), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    // Counted for ChangeStamp when the edit went inside the open block.
    NoteEdit();
    return behind;
}

void TWordDocument::DeleteText(int start, int end)
{
    // Unlike ReplaceText this does not ask FUnemitted and does not open the block for typing.
    Emitted();
    ListFramesFrom(std::min(start, end));
    const TRange range = EditRange(start, end);
    start = range.Start;
    end = range.End;
    // A range empty after ordering and clamping changes nothing, fields included.
    if (start == end)
        return;
    RemoveFieldsWithin(start, end);
    RemoveRange(start, end);
    NoteEdit();
}

void TWordDocument::RemoveRange(int start, int end)
{
    if (start >= end)
        return;
    const TQuietEdit quiet(FDoc.get());
    PlacePendingCursors(true);
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// ---- formatting

TCharFormat TWordDocument::CharFormatAt(int position) const
{
    if (FUnemitted)
        return FUnemitted->CharFormatAt(position, *FFormatCache);
    // Inside a waiting format change the answer is the format the changes will give, without
    // making them.
    if (const std::optional<TCharFormat> waiting = WaitingFormatAt(position))
        return *waiting;
    Expose(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    const QTextBlock block = FDoc->findBlock(position);
    // The mark's position reads the block's character format.
    if (position == BlockEndPosition(block))
        return FFormatCache->Reader.FromQt(block.charFormat());
    // The format of the piece of text that holds the character, which is what a cursor behind
    // it reads, found without placing a cursor (a block of moves each time).
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (const QTextFragment f = it.fragment(); f.contains(position))
            return FFormatCache->Reader.FromQt(f.charFormat());
    // Reached only when no fragment of the block holds the position; a cursor just behind a
    // character reads that character's format.
    const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(position + 1);
    return FFormatCache->Reader.FromQt(cursor.charFormat());
}

TCharFormat TWordDocument::InsertionFormatAt(int position) const
{
    if (FUnemitted)
        return FUnemitted->InsertionFormatAt(position, *FFormatCache);
    ListFramesOver(position - 1, position);
    DropSpareRows(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    const QTextBlock block = FDoc->findBlock(position);
    // A block of length 1 holds only its mark, so typing there takes the mark's format.
    if (block.length() == 1)
        return FFormatCache->Reader.FromQt(block.charFormat());
    // In a block "abc" at 20, typing at 20 takes the format of the 'a' at 20, and typing at 22
    // that of the character at 21.
    return CharFormatAt(position > block.position() ? position - 1 : position);
}

void TWordDocument::ApplyCharFormat(int start, int end, const TCharFormatChange &change)
{
    if (FUnemitted) {
        if (FUnemitted->ApplyCharFormat(start, end, change, *FFormatCache))
            return;
        EmitWaiting();
    }
    // A further change of exactly the same range joins the waiting ones and keeps its order.
    if (FPendingFormat && FPendingFormat->Doc == FDoc.get() && FPendingFormat->Start == start
        && FPendingFormat->End == end) {
        FPendingFormat->Changes.push_back(change);
        ++FWaitingFormats;
        return;
    }
    Expose(start, end);
    start = Clamp(start);
    end = Clamp(end);
    // Waits only for a non-empty range in an undo-disabled document that ends by the mark of the
    // paragraph it starts in: 12..18 in a paragraph whose mark is at 30 waits, 12..40 is made now.
    if (start < end && !FDoc->isUndoRedoEnabled() && end <= BlockEndPosition(FDoc->findBlock(start))) {
        // The Qt document is recorded so that a load replacing it leaves the changes unmade.
        FPendingFormat = TPendingFormat{FDoc.get(), start, end, {change}};
        ++FWaitingFormats;
        return;
    }
    MakeCharFormatChange(start, end, change);
    NoteEdit();
}

void TWordDocument::MakeCharFormatChange(int start, int end, const TCharFormatChange &change) const
{
    struct TPiece {
        int Start, End;
        QTextCharFormat Format;
    };
    // Pieces and marks are all gathered before any is set, so the fragment walk reads the formats
    // as they stood before this change.
    std::vector<TPiece> pieces;
    std::vector<QTextBlock> marks;
    for (QTextBlock block = FDoc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Each fragment is clipped to the range: a fragment 5..15 under a change of 10..20
            // yields the piece 10..15.
            const int a = std::max(start, f.position());
            const int b = std::min(end, f.position() + f.length());
            if (a >= b)
                continue;
            TCharFormat c = FFormatCache->Reader.FromQt(f.charFormat());
            c.Apply(change);
            // For an object the changed Word format is merged onto its own Qt format, which keeps
            // the object's properties.
            if (IsObjectFormat(f.charFormat())) {
                // a picture stays a picture
                QTextCharFormat object = f.charFormat();
                object.merge(c.ToQt());
                pieces.push_back({a, b, object});
            } else {
                pieces.push_back({a, b, FFormatCache->Converter.ToQt(c)});
            }
        }
        const int mark = BlockEndPosition(block);
        // Only marks inside the range take the change, merged into their block's character format.
        if (mark >= start && mark < end)
            marks.push_back(block);
    }
    if (pieces.empty() && marks.empty())
        return;
    const TQuietEdit quiet(FDoc.get());
    PlacePendingCursors(true);
    QTextCursor cursor(FDoc.get());
    for (const TPiece &p : pieces) {
        cursor.setPosition(p.Start);
        cursor.setPosition(p.End, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.Format);
    }
    for (const QTextBlock &block : marks) {
        TCharFormat c = TCharFormat::FromQt(block.charFormat());
        c.Apply(change);
        QTextCursor(block).mergeBlockCharFormat(c.ToQt());
    }
}

void TWordDocument::ApplyPendingFormat() const
{
    if (!FPendingFormat)
        return;
    // Moved out and cleared before the changes are made, so nothing they reach sees them still
    // waiting.
    const TPendingFormat pending = std::move(*FPendingFormat);
    FPendingFormat.reset();
    if (pending.Doc != FDoc.get())
        return; // made for a document a load has replaced
    for (const TCharFormatChange &change : pending.Changes)
        MakeCharFormatChange(pending.Start, pending.End, change);
}

std::optional<TCharFormat> TWordDocument::WaitingFormatAt(int position) const
{
    // Outside the waiting range (its end excluded) or for another Qt document there is nothing to
    // answer from.
    if (!FPendingFormat || FPendingFormat->Doc != FDoc.get() || position < FPendingFormat->Start
        || position >= FPendingFormat->End)
        return std::nullopt;
    const QTextBlock block = FDoc->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.contains(position))
            continue;
        if (IsObjectFormat(f.charFormat()))
            return std::nullopt; // read once the changes are made
        // AfterChanges applies every waiting change to the fragment's format without touching the
        // document.
        return FFormatCache->AfterChanges(f.charFormat(), FPendingFormat->Changes);
    }
    return std::nullopt;
}

TParagraphFormat TWordDocument::ParagraphFormatAt(int position) const
{
    Expose(position);
    return TParagraphFormat::FromQt(FDoc->findBlock(Clamp(position)).blockFormat());
}

void TWordDocument::ModifyParagraphs(int start, int end,
                                     const std::function<void(TParagraphFormat &)> &change)
{
    Expose(start, end);
    // Waiting cursors are placed first, as before every edit of the Qt document.
    PlacePendingCursors(false);
    start = Clamp(start);
    end = Clamp(end);
    QTextBlock block = FDoc->findBlock(start);
    // The paragraph holding start always changes, even for an empty range; a paragraph starting
    // exactly at end does not. With paragraphs at 0 and 10, (5, 10) changes only the first, (5,
    // 11) both.
    do {
        TParagraphFormat p = TParagraphFormat::FromQt(block.blockFormat());
        change(p);
        QTextBlockFormat f = block.blockFormat();
        p.ToQt(f);
        // The block's whole format is read, changed through TParagraphFormat and set back, so
        // properties that ToQt does not set keep their values.
        QTextCursor(block).setBlockFormat(f);
        block = block.next();
    } while (block.isValid() && block.position() < end);
    NoteEdit();
}

TRange TWordDocument::ParagraphRange(int position) const
{
    Expose(position);
    const QTextBlock block = FDoc->findBlock(std::clamp(position, 0, FDoc->characterCount() - 1));
    // block.length() counts the mark, so End lies behind it: a paragraph "abc" at 20 gives 20..24.
    return {block.position(), block.position() + block.length()};
}

// ---- finding

TRange TWordDocument::Find(int from, const QString &what, bool matchCase) const
{
    // Settle drops every spare row and lists every frame, since the search may run to the end; an
    // empty find text returns the invalid range.
    Settle();
    if (what.isEmpty())
        return {};
    from = Clamp(from);
    const QRegularExpression pattern = FindPattern(what, matchCase);
    // Each paragraph is matched on its own, so no match crosses a mark, and only the first block
    // starts from an offset. With from 7 in a block "a1b2" at 5, "^#" is sought from offset 2 and
    // finds "2", giving 8..9.
    for (QTextBlock block = FDoc->findBlock(from); block.isValid(); block = block.next()) {
        const int bs = block.position();
        const QRegularExpressionMatch m = pattern.match(block.text(), std::max(0, from - bs));
        if (m.hasMatch())
            return {bs + int(m.capturedStart()), bs + int(m.capturedEnd())};
    }
    return {};
}
