// The members of Tables (Item, Count), Table (Select, Rows, Columns, Borders), Rows (Count,
// Delete, AllowBreakAcrossPages), Columns (Count, Delete, Add), Borders (Item by WdBorderType,
// InsideLineStyle, OutsideLineStyle) and Border (LineStyle, LineWidth, ColorIndex).
#include "FontFields.h"
#include "KeptTableRows.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "TableMoves.h"
#include "TableObjects.h"

namespace {

[[noreturn]] void Deleted(const char *what)
{
    throw EOleError(QString("The object has been deleted (the %1 is no longer in the document)").arg(what),
                    TOleErrorKind::Failed);
}

// WdBorderType: top -1, left -2, bottom -3, right -4, horizontal -5, vertical -6.
int EdgesOfBorderType(qint64 type)
{
    switch (type) {
    case -1: return EdgeTop;
    case -2: return EdgeLeft;
    case -3: return EdgeBottom;
    case -4: return EdgeRight;
    case -5: return EdgeInsideHorizontal;
    case -6: return EdgeInsideVertical;
    default: break;
    }
    throw EOleError(QString("%1 is not a border of cells (wdBorderTop ... wdBorderVertical)").arg(type),
                    TOleErrorKind::BadArgument);
}

// A line style on the edges: the width and colour of a new line are Word's defaults.
void SetLineStyle(TWordApp &app, THostDocument &document, const TCellBlock &block, int edges, const Variant &value)
{
    const TBorderStyle style = BorderStyleOfNumber(value.ToInteger());
    const TBorder fallback = DefaultBorder(app);
    ChangeBlockBorders(document.Model(), block, edges, [&](TBorder &b) {
        // Style None resets the whole border, width and colour included, not only its style.
        if (style == TBorderStyle::None) {
            b = TBorder();
            return;
        }
        // Only a side that had no line takes the default width and colour. A line already there
        // keeps its own and changes style only. When the default width is 0 (as DefaultBorder
        // gives for a default style of None), the width of number 4, 10 twips, is used.
        if (b.Style == TBorderStyle::None) {
            b.Width = fallback.Width > 0 ? fallback.Width : BorderWidthOfNumber(4);
            b.Color = fallback.Color;
        }
        b.Style = style;
    });
}

void RegisterTablesMembers()
{
    auto &t = TTablesObject::Commands();
    // Counts the tables captured when the collection was made, not the document's current tables.
    t.Property("Count", [](TTablesObject &self) { return Variant(qint64(self.Count())); });
    t.Method("Item", {"Index"}, [](TTablesObject &self, const TCallArgs &args) {
        // The index is 1-based. Table() throws for an index out of range or a table that is gone.
        QTextTable *table = self.Table(RequiredArg(args, "Tables.Item", "Index", 0).ToInteger());
        return self.Make<TWordTableObject>(self.DocumentPtr(), table);
    });
}

void RegisterTableObjectMembers()
{
    auto &t = TWordTableObject::Commands();
    t.Method("Select", {}, [](TWordTableObject &self, const TCallArgs &) {
        // Selects through the unsettled pointer. SelectWholeTable settles the table itself unless
        // kept rows select it.
        SelectWholeTable(self.Document(), self.UnsettledTable());
        return Variant();
    });
    t.Property("Rows", [](TWordTableObject &self) {
        // Rows, Columns and Borders each cover the whole table, made from the settled table.
        return self.Make<TRowsObject>(self.DocumentPtr(), WholeTable(self.Document().Model(), self.Table()));
    });
    t.Property("Columns", [](TWordTableObject &self) {
        return self.Make<TColumnsObject>(self.DocumentPtr(), WholeTable(self.Document().Model(), self.Table()));
    });
    t.Property("Borders", [](TWordTableObject &self) {
        return self.Make<TBordersObject>(self.DocumentPtr(), WholeTable(self.Document().Model(), self.Table()));
    });
}

void RegisterRowsAndColumnsMembers()
{
    auto &rows = TRowsObject::Commands();
    rows.Property("Count", [](TRowsObject &self) {
        const TCellBlock b = self.Block();
        // The count comes from the block's bounds, as captured, not from the table's current row
        // count.
        return Variant(qint64(b.LastRow - b.FirstRow + 1));
    });
    rows.Method("Delete", {}, [](TRowsObject &self, const TCallArgs &) {
        const TCellBlock b = self.Block();
        DeleteTableRows(self.Document(), b.Table, b.FirstRow, b.LastRow);
        return Variant();
    });
    // The getter negates RowsKeepTogether, which reads the first row of the block only. The setter
    // goes through the document overload, so kept rows are tried before the model.
    rows.Property(
        "AllowBreakAcrossPages",
        [](TRowsObject &self) { return Variant(!RowsKeepTogether(self.Document().Model(), self.Block())); },
        [](TRowsObject &self, const Variant &v) { SetRowsKeepTogether(self.Document(), self.UnsettledBlock(), !v.ToBool()); });

    auto &columns = TColumnsObject::Commands();
    columns.Property("Count", [](TColumnsObject &self) {
        const TCellBlock b = self.Block();
        return Variant(qint64(b.LastColumn - b.FirstColumn + 1));
    });
    columns.Method("Delete", {}, [](TColumnsObject &self, const TCallArgs &) {
        const TCellBlock b = self.Block();
        DeleteTableColumns(self.Document(), b.Table, b.FirstColumn, b.LastColumn);
        return Variant();
    });
    // A column at the table's right.
    columns.Method("Add", {}, [](TColumnsObject &self, const TCallArgs &) {
        // Always at the table's right, whatever columns the block covers.
        AppendTableColumn(self.Document(), self.Block().Table);
        return Variant();
    });
}

void RegisterBordersMembers()
{
    auto &borders = TBordersObject::Commands();
    borders.Method("Item", {"Index"}, [](TBordersObject &self, const TCallArgs &args) {
        // Only the six cell border types are accepted, and the result is a single-edge object over
        // the same block.
        const int edges = EdgesOfBorderType(RequiredArg(args, "Borders.Item", "Index", 0).ToInteger());
        return self.Make<TBorderObject>(self.DocumentPtr(), self.Block(), edges);
    });
    borders.Property(
        "InsideLineStyle",
        [](TBordersObject &self) {
            // Reports the style of the first border visited (see BlockBorder), even if the other
            // edges differ.
            return Variant(NumberOfBorderStyle(BlockBorder(self.Document().Model(), self.Block(), EdgesInside).Style));
        },
        [](TBordersObject &self, const Variant &v) { SetLineStyle(self.App(), self.Document(), self.Block(), EdgesInside, v); });
    borders.Property(
        "OutsideLineStyle",
        [](TBordersObject &self) {
            return Variant(NumberOfBorderStyle(BlockBorder(self.Document().Model(), self.Block(), EdgesOutside).Style));
        },
        [](TBordersObject &self, const Variant &v) { SetLineStyle(self.App(), self.Document(), self.Block(), EdgesOutside, v); });

    auto &border = TBorderObject::Commands();
    border.Property(
        "LineStyle",
        [](TBorderObject &self) {
            return Variant(NumberOfBorderStyle(BlockBorder(self.Document().Model(), self.Block(), self.Edges()).Style));
        },
        [](TBorderObject &self, const Variant &v) { SetLineStyle(self.App(), self.Document(), self.Block(), self.Edges(), v); });
    border.Property(
        "LineWidth",
        [](TBorderObject &self) {
            // The width is rounded up to a Word number. A side with no line has width 0 here and
            // reads back as 2.
            return Variant(NumberOfBorderWidth(BlockBorder(self.Document().Model(), self.Block(), self.Edges()).Width));
        },
        [](TBorderObject &self, const Variant &v) {
            const int width = BorderWidthOfNumber(v.ToInteger());
            ChangeBlockBorders(self.Document().Model(), self.Block(), self.Edges(), [width](TBorder &b) {
                // A width on a side with no line also gives it a single line, so the width takes
                // effect.
                if (b.Style == TBorderStyle::None)
                    b.Style = TBorderStyle::Single;
                b.Width = width;
            });
        });
    border.Property(
        "ColorIndex",
        [](TBorderObject &self) {
            return Variant(qint64(IndexOfColor(BlockBorder(self.Document().Model(), self.Block(), self.Edges()).Color)));
        },
        [](TBorderObject &self, const Variant &v) {
            const qint64 index = v.ToInteger();
            // Checked here before ColorOfIndex, so an out-of-range index throws a bad-argument
            // error.
            if (index < 0 || index > 16)
                throw EOleError(QString("A colour index must lie between 0 and 16, not %1").arg(index), TOleErrorKind::BadArgument);
            const QColor color = ColorOfIndex(int(index));
            ChangeBlockBorders(self.Document().Model(), self.Block(), self.Edges(), [&](TBorder &b) { b.Color = color; });
        });
}

} // namespace

// Keeps the pointer and the model's identity for the table. A null table gets identity 0, which
// Unsettled never looks up.
TTableRef::TTableRef(THostDocument &document, QTextTable *table)
    : FTable(table), FIdentity(table ? document.UnsettledModel().TableIdentity(table) : 0)
{
}

QTextTable *TTableRef::Table(THostDocument &document) const
{
    // Settles the document before the table is found. Unsettled skips this step.
    document.Settle();
    return Unsettled(document);
}

QTextTable *TTableRef::Unsettled(THostDocument &document) const
{
    // A cleared pointer is found again by identity. The answer is stored, so a later call reuses
    // it, and it stays null when no table has that identity.
    if (!FTable && FIdentity > 0)
        FTable = document.UnsettledModel().TableOfIdentity(FIdentity);
    return FTable;
}

TTablesObject::TTablesObject(TWordApp &app, THostDocumentPtr document, const QList<QTextTable *> &tables)
    : TDocumentBound(app, std::move(document))
{
    for (QTextTable *table : tables)
        FTables << TTableRef(*DocumentPtr(), table);
}

QTextTable *TTablesObject::Table(qint64 index) const
{
    // The collection is 1-based: for three tables, 1..3 are valid, while 0 and 4 throw.
    if (index < 1 || index > FTables.size())
        throw EOleError(QString("The requested member of the collection does not exist: no table %1 (%2 in the selection)")
                            .arg(index)
                            .arg(FTables.size()),
                        TOleErrorKind::Failed);
    // handed on to a table object, which names it as this does
    QTextTable *table = FTables[qsizetype(index - 1)].Unsettled(Document());
    if (!table)
        Deleted("table");
    return table;
}

namespace {

TCellBlock BlockIn(QTextTable *table, TCellBlock block)
{
    // A table that can no longer be found throws "deleted" instead of handing on a block with a
    // null table.
    if (!table)
        Deleted("table");
    // Only the pointer is replaced. Rows and columns stay as captured.
    block.Table = table;
    return block;
}

} // namespace

TCellBlock TTableBlock::Block(THostDocument &document) const
{
    return BlockIn(FTable.Table(document), FBlock);
}

TCellBlock TTableBlock::UnsettledBlock(THostDocument &document) const
{
    return BlockIn(FTable.Unsettled(document), FBlock);
}

namespace {

TCellBlock WholeTableOf(THostDocument &document, QTextTable *table)
{
    // A table standing in kept rows takes its block from them. Otherwise it is all rows and
    // columns of the model's table.
    if (const std::optional<TCellBlock> kept = KeptWholeTable(document, table))
        return *kept;
    return WholeTable(document.Model(), table);
}

} // namespace

// The block is fixed at construction. Later Rows, Columns and Borders objects take the table again
// through FTable.
TWordTableObject::TWordTableObject(TWordApp &app, THostDocumentPtr document, QTextTable *table)
    : TDocumentBound(app, document), FTable(*document, WholeTableOf(*document, table))
{
}

void RegisterTableMembers()
{
    // Fills each object's command table. This must run before any of these objects is asked for a
    // member.
    RegisterTablesMembers();
    RegisterTableObjectMembers();
    RegisterRowsAndColumnsMembers();
    RegisterBordersMembers();
}
