#include "SelectionState.h"

#include "WordApp.h"

#include <QTextTable>
#include <algorithm>
#include <utility>

namespace {

// Removing appended rows when the outermost macro run ends: one connection per program state.
struct TAppendedRowCleanup {
    bool Connected = false;
};

bool RowIsEmpty(const TWordDocument &model, QTextTable *table, int row)
{
    for (int c = 0; c < model.ColumnCount(table); ++c) {
        const TRange cell = model.CellRange(table, row, c);
        if (cell.Start != cell.End)
            return false;
    }
    return true;
}

void ForgetAppendedRow(TSelectionState &state)
{
    state.AppendedTable = nullptr;
    state.AppendedRow = -1;
}

// The appended row's range, or an invalid range when the row is gone.
TRange AppendedRowRange(const TWordDocument &model, TSelectionState &state)
{
    QTextTable *table = state.AppendedTable;
    if (!table || state.AppendedRow < 0 || state.AppendedRow >= model.RowCount(table)) {
        ForgetAppendedRow(state);
        return {};
    }
    return model.RowRange(table, state.AppendedRow);
}

// Removes the appended row when start..end lies outside it and nothing was typed into it.
void LeaveAppendedRow(TWordDocument &model, TSelectionState &state, int &start, int &end)
{
    const TRange row = AppendedRowRange(model, state);
    if (!row.IsValid())
        return;
    if (start >= row.Start && end <= row.End && start < row.End)
        return;
    QTextTable *table = state.AppendedTable;
    const int index = state.AppendedRow;
    ForgetAppendedRow(state);
    if (!RowIsEmpty(model, table, index))
        return;
    const int length = row.End - row.Start;
    model.DeleteRows(table, index, 1);
    for (int *p : {&start, &end}) {
        if (*p >= row.End)
            *p -= length;
        else if (*p > row.Start)
            *p = row.Start;
    }
}

} // namespace

TRange CurrentSelection(THostDocument &document)
{
    TRange s = document.Selection();
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    if (state.StartChecked == s.Start && state.StartCheckedIn == document.Stamp())
        return s;
    if (std::as_const(document).Model().IsTableStart(s.Start)) {
        ++s.Start;
        s.End = std::max(s.End, s.Start);
        document.SetSelection(s.Start, s.End);
        return s;
    }
    // Looking may have dropped spare rows: the state after it is the one the answer holds for.
    state.StartChecked = s.Start;
    state.StartCheckedIn = document.Stamp();
    return s;
}

TSelectionState &SelectionState(THostDocument &document)
{
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    const TRange current = CurrentSelection(document);
    if (state.Range != current) {
        state.Range = current;
        state.StartActive = false;
        state.Pending.reset();
        state.RowEndTable = nullptr;
    }
    return state;
}

namespace {

// `endKnown`: the end is known to be no table's empty start place (it closes a table cell's
// contents, or stands behind text typed into a paragraph).
void Select(THostDocument &document, int start, int end, bool startActive, bool endKnown)
{
    // Rows kept out of the document go in first: an untouched one among them goes when the
    // selection leaves it, and positions behind it move then.
    document.Settle();
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    if (start > end)
        std::swap(start, end);
    if (state.AppendedTable) // only then may the document change here
        LeaveAppendedRow(document.Model(), state, start, end);
    // A place behind a table drops the table's unseen spare rows first, so that the selection
    // is set where the document shows it.
    const bool tableStart = !endKnown && std::as_const(document).Model().IsTableStart(end);
    document.SetSelection(start, end, tableStart);
    state.Range = document.Selection();
    // An insertion point where the model was just asked is known not to stand before a table
    // (CurrentSelection would ask the same again).
    if (state.Range.Start == end && state.Range.End == end && !tableStart) {
        state.StartChecked = end;
        state.StartCheckedIn = document.Stamp();
    }
    state.StartActive = startActive && state.Range.Start < state.Range.End;
    state.Pending.reset();
    state.RowEndTable = nullptr;
}

} // namespace

void SelectRange(THostDocument &document, int start, int end, bool startActive)
{
    Select(document, start, end, startActive, false);
}

void SelectCellRange(THostDocument &document, TRange cell)
{
    Select(document, cell.Start, cell.End, false, true);
}

void SelectInsertionPoint(THostDocument &document, int position)
{
    SelectRange(document, position, position);
}

void SelectBehindTypedText(THostDocument &document, int position)
{
    Select(document, position, position, false, true);
}

QString SelectionText(THostDocument &document)
{
    const TRange s = CurrentSelection(document);
    return document.Model().Text(s.Start, s.Start < s.End ? s.End : s.Start + 1);
}

int ActiveEnd(THostDocument &document)
{
    const TSelectionState &state = SelectionState(document);
    return state.StartActive ? state.Range.Start : state.Range.End;
}

int AnchorEnd(THostDocument &document)
{
    const TSelectionState &state = SelectionState(document);
    return state.StartActive ? state.Range.End : state.Range.Start;
}

void ExtendTo(THostDocument &document, int position)
{
    const int anchor = AnchorEnd(document);
    SelectRange(document, std::min(anchor, position), std::max(anchor, position), position < anchor);
}

std::optional<TCharFormat> PendingFormat(THostDocument &document)
{
    const TSelectionState &state = SelectionState(document);
    if (state.Range.Start != state.Range.End)
        return std::nullopt;
    return state.Pending;
}

void SetPendingFormat(THostDocument &document, const TCharFormat &format)
{
    SelectionState(document).Pending = format;
}

void MarkRowEndColumn(THostDocument &document, QTextTable *table)
{
    SelectionState(document).RowEndTable = table;
}

QTextTable *RowEndColumnTable(THostDocument &document)
{
    return SelectionState(document).RowEndTable;
}

void NoteAppendedRow(TWordApp &app, THostDocument &document, QTextTable *table, int row)
{
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    state.AppendedTable = table;
    state.AppendedRow = row;
    DropUntouchedRowsWhenMacrosEnd(app);
}

void DropUntouchedRowsWhenMacrosEnd(TWordApp &app)
{
    TAppendedRowCleanup &cleanup = app.Extensions().Get<TAppendedRowCleanup>();
    if (cleanup.Connected)
        return;
    cleanup.Connected = true;
    // Said when the outermost run ends, also when an error ends it: a failure here is told and
    // goes no further, and the other documents still have theirs dropped.
    QObject::connect(&app, &TWordApp::MacroRunEnded, &app, [&app] {
        for (const THostDocumentPtr &d : app.Documents()) {
            try {
                DropUntouchedRow(*d);
            } catch (const Exception &e) {
                qWarning("Ending the macro run in \"%s\": %s", qPrintable(d->Name()), qPrintable(e.Message()));
            }
        }
    });
}

void NoteTyped(THostDocument &document, int start, int end)
{
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    if (!state.AppendedTable)
        return;
    const TRange row = AppendedRowRange(document.Model(), state);
    if (row.IsValid() && start < row.End && end >= row.Start)
        ForgetAppendedRow(state);
}

void DropUntouchedRow(THostDocument &document)
{
    if (document.IsClosed())
        return;
    document.Settle(); // rows kept out of the document go in first, an untouched one with them
    TSelectionState &state = document.Extensions().Get<TSelectionState>();
    if (!state.AppendedTable)
        return;
    TWordDocument &model = document.Model();
    const TRange row = AppendedRowRange(model, state);
    if (!row.IsValid())
        return;
    const TRange selection = document.Selection();
    if (selection.Start < row.Start || selection.End > row.End) {
        int start = selection.Start, end = selection.End;
        LeaveAppendedRow(model, state, start, end);
        if (start != selection.Start || end != selection.End)
            document.SetSelection(start, end);
        return;
    }
    // The selection is inside: it goes to the end of the cell above the row.
    QTextTable *table = state.AppendedTable;
    const int index = state.AppendedRow;
    const int above = model.CellRange(table, index - 1, model.ColumnCount(table) - 1).End;
    SelectInsertionPoint(document, above);
}
