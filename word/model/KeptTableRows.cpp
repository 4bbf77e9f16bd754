#include "KeptTableRows.h"

#include "SelectionState.h"
#include "TableMoves.h"
#include "WordApp.h"

#include <QPointer>
#include <QTextTable>
#include <utility>
#include <vector>

namespace {

struct TKeptRows {
    TWordApp *App = nullptr;
    QPointer<QTextTable> Table;
    TTypedRows Rows;
    std::vector<TCharFormat> CellFormats; // what typing at a new cell's start gets, by column
    int Column = 0;                       // the selection's cell, in the last row, behind its text
    bool Typed = false;                   // the last row was typed into: it stays when left
    std::optional<TCharFormat> Pending;   // the format waiting at the insertion point
    bool WholeTable = false;              // the whole table is selected
};

TKeptRows *KeptAny(THostDocument &document)
{
    if (!document.KeepsEdits())
        return nullptr;
    TKeptRows *kept = document.Extensions().Find<TKeptRows>();
    return kept && !kept->Rows.IsEmpty() && kept->Table ? kept : nullptr;
}

// Kept rows with the selection in the last one's cell.
TKeptRows *Kept(THostDocument &document)
{
    TKeptRows *kept = KeptAny(document);
    return kept && !kept->WholeTable ? kept : nullptr;
}

// The rows the document holds now, without the kept ones.
int MadeRows(THostDocument &document, const TKeptRows &kept)
{
    return document.UnsettledModel().RowCount(kept.Table);
}

int LastRow(THostDocument &document, const TKeptRows &kept)
{
    return MadeRows(document, kept) + kept.Rows.Rows() - 1;
}

bool CellIsEmpty(const TKeptRows &kept)
{
    return kept.Rows.CellIsEmpty(kept.Rows.Rows() - 1, kept.Column);
}

void MakeKeptRows(THostDocument &document)
{
    TKeptRows &slot = document.Extensions().Get<TKeptRows>();
    const TKeptRows kept = std::exchange(slot, {});
    if (!kept.Table || kept.Rows.IsEmpty())
        return;
    TWordDocument &model = document.UnsettledModel();
    // The selection, in the table's last cell, waits behind the table while the rows are made
    // (the table may be made anew, and a cursor inside it would be lost), then goes where the
    // steps left it.
    document.SetSelection(model.Length(), model.Length());
    QTextTable *table = model.AppendTypedRows(kept.Table, kept.Rows);
    if (kept.WholeTable) {
        SelectWholeTable(document, table);
        return;
    }
    const int last = model.RowCount(table) - 1;
    // behind what the selection's cell holds
    SelectBehindTypedText(document, model.CellRange(table, last, kept.Column).End);
    if (kept.Pending)
        SetPendingFormat(document, *kept.Pending);
    if (!kept.Typed)
        NoteAppendedRow(*kept.App, document, table, last);
}

} // namespace

bool KeepAppendedRow(TWordApp &app, THostDocument &document, QTextTable *table)
{
    // Kept only inside a macro, whose end makes them (DropUntouchedRow), and where nothing
    // else is waiting to go when the selection moves.
    if (!app.MacroRunning() || document.Extensions().Get<TSelectionState>().AppendedTable)
        return false;
    TWordDocument &model = document.Model();
    // a table of the document's own: the selection's tables are then this one alone
    if (!model.AppendsRowsCellByCell(table) || !model.Tables().contains(table))
        return false;
    TKeptRows &kept = document.Extensions().Get<TKeptRows>();
    kept = {};
    kept.App = &app;
    kept.Table = table;
    const int columns = model.ColumnCount(table);
    for (int c = 0; c < columns; ++c)
        kept.CellFormats.push_back(model.AppendedCellInsertionFormat(table, c));
    kept.Rows = TTypedRows(columns);
    kept.Rows.AddRow();
    DropUntouchedRowsWhenMacrosEnd(app);
    document.KeepEdits([&document] { MakeKeptRows(document); });
    return true;
}

std::optional<bool> StepInKeptRows(THostDocument &document, bool mayAppend)
{
    TKeptRows *kept = Kept(document);
    if (!kept)
        return std::nullopt;
    if (kept->Column + 1 < kept->Rows.Columns()) {
        ++kept->Column;
    } else if (!mayAppend) {
        return false;
    } else if (!kept->Typed) {
        kept->Column = 0; // the row appended before, untouched, stands for the new one
    } else {
        kept->Rows.AddRow();
        kept->Column = 0;
        kept->Typed = false;
    }
    kept->Pending.reset();
    return true;
}

bool TypeIntoKeptRow(THostDocument &document, const QString &text)
{
    TKeptRows *kept = Kept(document);
    if (!kept)
        return false;
    if (!text.isEmpty()) {
        // Text that makes paragraphs, and typing behind typed text with no format waiting (it
        // takes the format of the character before, as the document tells it), go to the document.
        if (!TWordDocument::InsertsIntoParagraph(text) || (!kept->Pending && !CellIsEmpty(*kept)))
            return false;
        kept->Rows.Type(kept->Column, text, kept->Pending ? *kept->Pending : kept->CellFormats[kept->Column]);
    }
    kept->Typed = true;
    kept->Pending.reset();
    return true;
}

std::optional<TCharFormat> KeptInsertionFormat(THostDocument &document)
{
    const TKeptRows *kept = Kept(document);
    if (!kept || (!kept->Pending && !CellIsEmpty(*kept)))
        return std::nullopt;
    return kept->Pending ? *kept->Pending : kept->CellFormats[kept->Column];
}

bool SetKeptInsertionFormat(THostDocument &document, const TCharFormat &format)
{
    TKeptRows *kept = Kept(document);
    if (!kept)
        return false;
    kept->Pending = format;
    return true;
}

QTextTable *KeptTable(THostDocument &document)
{
    const TKeptRows *kept = KeptAny(document);
    return kept ? kept->Table.data() : nullptr;
}

bool SelectKeptTable(THostDocument &document, QTextTable *table)
{
    // An untouched last row would go as the selection leaves it: the document's to do.
    TKeptRows *kept = KeptAny(document);
    if (!kept || kept->Table != table || (!kept->WholeTable && !kept->Typed))
        return false;
    kept->WholeTable = true;
    kept->Pending.reset();
    return true;
}

std::optional<TCellBlock> KeptWholeTable(THostDocument &document, QTextTable *table)
{
    const TKeptRows *kept = KeptAny(document);
    if (!kept || kept->Table != table)
        return std::nullopt;
    return TCellBlock{table, 0, LastRow(document, *kept), 0, kept->Rows.Columns() - 1};
}

std::optional<TCellBlock> KeptSelectedCells(THostDocument &document)
{
    const TKeptRows *kept = KeptAny(document);
    if (!kept)
        return std::nullopt;
    if (kept->WholeTable)
        return KeptWholeTable(document, kept->Table);
    const int last = LastRow(document, *kept);
    return TCellBlock{kept->Table, last, last, kept->Column, kept->Column};
}

bool SetKeptRowsKeepTogether(THostDocument &document, const TCellBlock &block, bool keep)
{
    const TKeptRows *kept = KeptAny(document);
    if (!kept || block.Table != kept->Table)
        return false;
    const int made = MadeRows(document, *kept);
    if (block.FirstRow >= made || block.LastRow != LastRow(document, *kept))
        return false;
    document.UnsettledModel().SetRowsKeepTogether(block.Table, block.FirstRow, made - 1, keep);
    return true;
}

QTextTable *SettleTable(THostDocument &document, QTextTable *table)
{
    if (!document.KeepsEdits() || table != KeptTable(document)) {
        document.Settle();
        return table;
    }
    const int identity = document.UnsettledModel().TableIdentity(table);
    document.Settle();
    return document.UnsettledModel().TableOfIdentity(identity);
}

TCellBlock SettleBlock(THostDocument &document, TCellBlock block)
{
    block.Table = SettleTable(document, block.Table);
    return block;
}
