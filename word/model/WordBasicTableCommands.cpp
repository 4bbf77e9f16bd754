// WordBasic's table commands: NextCell, PrevCell, StartOfRow, EndOfRow, StartOfColumn,
// TableSelectTable, TableSelectRow, TableInsertColumn, TableDeleteRow, TableDeleteColumn,
// TableRowHeight, TableInsertTable, BorderInside and BorderOutside.
//
// NextCell as a statement appends a row in the table's last cell (as the Tab key does); as a
// function (NextCell()) it never appends: it answers 0 there and does not move.
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "TableEdits.h"
#include "TableMoves.h"
#include "WordBasicObject.h"

namespace {

using TTableCommand = void (*)(THostDocument &, const QString &);

void RegisterPlain(const char *name, TTableCommand command)
{
    // Registers an argument-free command that passes its own name to the table function along with
    // the active document.
    TWordBasicObject::Commands().Method(name, {}, [name, command](TWordBasicObject &self, const TCallArgs &) {
        command(ActiveDocumentOf(self.App()), name);
        return Variant();
    });
}

// BorderInside and BorderOutside: 1 sets the edges' borders, 0 removes them, no argument
// toggles (removes them when all are set).
void RegisterBorder(const char *name, int edges)
{
    TWordBasicObject::Commands().Method(name, {"On"}, [name, edges](TWordBasicObject &self, const TCallArgs &args) {
        THostDocument &document = ActiveDocumentOf(self.App());
        TWordDocument &model = document.Model();
        // The block is taken from the selection, and SelectedCells gets the command's name.
        const TCellBlock block = SelectedCells(document, name);
        const Variant *on = args.Find("On", 0);
        // Without On, the block's current borders on these edges decide: they are removed when
        // BlockHasBorders reports them, and set otherwise.
        const bool set = on ? on->ToBool() : !BlockHasBorders(model, block, edges);
        const TBorder border = set ? DefaultBorder(self.App()) : TBorder();
        // Setting uses the application's default border, and removing writes an empty TBorder;
        // every edge in `edges` gets the same one.
        ChangeBlockBorders(model, block, edges, [&](TBorder &b) { b = border; });
        return Variant();
    });
}

} // namespace

void RegisterWordBasicTableCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("NextCell", {}, [](TWordBasicObject &self, const TCallArgs &args) {
        // ResultUsed tells a statement from a function. Only when the result is unused may the
        // step append a row at the table's last cell.
        return WordBasicBool(StepToNextCell(self.App(), ActiveDocumentOf(self.App()), !args.ResultUsed, "NextCell"));
    });
    t.Method("PrevCell", {}, [](TWordBasicObject &self, const TCallArgs &) {
        return WordBasicBool(StepToPreviousCell(ActiveDocumentOf(self.App()), "PrevCell"));
    });
    RegisterPlain("StartOfRow", GoToStartOfRow);
    RegisterPlain("EndOfRow", GoToEndOfRow);
    RegisterPlain("StartOfColumn", GoToStartOfColumn);
    RegisterPlain("TableSelectTable", SelectTableOfSelection);
    RegisterPlain("TableSelectRow", SelectRowOfSelection);
    RegisterPlain("TableInsertColumn", InsertColumnAtSelection);
    t.Method("TableDeleteRow", {}, [](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TCellBlock block = SelectedCells(document, "TableDeleteRow");
        // Only rows FirstRow..LastRow are passed, so whole rows go even when the block covers some
        // of the columns.
        DeleteTableRows(document, block.Table, block.FirstRow, block.LastRow);
        return Variant();
    });
    t.Method("TableDeleteColumn", {}, [](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TCellBlock block = SelectedCells(document, "TableDeleteColumn");
        // Likewise whole columns FirstColumn..LastColumn go, whatever rows the block covers.
        DeleteTableColumns(document, block.Table, block.FirstColumn, block.LastColumn);
        return Variant();
    });
    t.Method("TableRowHeight", {"AllowRowSplit"}, [](TWordBasicObject &self, const TCallArgs &args) {
        THostDocument &document = ActiveDocumentOf(self.App());
        // Unlike the other commands, kept rows are used ahead of the selection. AllowRowSplit 1
        // lets rows split, so keep-together is its negation; without the argument nothing changes.
        const TCellBlock block = KeptOrSelectedCells(document, "TableRowHeight");
        if (const Variant *split = args.Find("AllowRowSplit", 0))
            SetRowsKeepTogether(document, block, !split->ToBool());
        return Variant();
    });
    // Converting the selection's tab-separated text (ConvertFrom 1); widths are in points.
    t.Method("TableInsertTable", {"ConvertFrom", "NumColumns", "NumRows", "InitialColWidth"},
             [](TWordBasicObject &self, const TCallArgs &args) {
                 const qint64 from = WholeArg(args, "ConvertFrom", 0, -1);
                 // ConvertFrom defaults to -1, so it fails unless it is given as 1.
                 if (from != 1)
                     throw EOleError("TableInsertTable converts tab-separated text only (.ConvertFrom=1)",
                                     TOleErrorKind::BadArgument);
                 // Each size is checked against its range (columns 0..63, rows 0..32767, width
                 // 0..1584), with 0 as the default.
                 const int columns = int(WholeArgIn(args, "TableInsertTable", "NumColumns", 1, 0, 0, 63));
                 const int rows = int(WholeArgIn(args, "TableInsertTable", "NumRows", 2, 0, 0, 32767));
                 const int width = int(WholeArgIn(args, "TableInsertTable", "InitialColWidth", 3, 0, 0, 1584));
                 // Points become twentieths of a point, so a width of 72 goes on as 1440.
                 ConvertSelectionToTable(ActiveDocumentOf(self.App()), columns, rows, width * 20);
                 return Variant();
             });
    RegisterBorder("BorderInside", EdgesInside);
    RegisterBorder("BorderOutside", EdgesOutside);
}
