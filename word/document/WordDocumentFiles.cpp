// Files and copies: RTF loading and saving, copying a range and pasting it, cloning a document
// and appending one to another.
#include "WordDocument.h"

#include "CodePage.h"
#include "CopiedText.h"
#include "DocumentContent.h"
#include "FileWrite.h"
#include "QuietEdit.h"
#include "DocumentStructure.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

// ---- files

void TWordDocument::LoadFile(const QString &path)
{
    LoadRtf(ReadRtfFileBytes(path), path);
}

void TWordDocument::LoadRtf(const QByteArray &rtf, const QString &source)
{
    AdoptContent(ReadRtf(rtf, source, TCodePage::Current()));
}

void TWordDocument::AdoptContent(const TDocumentContent &content)
{
    Emitted();
    // the old document goes whole: its open block need not end, cursors waiting to be placed
    // in it need not move
    FOpenBlock.reset();
    FPendingPlaces.reset();
    FUnlistedFrames.clear();
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(FDoc->defaultFont());
    const TEmittedMarks marks = EmitContent(content, *doc);
    FBookmarks.clear();
    FFields.clear();
    FSpareTables.clear();
    FDoc = std::move(doc);
    ++FQtDocumentsReplaced;
    TakeContent(content, marks);
}

std::unique_ptr<TWordDocument> TWordDocument::FromContent(const TDocumentContent &content)
{
    if (!content.Conversions)
        content.Conversions = std::make_shared<TCharFormatConversions>();
    auto document = std::make_unique<TWordDocument>(content.Conversions);
    // its Qt document is as new as the one a load would make: the content goes straight in
    document->TakeContent(content, EmitContent(content, *document->FDoc));
    return document;
}

std::unique_ptr<TWordDocument> TWordDocument::FromContent(const std::shared_ptr<const TDocumentContent> &content)
{
    if (!content->Conversions)
        content->Conversions = std::make_shared<TCharFormatConversions>();
    std::unique_ptr<TWordDocument> document(new TWordDocument(content->Conversions, false));
    if (!content->Unemitted)
        content->Unemitted = UnemittedBlankOf(*content, *document->NewQtDocument());
    if (!*content->Unemitted)
        return FromContent(*content);
    document->FUnemitted = std::make_unique<TUnemittedDocument>(content, *content->Unemitted);
    document->FDoc.Wait(document.get());
    document->TakeContent(*content, {});
    return document;
}

void TWordDocument::EmitWaiting() const
{
    FDoc.Wait(nullptr);
    const std::unique_ptr<TUnemittedDocument> unemitted = std::move(FUnemitted);
    FDoc.Make(NewQtDocument());
    QTextDocument &document = *FDoc;
    EmitContent(unemitted->Content(), document);
    // the cursors handed out meanwhile become the Qt document's, made now
    for (QTextCursor *cursor : unemitted->Cursors())
        *cursor = QTextCursor(&document);
    unemitted->Replay(const_cast<TWordDocument &>(*this));
}

void TWordDocument::TakeContent(const TDocumentContent &content, const TEmittedMarks &marks)
{
    FKept = content.Kept;
    FFinalSection = content.FinalSection;
    for (const TEmittedBookmark &b : marks.Bookmarks)
        AddBookmark(b.Name, b.Start, b.End);
    for (const TEmittedField &f : marks.Fields)
        FFields.push_back(MakeMark(f.Instruction, f.Start, f.End));
    if (!content.CodePage.isEmpty())
        FCodePage = content.CodePage;
}

namespace {

// A format the paragraph has already is not set again (Qt would change nothing, at the cost of
// an edit); one with an object index is set, which keeps the old one's.
void SetBlockFormatWhereChanged(QTextCursor &at, const QTextBlockFormat &format)
{
    if (format.objectIndex() != -1 || at.blockFormat() != format)
        at.setBlockFormat(format);
}

void SetBlockCharFormatWhereChanged(QTextCursor &at, const QTextCharFormat &format)
{
    if (format.objectIndex() != -1 || at.blockCharFormat() != format)
        at.setBlockCharFormat(format);
}

// The body of a large document's RTF waits in a spool file beside the result while it is
// written (the header, which comes first, is known only at the end), so that a report of a
// hundred thousand records never holds its RTF in memory as well as the document.
class TRtfBodySpool {
public:
    explicit TRtfBodySpool(const QString &path) : FPath(path) {}

    void Add(const QByteArray &piece)
    {
        if (!FSpool.isOpen()) {
            FHeld.push_back(piece);
            FHeldSize += piece.size();
            if (FHeldSize < HeldMost)
                return;
            Open();
            for (const QByteArray &held : FHeld)
                Spool(held);
            FHeld.clear();
            return;
        }
        Spool(piece);
    }

    void CopyTo(TKeptFile &file)
    {
        for (const QByteArray &held : FHeld)
            file.Write(held);
        if (!FSpool.isOpen())
            return;
        if (!FSpool.seek(0))
            Fail();
        while (!FSpool.atEnd()) {
            const QByteArray piece = FSpool.read(1 << 20);
            if (piece.isEmpty())
                Fail();
            file.Write(piece);
        }
    }

private:
    static constexpr qsizetype HeldMost = 2 << 20;
    QString FPath;
    std::vector<QByteArray> FHeld;
    qsizetype FHeldSize = 0;
    QTemporaryFile FSpool;

    void Open()
    {
        FSpool.setFileTemplate(QFileInfo(FPath).absoluteDir().filePath(".mervolt-rtf-XXXXXX"));
        if (!FSpool.open())
            Fail();
    }
    void Spool(const QByteArray &piece)
    {
        if (FSpool.write(piece) != piece.size())
            Fail();
    }
    [[noreturn]] void Fail() const { throw EFileWriteError(UnableToWriteText(FPath, FSpool.errorString())); }
};

} // namespace

// Every result goes to a temporary file beside it and is renamed into place when complete, so
// the name shows the old document or the whole new one, never half of one. Only a document that
// replaces another is synced first (a good document is never lost to a system crash); a new one
// is not, which spares a run of one document per record a disk sync per document.
void TWordDocument::SaveFile(const QString &path) const
{
    Emitted();
    try {
        const TFileSync sync = QFileInfo::exists(path) ? TFileSync::Synced : TFileSync::Unsynced;
        TKeptFile file(path);
        TRtfBodySpool body(path);
        TRtfWriter(*this).Write([&body](const QByteArray &piece) { body.Add(piece); },
                                [&](const QByteArray &header, const QByteArray &tail) {
                                    file.Write(header);
                                    body.CopyTo(file);
                                    file.Write(tail);
                                });
        file.Commit(sync);
    } catch (const EFileWriteError &e) {
        throw ERtfError(e.Message());
    }
}

QByteArray TWordDocument::ToRtf() const
{
    Emitted();
    return TRtfWriter(*this).Write();
}

void TWordDocument::SetCodePage(const QString &name)
{
    FCodePage = TCodePage(name).Name();
}

// ---- copies

TWordFragment TWordDocument::Copy(int start, int end) const
{
    if (FUnemitted) {
        TWordFragment fragment;
        if (FUnemitted->Copy(start, end, fragment, *FFormatCache)) {
            if (fragment.LastParagraph)
                fragment.FinalSection = FFinalSection;
            fragment.Kept = FKept;
            return fragment;
        }
        EmitWaiting();
    }
    const TRange range = EditRange(start, end);
    start = range.Start;
    end = range.End;
    TWordFragment fragment;
    fragment.Text = CopyText(*FDoc, start, end);
    if (!fragment.Text) {
        const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
        QTextCursor cursor(FDoc.get());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        fragment.Content = cursor.selection();
    }
    fragment.Length = end - start;
    const QTextBlock first = FDoc->findBlock(start);
    if (QTextCursor(first).currentFrame() == FDoc->rootFrame() && BlockEndPosition(first) < end
        && BlockEndChar(first) == QChar(TextChars::ParagraphEnd)) {
        fragment.FirstParagraph = first.blockFormat();
        fragment.FirstParagraphMark = first.charFormat();
    }
    if (end >= Length() - 1) {
        fragment.LastParagraph = FDoc->lastBlock().blockFormat();
        fragment.FinalSection = FFinalSection;
    }
    fragment.Kept = FKept;
    AddCopiedFrames(fragment, start, end);
    for (const TMark &m : FFields) {
        const TRange r = m.Range();
        if (r.Start >= start && r.End <= end)
            fragment.Fields.append({m.Name, {r.Start - start, r.End - start}});
    }
    return fragment;
}

// The frames of a copy whose ends both lie outside every frame: whole ones only.
void TWordDocument::AddCopiedFrames(TWordFragment &fragment, int start, int end) const
{
    const QTextFrame *root = FDoc->rootFrame();
    if (FDoc->frameAt(start) != root || FDoc->frameAt(end) != root)
        return;
    fragment.FramesKnown = true;
    const QList<QTextFrame *> frames = root->childFrames();
    auto it = std::lower_bound(frames.begin(), frames.end(), start,
                               [](const QTextFrame *frame, int at) { return frame->lastPosition() < at; });
    for (; it != frames.end() && (*it)->firstPosition() - 1 < end; ++it)
        fragment.Frames.append({(*it)->firstPosition() - 1 - start, (*it)->lastPosition() - start});
}

// A copy holding frames can go in without Qt's rescan of every frame when it is pasted into
// the last paragraph of a document no window shows (and whose undo is off).
bool TWordDocument::CanPasteUnlisted(int position, const TWordFragment &fragment) const
{
    return fragment.FramesKnown && !fragment.Frames.isEmpty() && !FDoc->isUndoRedoEnabled()
        && FSpareTables.empty() && position >= FDoc->lastBlock().position();
}

int TWordDocument::Paste(int position, const TWordFragment &fragment)
{
    Expose(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    if (fragment.IsEmpty())
        return position;
    const bool unlisted = CanPasteUnlisted(position, fragment);
    if (unlisted && !FOpenBlock) {
        FOpenBlock = std::make_unique<QTextCursor>(FDoc.get());
        FOpenBlock->beginEditBlock();
    } else if (!unlisted) {
        // frames pasted into an open block would be missing from Qt's list too
        if (!fragment.FramesKnown || !fragment.Frames.isEmpty())
            ListFrames();
        else
            ListFramesFrom(position);
    }
    const int before = FDoc->characterCount();
    // One step to undo: the content and the formats of its first and last paragraphs. The
    // cursor is placed inside it (see QuietEdit.h).
    QTextCursor step(FDoc.get());
    step.beginEditBlock();
    PlacePendingCursors(true);
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(position);
    InsertContent(cursor, fragment.Content, fragment.Text.get(), fragment.FirstParagraph, fragment.FirstParagraphMark);
    for (const TField &f : fragment.Fields)
        FFields.push_back(MakeMark(f.Instruction, position + f.Result.Start, position + f.Result.End));
    const int behind = position + FDoc->characterCount() - before;
    if (fragment.LastParagraph) {
        // the copy's last paragraph mark comes with it when nothing follows in the paragraph
        const QTextBlock last = FDoc->findBlock(behind);
        QTextCursor mark(last);
        if (BlockEndPosition(last) == behind && mark.currentFrame() == FDoc->rootFrame()) {
            QTextBlockFormat f = *fragment.LastParagraph;
            f.clearProperty(WordProperty::SectionEnd);
            if (last.blockFormat().hasProperty(WordProperty::SectionEnd))
                f.setProperty(WordProperty::SectionEnd, last.blockFormat().property(WordProperty::SectionEnd));
            SetBlockFormatWhereChanged(mark, f);
        }
    }
    step.endEditBlock();
    NoteEdit();
    if (unlisted)
        NoteUnlistedFrames(position, behind, fragment);
    TakeSetup(fragment.Kept, fragment.LastParagraph ? fragment.FinalSection : QByteArray());
    return behind;
}

bool TWordDocument::IsShown() const
{
    if (FUnemitted)
        return false; // no window has its Qt document
    return FDoc->isUndoRedoEnabled();
}

// A whole document pasted into an empty one leaves it holding the source's paragraphs with all
// their formats: the first takes the copy's first paragraph formats, each one behind a mark
// comes with its own, and the last takes the copy's last paragraph format. So the source's Qt
// document is itself that paste, except where the paste would make something else of it: a
// section end on the source's last paragraph (the paste drops it), or the empty place in front
// of a table that opens the source.
bool TWordDocument::PasteTakingOver(TWordDocument &source, int start, int end)
{
    Emitted();
    source.Emitted();
    if (IsShown() || source.IsShown() || FDoc->characterCount() != 1 || !FBookmarks.empty() || !FFields.empty()
        || !FSpareTables.empty() || FPendingFormat || FKept || !FFinalSection.isEmpty()
        || FDoc->firstBlock().blockFormat().hasProperty(WordProperty::SectionEnd))
        return false;
    source.Settle();
    const QTextDocument &from = *source.FDoc;
    const int last = from.characterCount() - 1;
    const QTextBlock first = from.firstBlock();
    if (last == 0 || std::min(start, end) > 0 || std::max(start, end) < last
        || from.lastBlock().blockFormat().hasProperty(WordProperty::SectionEnd)
        || from.defaultFont() != FDoc->defaultFont()
        || (first.length() == 1 && BlockEndChar(first) == QChar(TextChars::FrameStart)))
        return false;
    std::vector<TField> fields;
    for (const TMark &m : source.FFields) {
        const TRange r = m.Range();
        if (r.Start >= 0 && r.End <= last)
            fields.push_back({m.Name, r});
    }
    // the marks' cursors must not stay behind in the document taken over
    source.FBookmarks.clear();
    source.FFields.clear();
    ListFrames();
    FPendingPlaces.reset(); // the cursors stay with the old document
    FLastCell = {};
    FDoc.Swap(source.FDoc);
    // the tables keep the identities they were given there, so no new one here may repeat them
    FTableIdentities = source.FTableIdentities = std::max(FTableIdentities, source.FTableIdentities);
    ++FQtDocumentsReplaced; // the cursors made on either Qt document stay with it
    ++source.FQtDocumentsReplaced;
    FDoc->setModified(true);
    for (const TField &f : fields)
        FFields.push_back(MakeMark(f.Instruction, f.Result.Start, f.Result.End));
    TakeSetup(source.FKept, source.FFinalSection);
    return true;
}

// Where the pasted frames now stand; when the paste did not land character for character as
// copied, the frames are listed now rather than guessed.
void TWordDocument::NoteUnlistedFrames(int position, int behind, const TWordFragment &fragment)
{
    bool landed = behind - position == fragment.Length;
    for (const TRange &frame : fragment.Frames) {
        if (!landed)
            break;
        landed = FDoc->characterAt(position + frame.Start) == QChar(TextChars::FrameStart)
            && FDoc->characterAt(position + frame.End) == QChar(TextChars::FrameEnd);
        FUnlistedFrames.push_back({position + frame.Start, position + frame.End});
    }
    if (!landed)
        ListFrames();
}

// Inserts copied content at the cursor. When it holds the mark of its first paragraph, the
// paragraph it lands in ends with that mark, and so takes that paragraph's format and the mark's
// own character format (as in Word: a copy pasted behind a page break keeps its first
// paragraph's alignment, and one pasted into a new document its first paragraph's line height).
// The cursor ends at the content's start, or behind it when it holds no first paragraph mark.
void TWordDocument::InsertContent(QTextCursor &cursor, const QTextDocumentFragment &content,
                                  const TCopiedText *text, const std::optional<QTextBlockFormat> &firstParagraph,
                                  const QTextCharFormat &firstMark)
{
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const bool inParagraph = position > block.position();
    const QTextBlockFormat before = block.blockFormat();
    if (text)
        PasteText(cursor, *text);
    else
        cursor.insertFragment(content);
    if (!firstParagraph)
        return;
    {
        const TQuietEdit quiet(cursor, TQuietEdit::Moves);
        cursor.setPosition(position);
    }
    if (cursor.currentFrame() != FDoc->rootFrame())
        return;
    SetBlockFormatWhereChanged(cursor, *firstParagraph);
    SetBlockCharFormatWhereChanged(cursor, firstMark);
    // (the paste left the character in front of it as it was)
    if (before != *firstParagraph && inParagraph && FDoc->characterAt(position - 1) == QChar(TextChars::PageBreak)) {
        // the text before the break keeps its format where a reader ends the paragraph there
        QTextCursor pageBreak(FDoc.get());
        pageBreak.setPosition(position - 1);
        pageBreak.setPosition(position, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setProperty(WordProperty::BreakParagraph, QVariant::fromValue(QTextFormat(before)));
        pageBreak.mergeCharFormat(f);
    }
}

// A document without a page setup of its own takes the one that comes with pasted or appended
// content (a new document filled with a blank's content looks like the blank).
void TWordDocument::TakeSetup(const std::shared_ptr<const TKeptRtf> &kept, const QByteArray &finalSection)
{
    if (!FKept && kept)
        FKept = kept;
    if (FFinalSection.isEmpty() && !finalSection.isEmpty())
        FFinalSection = finalSection;
}

std::unique_ptr<TWordDocument> TWordDocument::Clone() const
{
    Settle();
    auto copy = std::make_unique<TWordDocument>();
    copy->FDoc.reset(FDoc->clone());
    copy->FDoc->setUndoRedoEnabled(false);
    copy->FCodePage = FCodePage;
    copy->FKept = FKept;
    copy->FFinalSection = FFinalSection;
    copy->CopyMarksFrom(*this, 0, false);
    return copy;
}

void TWordDocument::AppendDocument(const TWordDocument &other)
{
    Emitted();
    other.Emitted();
    ListFrames();
    const int end = Length() - 1;
    const int behind = InsertText(end, QString(QChar(0x0C)), InsertionFormatAt(end));
    ListFrames(); // the other document's tables go in outside the block the typing opened
    other.Settle();
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(behind);
    // the whole of the other document comes, each paragraph with its mark
    const QTextBlock first = other.FDoc->firstBlock();
    std::optional<QTextBlockFormat> firstParagraph;
    if (BlockEndChar(first) == QChar(TextChars::ParagraphEnd))
        firstParagraph = first.blockFormat();
    InsertContent(cursor, QTextDocumentFragment(other.FDoc.get()), nullptr, firstParagraph, first.charFormat());
    if (first.next().isValid())
        QTextCursor(FDoc->lastBlock()).setBlockFormat(other.FDoc->lastBlock().blockFormat());
    CopyMarksFrom(other, behind, true);
    TakeSetup(other.FKept, other.FFinalSection);
}
