// Bookmarks and REF fields: named ranges kept as two cursors each, so they follow edits.
#include "WordDocument.h"

#include "QuietEdit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>

namespace {

// Text that UpdateFields puts into a REF field whose bookmark cannot be found.
const char *const MissingBookmarkText = "Error! Reference source not found.";

// Gives the second word when the first word is REF in any case, otherwise an empty string, which
// UpdateFields skips; for example, "  ref   Total  x" simplifies to "ref Total x" and gives
// "Total".
QString RefName(const QString &instruction)
{
    const QStringList words = instruction.simplified().split(' ');
    if (words.size() < 2 || words[0].compare("REF", Qt::CaseInsensitive) != 0)
        return QString();
    return words[1];
}

// Equal ranges overlap, even empty ones, but ranges that only touch do not: {2,5} and {5,8} do not
// overlap. An empty range {3,3} overlaps {2,5}, while {2,2} does not.
bool Overlaps(const TRange &a, const TRange &b)
{
    if (a == b)
        return true;
    if (a.Start < b.End && b.Start < a.End)
        return true;
    // an empty range strictly inside the other
    return (a.Start == a.End && b.Start < a.Start && a.Start < b.End)
        || (b.Start == b.End && a.Start < b.Start && b.Start < a.End);
}

} // namespace

TRange TWordDocument::TMark::Range() const
{
    return {Start->position(), End->position()};
}

TWordDocument::TMark TWordDocument::MakeMark(const QString &name, int start, int end) const
{
    TMark m;
    m.Name = name;
    m.Start = std::make_unique<QTextCursor>(FDoc.get());
    m.End = std::make_unique<QTextCursor>(FDoc.get());
    const TQuietEdit quiet(FDoc.get(), TQuietEdit::Moves);
    // Start and end are ordered here, so a call with (9,4) marks 4 to 9.
    m.Start->setPosition(std::min(start, end));
    m.End->setPosition(std::max(start, end));
    // Both stay where they are when text is typed at them: typed at the start, the text is
    // inside; typed at the end, outside.
    m.Start->setKeepPositionOnInsert(true);
    m.End->setKeepPositionOnInsert(true);
    return m;
}

// ---- bookmarks

void TWordDocument::AddBookmark(const QString &name, int start, int end)
{
    Expose(start, end);
    // Positions are clamped to the last position, so with characterCount 10 an end of 50 becomes
    // 9.
    const int last = FDoc->characterCount() - 1;
    // Deleting first keeps each name, compared case-insensitively, in the list only once, so
    // adding a name again replaces it.
    DeleteBookmark(name);
    FBookmarks.push_back(MakeMark(name, std::clamp(start, 0, last), std::clamp(end, 0, last)));
}

bool TWordDocument::DeleteBookmark(const QString &name)
{
    const auto it = std::find_if(FBookmarks.begin(), FBookmarks.end(), [&](const TMark &m) {
        return m.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == FBookmarks.end())
        return false;
    // Only the first match is erased; AddBookmark keeps names unique.
    FBookmarks.erase(it);
    return true;
}

bool TWordDocument::HasBookmark(const QString &name) const
{
    return BookmarkRange(name).IsValid();
}

TRange TWordDocument::BookmarkRange(const QString &name) const
{
    for (const TMark &m : FBookmarks) {
        if (m.Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        Expose(m.End->position());
        return m.Range();
    }
    // A default range, which HasBookmark reads as not valid.
    return {};
}

QList<TBookmark> TWordDocument::Bookmarks() const
{
    // positions only: the frames pasted in the open block need not be listed
    DropSpareRows(INT_MAX);
    QList<TBookmark> list;
    for (const TMark &m : FBookmarks)
        list.append({m.Name, m.Range()});
    // A stable sort, so marks with the same start keep the order they were added in.
    std::stable_sort(list.begin(), list.end(), [](const TBookmark &a, const TBookmark &b) {
        return a.Range.Start < b.Range.Start;
    });
    return list;
}

// ---- fields

QList<TField> TWordDocument::Fields() const
{
    // positions only: the frames pasted in the open block need not be listed
    DropSpareRows(INT_MAX);
    QList<TField> list;
    for (const TMark &m : FFields)
        list.append({m.Name, m.Range()});
    std::stable_sort(list.begin(), list.end(), [](const TField &a, const TField &b) {
        return a.Result.Start < b.Result.Start;
    });
    return list;
}

void TWordDocument::AddField(int start, int end, const QString &instruction)
{
    Emitted();
    const TRange range = EditRange(start, end);
    start = range.Start;
    end = range.End;
    // Any overlap throws before anything is added, and the instruction is kept simplified as the
    // mark's name.
    for (const TMark &m : FFields)
        if (Overlaps(m.Range(), {start, end}))
            throw EWordDocumentError(
                QString("A field cannot be placed over another field (%1 to %2)").arg(start).arg(end));
    FFields.push_back(MakeMark(instruction.simplified(), start, end));
}

void TWordDocument::RemoveFieldsWithin(int start, int end)
{
    FFields.erase(std::remove_if(FFields.begin(), FFields.end(),
                                 [&](const TMark &m) {
                                     const TRange r = m.Range();
                                     // Only fields wholly inside start..end go; a field that
                                     // crosses either edge stays.
                                     return r.Start >= start && r.End <= end;
                                 }),
                  FFields.end());
}

int TWordDocument::UpdateFields(int start, int end)
{
    Settle();
    if (start > end)
        std::swap(start, end);
    // Each REF field touching the window, taken in document order, gets its bookmark's text with
    // U+0007 characters removed. The new text is put in front of the old result, and then the old
    // result is removed.
    int updated = 0;
    // Updating one field can move the others, but never reorders them.
    std::vector<TMark *> order;
    for (TMark &m : FFields)
        order.push_back(&m);
    std::sort(order.begin(), order.end(), [](const TMark *a, const TMark *b) {
        return a->Start->position() < b->Start->position();
    });
    for (TMark *m : order) {
        const TRange r = m->Range();
        const QString name = RefName(m->Name);
        // A field that only touches the window at either end is still updated.
        if (name.isEmpty() || r.Start > end || r.End < start)
            continue;
        const TRange source = BookmarkRange(name);
        QString text = source.IsValid() ? Text(source.Start, source.End) : MissingBookmarkText;
        text.remove(QChar(0x07));
        // A non-empty result keeps the format of its first character; an empty one takes the
        // format for typing at its place.
        const TCharFormat format = r.Start < r.End ? CharFormatAt(r.Start) : InsertionFormatAt(r.Start);
        const TQuietEdit quiet(FDoc.get());
        QTextCursor cursor(FDoc.get());
        cursor.setPosition(r.Start);
        const int inserted = InsertAt(cursor, text, format) - r.Start;
        // The old result now sits behind the new text, moved along by inserted.
        if (r.Start < r.End)
            RemoveRange(r.Start + inserted, r.End + inserted);
        // Both marks are set again to span exactly the new text.
        m->Start->setPosition(r.Start);
        m->End->setPosition(r.Start + inserted);
        // The window follows the change in length: with end 20, a field at 5..8 that gets 10
        // characters gives an end of 20 + 10 - 3 = 27.
        end += inserted - (r.End - r.Start);
        ++updated;
    }
    return updated;
}

void TWordDocument::CopyMarksFrom(const TWordDocument &other, int offset, bool onlyNewBookmarks)
{
    for (const TMark &m : other.FBookmarks) {
        // With onlyNewBookmarks, a bookmark already here is kept; otherwise AddBookmark replaces
        // it with the copied one.
        if (onlyNewBookmarks && HasBookmark(m.Name))
            continue;
        const TRange r = m.Range();
        AddBookmark(m.Name, r.Start + offset, r.End + offset);
    }
    for (const TMark &m : other.FFields) {
        const TRange r = m.Range();
        // Copied fields are shifted by offset but not checked for overlap or clamped.
        FFields.push_back(MakeMark(m.Name, r.Start + offset, r.End + offset));
    }
}
