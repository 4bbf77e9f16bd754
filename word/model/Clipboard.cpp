#include "Clipboard.h"

#include "SelectionState.h"
#include "WordApp.h"

#include <utility>

namespace {

// A copy of a document that no window shows is made only when it is needed: when the document
// is about to change (its watch, see THostDocument::WatchForChange) or the copy is pasted. A
// document closed meanwhile keeps its model for the clipboard; a report's filled copy, closed
// unsaved at once, is then never copied, and when all of it is pasted into an empty document it
// becomes that document (TWordDocument::PasteTakingOver), whose text then stands for the copy.
struct TClipboard {
    bool Filled = false;
    TWordFragment Fragment;
    QList<TBookmark> Bookmarks; // ranges from the fragment's start
    // The document whose range start..end is on the clipboard without having been copied.
    THostDocumentPtr Source;
    int Start = 0, End = 0;

    ~TClipboard() { TakeSource(); }
    // Lets go of the waiting document (its watch ends), handing it back.
    THostDocumentPtr TakeSource()
    {
        if (Source)
            Source->WatchForChange({});
        return std::exchange(Source, nullptr);
    }
};

void Fill(TClipboard &clipboard, const TWordDocument &model, int start, int end)
{
    clipboard.Fragment = model.Copy(start, end);
    // The copy stops before the last paragraph mark, as the document's editing does.
    const int copiedEnd = start + clipboard.Fragment.Length;
    clipboard.Bookmarks.clear();
    for (const TBookmark &b : model.Bookmarks())
        if (b.Range.Start >= start && b.Range.End <= copiedEnd)
            clipboard.Bookmarks.append({b.Name, {b.Range.Start - start, b.Range.End - start}});
}

// The copy made now of the range waiting on the clipboard.
void MakeCopy(TClipboard &clipboard)
{
    if (const THostDocumentPtr source = clipboard.TakeSource())
        Fill(clipboard, source->KeptModel(), clipboard.Start, clipboard.End);
}

// Puts start..end of the document on the clipboard without copying it, when no window shows it.
bool Defer(TClipboard &clipboard, TWordApp &app, THostDocument &document, int start, int end)
{
    if (std::as_const(document).Model().IsShown())
        return false;
    for (const THostDocumentPtr &open : app.Documents()) {
        if (open.get() != &document)
            continue;
        clipboard.Source = open;
        clipboard.Start = start;
        clipboard.End = end;
        open->WatchForChange([&clipboard] { MakeCopy(clipboard); });
        return true;
    }
    return false;
}

} // namespace

void CopyToClipboard(TWordApp &app, THostDocument &document, int start, int end)
{
    TClipboard &clipboard = app.Extensions().Get<TClipboard>();
    clipboard.TakeSource();
    clipboard.Fragment = TWordFragment();
    clipboard.Bookmarks.clear();
    clipboard.Filled = true;
    if (!Defer(clipboard, app, document, start, end))
        Fill(clipboard, std::as_const(document).Model(), start, end);
}

int PasteFromClipboard(TWordApp &app, THostDocument &document, int start, int end)
{
    TClipboard &clipboard = app.Extensions().Get<TClipboard>();
    if (!clipboard.Filled)
        throw EWordDocumentError("There is nothing on the clipboard to paste");
    // a paste into the document the copy waits in makes it here (the document's watch)
    TWordDocument &model = document.Model();
    if (clipboard.Source && clipboard.Source->IsClosed() && std::min(start, end) == 0) {
        TWordDocument &source = clipboard.Source->KeptModel();
        const int copiedEnd = source.Length() - 1;
        QList<TBookmark> bookmarks;
        for (const TBookmark &b : source.Bookmarks())
            if (b.Range.Start >= 0 && b.Range.End <= copiedEnd)
                bookmarks.append(b);
        const TRange selection = document.Selection();
        if (model.PasteTakingOver(source, clipboard.Start, clipboard.End)) {
            for (const TBookmark &b : bookmarks)
                model.AddBookmark(b.Name, b.Range.Start, b.Range.End);
            // the selection's ends follow the pasted text, as they would in a paste
            document.SetSelection(selection.Start + copiedEnd, selection.End + copiedEnd);
            NoteTyped(document, 0, copiedEnd);
            clipboard.TakeSource();
            if (!Defer(clipboard, app, document, 0, copiedEnd))
                Fill(clipboard, model, 0, copiedEnd);
            return copiedEnd;
        }
    }
    MakeCopy(clipboard);
    if (start < end)
        model.DeleteText(start, end);
    const int behind = model.Paste(start, clipboard.Fragment);
    for (const TBookmark &b : clipboard.Bookmarks)
        if (!model.HasBookmark(b.Name))
            model.AddBookmark(b.Name, start + b.Range.Start, start + b.Range.End);
    NoteTyped(document, start, behind);
    return behind;
}
