// A document open in the word processor: the document model, the name it is known by, the file
// it came from or was last saved to, and its selection.
//
// The selection is a Qt cursor on the document, so it follows every edit that the document
// model or the user makes; it is read and set in Word's positions (which are the model's).
// As in Word, its start never passes its end, an insertion point stands before the last
// paragraph mark at most, and one set at the empty place before a table that opens the
// document (or a cell) stands in the table's first cell. Other parts keep their own per-document state in Extensions().
//
// The model may read a file into itself, which replaces its Qt text: the selection then starts
// again at the document's start. A view shows the Qt text it was given, so views must be
// detached first (MainWindow.h).
//
// A closed document stays alive while automation objects refer to it, but answers no more:
// Model() then throws "The object has been deleted", as Word does.
#pragma once

#include "ExtensionSlots.h"
#include "WordDocument.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTextCursor;

// Where everything stood in a document at one moment: equal stamps mean that nothing in it
// moved in between (no edit of its text, no file read into it; character formats may have
// changed), so that answers about places worked out at the first still hold.
struct TDocumentStamp {
    quint64 Loads = 0;
    quint64 Changes = 0;
    bool operator==(const TDocumentStamp &other) const = default;
};

class THostDocument : public QObject {
    Q_OBJECT

public:
    // An untitled document named `name` ("Document1"), holding `model`.
    THostDocument(std::unique_ptr<TWordDocument> model, const QString &name);
    ~THostDocument() override;

    // Throw EOleError once the document is closed.
    TWordDocument &Model();
    const TWordDocument &Model() const;
    bool IsClosed() const { return FClosed; }
    // Throws EOleError once the document is closed (asked on every look at the document: the
    // common answer costs no call).
    void CheckOpen() const
    {
        if (FClosed)
            ThrowClosed();
    }

    // For the clipboard holding a range of the document that it has not copied yet: `watch` is
    // called once, before the model is next handed out for changing (Model()), to copy the
    // range while it is as it was; a new watch replaces the old one (an empty one ends it).
    // KeptModel hands the model out, closed or not, without calling the watch.
    void WatchForChange(std::function<void()> watch) { FWatch = std::move(watch); }
    TWordDocument &KeptModel()
    {
        Settle();
        return *FModel;
    }

    // "Document1" for an untitled document, else the file's name with its extension.
    QString Name() const;
    // The file's absolute path; the name for an untitled document.
    QString FullName() const;
    QString FileName() const { return FFileName; } // empty while untitled
    bool IsUntitled() const { return FFileName.isEmpty(); }

    bool IsModified() const;
    void SetModified(bool modified);

    // Saves the model to `path` (RTF) and makes it the document's file; throws on failure,
    // leaving name and file as they were.
    void SaveAs(const QString &path);

    // The selection, Start <= End. Worked out once for each state of the document.
    TRange Selection() const;
    void SetSelection(int start, int end) { PlaceSelection(start, end, std::nullopt); }
    void SetSelection(const TRange &range) { SetSelection(range.Start, range.End); }
    // The same, for a caller that has just asked the model whether `end` is a table's empty start
    // place (TWordDocument::IsTableStart): it is not asked again.
    void SetSelection(int start, int end, bool tableStartAtEnd) { PlaceSelection(start, end, tableStartAtEnd); }

    TExtensionSlots &Extensions() { return FExtensions; }

    // Edits a command keeps to itself for a while (the rows a table fill appends and types
    // into): `make` makes them before anything else looks at the document or its selection
    // (every member here but the ones below), once; a new one replaces the old. The keeper
    // reads the model through UnsettledModel, which makes nothing. Edits are kept only after
    // Model() was asked for, so no watch (WatchForChange) waits then to copy the document as it
    // was; a copy that sets one reads the selection first, which makes them.
    void KeepEdits(std::function<void()> make) { FKeptEdits = std::move(make); }
    bool KeepsEdits() const { return bool(FKeptEdits); }
    TWordDocument &UnsettledModel() { return *FModel; }
    // Makes the kept edits now.
    void Settle() const
    {
        if (FKeptEdits)
            std::exchange(FKeptEdits, {})();
    }

    // The document's state now (see TDocumentStamp); throws EOleError once it is closed.
    TDocumentStamp Stamp() const;

    // For TWordApp.
    void SetFileName(const QString &path);
    void MarkClosed();

signals:
    // The selection was set through SetSelection (not moved by an edit).
    void SelectionSet();
    void NameChanged();

private:
    std::unique_ptr<TWordDocument> FModel;
    // Two cursors without selections, so that Qt never widens a selection to whole table
    // cells; an end at the very end of the document (behind the last mark, where no Qt cursor
    // can stand) is a flag.
    mutable std::unique_ptr<QTextCursor> FStart, FEnd;
    mutable bool FEndAtDocumentEnd = false;
    // New cursors were made (the model's Qt text was replaced) this many times.
    mutable quint64 FLoads = 0;
    // The model's count of replaced Qt documents when the cursors were made.
    mutable quint32 FCursorsMadeAt = 0;
    // The selection as worked out last, for the state it was worked out in.
    mutable std::optional<TDocumentStamp> FSelectionStamp;
    mutable TRange FKnownSelection;
    QString FUntitledName;
    QString FFileName;
    bool FClosed = false;
    TExtensionSlots FExtensions;
    std::function<void()> FWatch;
    mutable std::function<void()> FKeptEdits;

    [[noreturn]] void ThrowClosed() const;
    void PlaceSelection(int start, int end, std::optional<bool> tableStartAtEnd);
    // New cursors at the start when the model's Qt text was replaced (a file read into it).
    void EnsureCursors() const
    {
        if (!FStart || FCursorsMadeAt != FModel->QtDocumentsReplaced())
            MakeCursors();
    }
    void MakeCursors() const;
};
