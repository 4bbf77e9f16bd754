/*
 * Implements the open document. Every look at the model first checks that the document is open and
 * makes any kept edits, then hands the model out. The selection is kept in two Qt cursors plus a
 * flag for an end behind the last mark. The cursors are remade whenever the model reports a
 * replaced Qt document, which raises FLoads and so changes every later stamp. Selection() caches
 * its answer against Stamp(), and PlaceSelection clamps, orders and adjusts the positions before
 * placing the cursors and caching what it placed.
 */
#include "HostDocument.h"

#include "AutoObject.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

THostDocument::THostDocument(std::unique_ptr<TWordDocument> model, const QString &name)
    : FModel(std::move(model)), FUntitledName(name)
{
    // The first cursors are made here, so FStart is never null afterwards and FLoads is already 1.
    EnsureCursors();
}

void THostDocument::MakeCursors() const
{
    FStart = FModel->NewCursor();
    FEnd = FModel->NewCursor();
    // Recording the model's replacement count lets EnsureCursors tell when these cursors point
    // into a Qt document the model has dropped.
    FCursorsMadeAt = FModel->QtDocumentsReplaced();
    FEndAtDocumentEnd = false;
    // Counting the load changes every later stamp, and clearing the cached stamp keeps Selection()
    // from answering with a place in the old text.
    ++FLoads;
    FSelectionStamp.reset();
}

TDocumentStamp THostDocument::Stamp() const
{
    // Kept edits are made before the stamp is built, so they count in it. A file read into the
    // model is counted in Loads by EnsureCursors before the stamp is taken.
    CheckOpen();
    Settle();
    EnsureCursors();
    return {FLoads, FModel->PlacesStamp()};
}

THostDocument::~THostDocument()
{
    // The cursors must go before the document they point into.
    FStart.reset();
    FEnd.reset();
}

void THostDocument::ThrowClosed() const
{
    throw EOleError(QString("The object has been deleted (the document \"%1\" was closed)").arg(Name()),
                    TOleErrorKind::Failed);
}

TWordDocument &THostDocument::Model()
{
    CheckOpen();
    Settle();
    // The watch is taken out before it is called, so it runs only once even if it asks for Model()
    // itself, and it runs before the caller changes anything.
    if (FWatch)
        std::exchange(FWatch, {})();
    return *FModel;
}

const TWordDocument &THostDocument::Model() const
{
    // Unlike the overload above, handing the model out for reading never calls the watch.
    CheckOpen();
    Settle();
    return *FModel;
}

QString THostDocument::Name() const
{
    return FFileName.isEmpty() ? FUntitledName : QFileInfo(FFileName).fileName();
}

QString THostDocument::FullName() const
{
    return FFileName.isEmpty() ? FUntitledName : FFileName;
}

bool THostDocument::IsModified() const
{
    Settle();
    // A closed document reports itself unmodified whatever its text holds.
    return !FClosed && std::as_const(*FModel).TextDocument().isModified();
}

void THostDocument::SetModified(bool modified)
{
    Settle();
    FModel->SetModified(modified);
}

void THostDocument::SaveAs(const QString &path)
{
    // Model() throws first for a closed document. A failing save throws before SetFileName, so the
    // name and the modified flag stay as they were.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Model().SaveFile(absolute);
    SetFileName(absolute);
    SetModified(false);
}

void THostDocument::SetFileName(const QString &path)
{
    // NameChanged is emitted only for a real change.
    if (FFileName == path)
        return;
    FFileName = path;
    emit NameChanged();
}

void THostDocument::MarkClosed()
{
    // what a closed document kept to itself goes with it
    FKeptEdits = {};
    FClosed = true;
}

TRange THostDocument::Selection() const
{
    // Stamp() also makes kept edits and remakes stale cursors, so the cursors read below belong to
    // the current Qt document.
    const TDocumentStamp stamp = Stamp();
    if (FSelectionStamp == stamp)
        return FKnownSelection;
    TRange selection;
    if (FEndAtDocumentEnd) {
        // No cursor can stand at an end behind the last mark, so the document's length stands for
        // it. Example: length 10 with the start cursor at 4 gives (4, 10).
        const int start = FModel->CursorPosition(*FStart);
        const int end = FModel->Length();
        selection = {std::min(start, end), std::max(start, end)};
    } else {
        const auto [start, end] = FModel->CursorPositions(*FStart, *FEnd);
        // min and max keep Start <= End whatever order the two cursors ended up in.
        selection = {std::min(start, end), std::max(start, end)};
    }
    FSelectionStamp = stamp;
    FKnownSelection = selection;
    return selection;
}

void THostDocument::PlaceSelection(int start, int end, std::optional<bool> tableStartAtEnd)
{
    CheckOpen();
    Settle();
    EnsureCursors();
    // The caller's answer about a table start holds only for the end it asked about. Any other
    // position, such as one the loop below moves to, is asked of the model.
    const int asked = end;
    const auto isTableStart = [&](int position) {
        return position == asked && tableStartAtEnd ? *tableStartAtEnd : FModel->IsTableStart(position);
    };
    const int length = FModel->Length();
    // Example: with length 10, start 12 and end 3 become start 3 and end 10 after clamping and
    // swapping.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end)
        std::swap(start, end);
    // An insertion point stands before the last paragraph mark at most.
    if (start == end) {
        // Example: with length 10, an insertion point at 10 moves to 9. One at 0 before a table
        // moves to 1, and it keeps moving while that place is also a table start, stopping at
        // length - 1 at most.
        start = end = std::min(end, length - 1);
        // The place before a table that opens the document (or a cell) stands for nothing:
        // an insertion point there is one in the table's first cell, as in Word.
        while (end < length - 1 && isTableStart(end))
            start = ++end;
    }
    // A range's start also stays before the last mark. Its end may reach the length, which only
    // the flag records. Example: with length 10, the range (2, 10) sets the flag, puts the end
    // cursor at 9 and caches (2, 10).
    start = std::min(start, length - 1);
    FEndAtDocumentEnd = end == length;
    FModel->PlaceCursors(*FStart, start, *FEnd, std::min(end, length - 1));
    // what reading the cursors just placed gives
    FKnownSelection = {start, end};
    // The stamp is taken after the cursors are placed, so Selection() answers from this cache
    // until the next edit or load.
    FSelectionStamp = Stamp();
    emit SelectionSet();
}
