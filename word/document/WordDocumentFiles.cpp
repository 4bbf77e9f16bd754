// Files and copies: RTF loading and saving, copying a range and pasting it, cloning a document
// and appending one to another.
#include "WordDocument.h"

#include "CodePage.h"
#include "DocumentContent.h"
#include "FileWrite.h"
#include "QuietEdit.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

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
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(FDoc->defaultFont());
    const TEmittedMarks marks = EmitContent(content, *doc);
    FBookmarks.clear();
    FFields.clear();
    FSpareTables.clear();
    FDoc = std::move(doc);
    for (const TEmittedBookmark &b : marks.Bookmarks)
        AddBookmark(b.Name, b.Start, b.End);
    for (const TEmittedField &f : marks.Fields)
        FFields.push_back(MakeMark(f.Instruction, f.Start, f.End));
    if (!content.CodePage.isEmpty())
        FCodePage = content.CodePage;
}

// Every result goes to a temporary file beside it and is renamed into place when complete, so
// the name shows the old document or the whole new one, never half of one. Only a document that
// replaces another is synced first (a good document is never lost to a system crash); a new one
// is not, which spares a run of one document per record a disk sync per document.
void TWordDocument::SaveFile(const QString &path) const
{
    const QByteArray rtf = ToRtf();
    try {
        WriteKeptFile(path, rtf, QFileInfo::exists(path) ? TFileSync::Synced : TFileSync::Unsynced);
    } catch (const EFileWriteError &e) {
        throw ERtfError(e.Message());
    }
}

QByteArray TWordDocument::ToRtf() const
{
    return TRtfWriter(*this).Write();
}

void TWordDocument::SetCodePage(const QString &name)
{
    FCodePage = TCodePage(name).Name();
}

// ---- copies

TWordFragment TWordDocument::Copy(int start, int end) const
{
    const TRange range = EditRange(start, end);
    start = range.Start;
    end = range.End;
    TWordFragment fragment;
    {
        const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
        QTextCursor cursor(FDoc.get());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        fragment.Content = cursor.selection();
    }
    fragment.Length = end - start;
    for (const TMark &m : FFields) {
        const TRange r = m.Range();
        if (r.Start >= start && r.End <= end)
            fragment.Fields.append({m.Name, {r.Start - start, r.End - start}});
    }
    return fragment;
}

int TWordDocument::Paste(int position, const TWordFragment &fragment)
{
    Expose(position);
    position = std::clamp(position, 0, FDoc->characterCount() - 1);
    if (fragment.IsEmpty())
        return position;
    const int before = FDoc->characterCount();
    QTextCursor cursor(FDoc.get());
    {
        const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
        cursor.setPosition(position);
    }
    cursor.insertFragment(fragment.Content);
    for (const TField &f : fragment.Fields)
        FFields.push_back(MakeMark(f.Instruction, position + f.Result.Start, position + f.Result.End));
    return position + FDoc->characterCount() - before;
}

std::unique_ptr<TWordDocument> TWordDocument::Clone() const
{
    Settle();
    auto copy = std::make_unique<TWordDocument>();
    copy->FDoc.reset(FDoc->clone());
    copy->FDoc->setUndoRedoEnabled(false);
    copy->FCodePage = FCodePage;
    copy->CopyMarksFrom(*this, 0, false);
    return copy;
}

void TWordDocument::AppendDocument(const TWordDocument &other)
{
    const int end = Length() - 1;
    const int behind = InsertText(end, QString(QChar(0x0C)), InsertionFormatAt(end));
    other.Settle();
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(behind);
    cursor.insertFragment(QTextDocumentFragment(other.FDoc.get()));
    CopyMarksFrom(other, behind, true);
}
