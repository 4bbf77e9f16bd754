// WordBasic's commands on bookmarks, fields and searches: EditBookmark, CmpBookmarks(),
// GetBookmark$(), EditGoTo, UpdateFields, EditFind, RepeatFind and EditFindFound().
#include "Finding.h"
#include "Marks.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "SelectionState.h"
#include "WordBasicObject.h"

void RegisterWordBasicMarkCommands()
{
    auto &t = TWordBasicObject::Commands();
    // .Add (also when nothing else is asked for) sets the bookmark on the selection, .Delete
    // removes it, .Goto selects it.
    t.Method("EditBookmark", {"Name", "Add", "Delete", "Goto"}, [](TWordBasicObject &self, const TCallArgs &args) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const QString name = RequiredText(args, "EditBookmark", "Name", 0);
        // The name is required even for a plain add. The flags are checked Delete first, then
        // Goto, so Delete wins when several are set.
        if (FlagArg(args, "Delete")) {
            DeleteBookmark(document, name);
        } else if (FlagArg(args, "Goto")) {
            // Goto also takes the predefined names BookmarkOrPredefinedRange knows. An invalid
            // range raises a document error and leaves the selection where it was.
            const TRange range = BookmarkOrPredefinedRange(document, name);
            if (!range.IsValid())
                throw EWordDocumentError(QString("The document has no bookmark \"%1\"").arg(name));
            SelectRange(document, range.Start, range.End);
        } else {
            AddBookmarkAtSelection(document, name);
        }
        return Variant();
    });
    t.Method("CmpBookmarks", {"Bookmark1", "Bookmark2"}, [](TWordBasicObject &self, const TCallArgs &args) {
        // Both names are required, at positions 0 and 1, and CompareBookmarks' answer is returned
        // as an integer.
        return Variant(qint64(CompareBookmarks(ActiveDocumentOf(self.App()),
                                               RequiredText(args, "CmpBookmarks", "Bookmark1", 0),
                                               RequiredText(args, "CmpBookmarks", "Bookmark2", 1))));
    });
    t.Method("GetBookmark$", {"Name"}, [](TWordBasicObject &self, const TCallArgs &args) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TRange range = BookmarkOrPredefinedRange(document, RequiredText(args, "GetBookmark$", "Name", 0));
        // An unknown name yields an empty string rather than an error, unlike EditBookmark .Goto.
        return Variant(range.IsValid() ? document.Model().Text(range.Start, range.End) : QString());
    });
    t.Method("EditGoTo", {"Destination"}, [](TWordBasicObject &self, const TCallArgs &args) {
        // The destination goes over as text, and GoToDestination interprets it.
        GoToDestination(ActiveDocumentOf(self.App()), RequiredText(args, "EditGoTo", "Destination", 0));
        return Variant();
    });
    t.Method("UpdateFields", {}, [](TWordBasicObject &self, const TCallArgs &) {
        // Only the fields in the active document's selection are updated.
        UpdateFieldsInSelection(ActiveDocumentOf(self.App()));
        return Variant();
    });
    // Forward only (.Direction=0), whole words not.
    t.Method("EditFind", {"Find", "Direction", "MatchCase", "WholeWord"}, [](TWordBasicObject &self, const TCallArgs &args) {
        // Direction defaults to 0, so leaving it out passes. Any other value, like WholeWord set,
        // is rejected before anything is searched.
        if (WholeArg(args, "Direction", 1, 0) != 0)
            throw EOleError("EditFind searches forward only (.Direction=0)", TOleErrorKind::BadArgument);
        if (FlagArg(args, "WholeWord", 3))
            throw EOleError("EditFind does not match whole words only (.WholeWord=1)", TOleErrorKind::BadArgument);
        // ProvideRepeatFindMacro runs on every EditFind, before the search. The request is the
        // Find text plus MatchCase from position 2.
        ProvideRepeatFindMacro(self.App());
        FindForward(ActiveDocumentOf(self.App()),
                    {RequiredArg(args, "EditFind", "Find", 0).ToString(), FlagArg(args, "MatchCase", 2)});
        return Variant();
    });
    t.Method("RepeatFind", {}, [](TWordBasicObject &self, const TCallArgs &) {
        RepeatLastFind(ActiveDocumentOf(self.App()));
        return Variant();
    });
    t.Method("EditFindFound", {}, [](TWordBasicObject &self, const TCallArgs &) {
        // Reports whether the last find in the active document succeeded, as a WordBasic boolean.
        return WordBasicBool(LastFindFound(ActiveDocumentOf(self.App())));
    });
}
