// The selection as the object model keeps it on top of the document's Start..End (which
// THostDocument holds): which end moves when the selection is extended, the character format
// waiting at an insertion point for what is typed next, the insertion point that stands for the
// end-of-row marks of a table's first row, and the table row that a step out of a table's last
// cell appended and nothing has been typed into yet.
//
// The state lives in the document's extension slots and belongs to the selection it was made
// for: when something else has set the selection since (a window, the user), the moving end,
// the waiting format and the end-of-row place no longer apply. An appended row does not depend
// on the selection: it goes again, when still empty, as soon as a selection made here leaves it,
// or when the outermost macro run ends.
//
// Every command of the object model that moves the selection does it through SelectRange, so
// that leaving an appended row is noticed in one place.
#pragma once

#include "HostDocument.h"

#include <QPointer>
#include <optional>

class QTextTable;
class TWordApp;

struct TSelectionState {
    TRange Range;                       // the selection the state below was made for
    bool StartActive = false;           // extending moves the start
    std::optional<TCharFormat> Pending; // the format of what is typed next at the insertion point
    QPointer<QTextTable> RowEndTable;   // the insertion point stands for the first row's end mark
    QPointer<QTextTable> AppendedTable; // a row appended by stepping on from the last cell ...
    int AppendedRow = -1;               // ... that nothing was typed into yet
    // The selection's start, found no table's empty start place in the document's state then.
    std::optional<TDocumentStamp> StartCheckedIn;
    int StartChecked = -1;
};

// The document's selection as the object model sees it: a selection that starts on the empty
// place in front of a table that opens the document (or a cell), which stands for nothing, is
// moved into the table's first cell first.
TRange CurrentSelection(THostDocument &document);

// The state, started afresh when the document's selection is no longer the one it was made for.
TSelectionState &SelectionState(THostDocument &document);

// Selects start..end (in either order) and starts a new state for it. `startActive`: an extend
// that follows moves the start (of an ordered start..end). A selection that leaves an appended row removes the row first,
// when it is still empty; positions behind the row are taken as they were before.
void SelectRange(THostDocument &document, int start, int end, bool startActive = false);
void SelectInsertionPoint(THostDocument &document, int position);
// SelectRange over a table cell's contents (TWordDocument::CellRange), as it stands after any
// appended row was left: its end closes the cell, so no table's empty start place is looked for.
void SelectCellRange(THostDocument &document, TRange cell);
// SelectInsertionPoint behind text just typed into a paragraph (TWordDocument::InsertsIntoParagraph):
// the paragraph holds text, so no table's empty start place is looked for.
void SelectBehindTypedText(THostDocument &document, int position);

// The selected text; at an insertion point the character after it (an end-of-cell mark reads
// Chr(13) + Chr(7)).
QString SelectionText(THostDocument &document);

// The end that moves when the selection is extended, and the other one.
int ActiveEnd(THostDocument &document);
int AnchorEnd(THostDocument &document);
// Moves the active end to `position`; the anchor stays.
void ExtendTo(THostDocument &document, int position);

// The format that typing at the insertion point gets; nullopt when nothing waits there.
std::optional<TCharFormat> PendingFormat(THostDocument &document);
void SetPendingFormat(THostDocument &document, const TCharFormat &format);

// The insertion point at `position` stands for the end-of-row marks of the table's first row
// (where a whole-table selection's column moves to).
void MarkRowEndColumn(THostDocument &document, QTextTable *table);
QTextTable *RowEndColumnTable(THostDocument &document);

// A row appended by stepping on from the last cell; `app` removes it when the macro ends.
void NoteAppendedRow(TWordApp &app, THostDocument &document, QTextTable *table, int row);
// From now on every document's untouched appended row goes when the outermost macro run ends.
void DropUntouchedRowsWhenMacrosEnd(TWordApp &app);
// Text was typed (or pasted) at start..end: an appended row there stays.
void NoteTyped(THostDocument &document, int start, int end);
// Removes the appended row when it is still empty; the selection, when it was inside, goes to
// the end of the cell above.
void DropUntouchedRow(THostDocument &document);
