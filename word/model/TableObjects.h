// Tables as VBA sees them: the Tables of the selection, a Table, its (or the selection's) Rows
// and Columns, and the Borders of a block of cells with a Border per edge. Each refers to its
// table while it exists; once the table is gone every call fails, as in Word.
#pragma once

#include "ModelObject.h"
#include "TableEdits.h"

#include <QPointer>
#include <QTextTable>

// A table as an object names it: found again by its identity once the document made it anew
// (rows appended whole); nullptr once it is gone.
class TTableRef {
public:
    TTableRef() = default;
    TTableRef(THostDocument &document, QTextTable *table);
    // The table once the document made what it kept (KeptTableRows.h), so that it stays while
    // the caller works on it.
    QTextTable *Table(THostDocument &document) const;
    // The table as it is now, for a caller that asks the kept rows first (which may make the
    // table anew: it must not use the table after that).
    QTextTable *Unsettled(THostDocument &document) const;

private:
    mutable QPointer<QTextTable> FTable;
    int FIdentity = 0;
};

class TTablesObject : public TDocumentBound<TTablesObject> {
public:
    TTablesObject(TWordApp &app, THostDocumentPtr document, const QList<QTextTable *> &tables);
    QString ClassName() const override { return "Tables"; }
    int Count() const { return int(FTables.size()); }
    // 1-based; throws for a number out of range or a table that is gone.
    QTextTable *Table(qint64 index) const;

private:
    QList<TTableRef> FTables;
};

// A block of one table's cells, kept for the objects below.
class TTableBlock {
public:
    TTableBlock() = default;
    TTableBlock(THostDocument &document, const TCellBlock &block) : FTable(document, block.Table), FBlock(block) {}
    // Throws once the table is gone.
    TCellBlock Block(THostDocument &document) const;
    TCellBlock UnsettledBlock(THostDocument &document) const;

private:
    TTableRef FTable;
    TCellBlock FBlock;
};

class TWordTableObject : public TDocumentBound<TWordTableObject> {
public:
    TWordTableObject(TWordApp &app, THostDocumentPtr document, QTextTable *table);
    QString ClassName() const override { return "Table"; }
    QTextTable *Table() const { return FTable.Block(Document()).Table; }
    QTextTable *UnsettledTable() const { return FTable.UnsettledBlock(Document()).Table; }

private:
    TTableBlock FTable; // the whole table, as it was when the object was made
};

// Rows FirstRow..LastRow of the block (Columns: its columns); a table's own Rows and Columns
// are all of them.
class TRowsObject : public TDocumentBound<TRowsObject> {
public:
    TRowsObject(TWordApp &app, THostDocumentPtr document, const TCellBlock &block)
        : TDocumentBound(app, std::move(document)), FBlock(*DocumentPtr(), block) {}
    QString ClassName() const override { return "Rows"; }
    TCellBlock Block() const { return FBlock.Block(Document()); }
    TCellBlock UnsettledBlock() const { return FBlock.UnsettledBlock(Document()); }

private:
    TTableBlock FBlock;
};

class TColumnsObject : public TDocumentBound<TColumnsObject> {
public:
    TColumnsObject(TWordApp &app, THostDocumentPtr document, const TCellBlock &block)
        : TDocumentBound(app, std::move(document)), FBlock(*DocumentPtr(), block) {}
    QString ClassName() const override { return "Columns"; }
    TCellBlock Block() const { return FBlock.Block(Document()); }

private:
    TTableBlock FBlock;
};

class TBordersObject : public TDocumentBound<TBordersObject> {
public:
    TBordersObject(TWordApp &app, THostDocumentPtr document, const TCellBlock &block)
        : TDocumentBound(app, std::move(document)), FBlock(*DocumentPtr(), block) {}
    QString ClassName() const override { return "Borders"; }
    TCellBlock Block() const { return FBlock.Block(Document()); }

private:
    TTableBlock FBlock;
};

class TBorderObject : public TDocumentBound<TBorderObject> {
public:
    TBorderObject(TWordApp &app, THostDocumentPtr document, const TCellBlock &block, int edges)
        : TDocumentBound(app, std::move(document)), FBlock(*DocumentPtr(), block), FEdges(edges) {}
    QString ClassName() const override { return "Border"; }
    TCellBlock Block() const { return FBlock.Block(Document()); }
    int Edges() const { return FEdges; }

private:
    TTableBlock FBlock;
    int FEdges;
};
