#include "Clipboard.h"

#include "SelectionState.h"
#include "WordApp.h"

namespace {

struct TClipboard {
    bool Filled = false;
    TWordFragment Fragment;
    QList<TBookmark> Bookmarks; // ranges from the fragment's start
};

} // namespace

void CopyToClipboard(TWordApp &app, THostDocument &document, int start, int end)
{
    const TWordDocument &model = document.Model();
    TClipboard &clipboard = app.Extensions().Get<TClipboard>();
    clipboard.Fragment = model.Copy(start, end);
    // The copy stops before the last paragraph mark, as the document's editing does.
    const int copiedEnd = start + clipboard.Fragment.Length;
    clipboard.Bookmarks.clear();
    for (const TBookmark &b : model.Bookmarks())
        if (b.Range.Start >= start && b.Range.End <= copiedEnd)
            clipboard.Bookmarks.append({b.Name, {b.Range.Start - start, b.Range.End - start}});
    clipboard.Filled = true;
}

int PasteFromClipboard(TWordApp &app, THostDocument &document, int start, int end)
{
    const TClipboard &clipboard = app.Extensions().Get<TClipboard>();
    if (!clipboard.Filled)
        throw EWordDocumentError("There is nothing on the clipboard to paste");
    TWordDocument &model = document.Model();
    if (start < end)
        model.DeleteText(start, end);
    const int behind = model.Paste(start, clipboard.Fragment);
    for (const TBookmark &b : clipboard.Bookmarks)
        if (!model.HasBookmark(b.Name))
            model.AddBookmark(b.Name, start + b.Range.Start, start + b.Range.End);
    NoteTyped(document, start, behind);
    return behind;
}
