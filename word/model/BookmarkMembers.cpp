// The members of a document's Bookmarks (Add, Item, Count, Exists) and of a Bookmark (Name,
// Range, Start, End, Select, Delete).
#include "BookmarkObjects.h"
#include "Marks.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "RangeObject.h"
#include "SelectionState.h"

TRange TBookmarkObject::Range() const
{
    // The bookmark is looked up by name on every call, so an object whose bookmark has gone keeps
    // its Name while Range, Start, End and Select throw a Failed EOleError.
    const TRange range = BookmarkOrPredefinedRange(Document(), FName);
    if (!range.IsValid())
        throw EOleError(QString("The bookmark \"%1\" does not exist").arg(FName), TOleErrorKind::Failed);
    return range;
}

namespace {

QString BookmarkName(THostDocument &document, const Variant &index)
{
    // A string index must resolve through BookmarkOrPredefinedRange; any other index is read as a
    // whole number.
    if (index.IsString()) {
        const QString name = index.ToString();
        if (!BookmarkOrPredefinedRange(document, name).IsValid())
            throw EOleError(QString("The requested member of the collection does not exist: no bookmark \"%1\"").arg(name),
                            TOleErrorKind::Failed);
        return name;
    }
    const QList<TBookmark> bookmarks = document.Model().Bookmarks();
    const qint64 i = index.ToInteger();
    if (i < 1 || i > bookmarks.size())
        throw EOleError(QString("The requested member of the collection does not exist: no bookmark %1").arg(i),
                        TOleErrorKind::Failed);
    // Indexes count from 1 in the model's bookmark order, so Item(1) is the first bookmark.
    return bookmarks[qsizetype(i - 1)].Name;
}

void RegisterBookmarksMembers()
{
    auto &t = TBookmarksObject::Commands();
    t.Property("Count", [](TBookmarksObject &self) { return Variant(qint64(self.Document().Model().Bookmarks().size())); });
    t.Method("Item", {"Index"}, [](TBookmarksObject &self, const TCallArgs &args) {
        const QString name = BookmarkName(self.Document(), RequiredArg(args, "Bookmarks.Item", "Index", 0));
        return self.Make<TBookmarkObject>(self.DocumentPtr(), name);
    });
    t.Method("Exists", {"Name"}, [](TBookmarksObject &self, const TCallArgs &args) {
        // Exists asks the model's HasBookmark, while Item resolves names through
        // BookmarkOrPredefinedRange.
        return Variant(self.Document().Model().HasBookmark(RequiredText(args, "Bookmarks.Exists", "Name", 0)));
    });
    // On the selection, or on the given Range.
    t.Method("Add", {"Name", "Range"}, [](TBookmarksObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        const QString name = RequiredText(args, "Bookmarks.Add", "Name", 0);
        // A Range argument that is missing or Empty falls back to the selection; any other value
        // must be a Range object, or ObjectArg fails.
        if (const Variant *range = args.Find("Range", 1); range && !range->IsEmpty()) {
            const auto r = ObjectArg<TRangeObject>(*range, "Bookmarks.Add", "a Range");
            AddBookmarkAt(document, name, r->Start(), r->End());
        } else {
            AddBookmarkAtSelection(document, name);
        }
        // The returned object holds only the document and the name; its range is looked up again
        // on each use.
        return self.Make<TBookmarkObject>(self.DocumentPtr(), name);
    });
}

} // namespace

void RegisterBookmarkMembers()
{
    // The collection's members are registered together with those of a single bookmark.
    RegisterBookmarksMembers();

    auto &t = TBookmarkObject::Commands();
    t.Property("Name", [](TBookmarkObject &self) { return Variant(self.Name()); });
    t.Property("Range", [](TBookmarkObject &self) {
        const TRange r = self.Range();
        return self.Make<TRangeObject>(self.DocumentPtr(), r.Start, r.End);
    });
    t.Property("Start", [](TBookmarkObject &self) { return Variant(qint64(self.Range().Start)); });
    t.Property("End", [](TBookmarkObject &self) { return Variant(qint64(self.Range().End)); });
    t.Method("Select", {}, [](TBookmarkObject &self, const TCallArgs &) {
        const TRange r = self.Range();
        SelectRange(self.Document(), r.Start, r.End);
        return Variant();
    });
    t.Method("Delete", {}, [](TBookmarkObject &self, const TCallArgs &) {
        // Predefined bookmarks throw here before DeleteBookmark is reached.
        if (IsPredefinedBookmark(self.Name()))
            throw EOleError(QString("The predefined bookmark \"%1\" cannot be deleted").arg(self.Name()), TOleErrorKind::Failed);
        DeleteBookmark(self.Document(), self.Name());
        return Variant();
    });
}
