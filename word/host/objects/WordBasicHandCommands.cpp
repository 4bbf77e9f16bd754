// The commands that the main window's Edit, Format and Table menus need beyond those the macros
// use: EditUndo and EditRedo (the user's edits since the document's window was last shown),
// EditCut, RightPara and JustifyPara, and TableInsertRow (a row above the selection's).
#include "ModelArgs.h"
#include "SelectionState.h"
#include "TableMoves.h"
#include "Typing.h"
#include "WordBasicObject.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

void RegisterAlignment(const char *name, TAlignment alignment)
{
    TWordBasicObject::Commands().Method(name, {}, [alignment](TWordBasicObject &self, const TCallArgs &) {
        ChangeSelectedParagraphs(ActiveDocumentOf(self.App()), [alignment](TParagraphFormat &p) { p.Alignment = alignment; });
        return Variant();
    });
}

// Qt's undo stack of the document's text: it keeps what was done while the document's window
// showed it (DocumentView.h).
void RegisterUndo(const char *name, bool redo)
{
    TWordBasicObject::Commands().Method(name, {}, [name, redo](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        QTextDocument *text = document.Model().TextDocument();
        if (!(redo ? text->isRedoAvailable() : text->isUndoAvailable()))
            throw EOleError(QString("%1: there is nothing to %2").arg(name, redo ? "redo" : "undo"));
        QTextCursor cursor(text);
        if (redo)
            text->redo(&cursor);
        else
            text->undo(&cursor);
        SelectInsertionPoint(document, cursor.position());
        return Variant();
    });
}

} // namespace

void RegisterWordBasicHandCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("EditCut", {}, [](TWordBasicObject &self, const TCallArgs &) {
        const TRange selection = CurrentSelection(ActiveDocumentOf(self.App()));
        if (selection.Start == selection.End)
            throw EOleError("EditCut: nothing is selected");
        self.Call("EditCopy");
        self.Call("EditClear");
        return Variant();
    });
    RegisterUndo("EditUndo", false);
    RegisterUndo("EditRedo", true);
    RegisterAlignment("RightPara", TAlignment::Right);
    RegisterAlignment("JustifyPara", TAlignment::Justify);
    t.Method("TableInsertRow", {}, [](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TCellRef cell = RequireCellOfStart(document, "TableInsertRow");
        document.Model().InsertRows(cell.Table, cell.Row, 1);
        SelectInsertionPoint(document, document.Model().CellRange(cell.Table, cell.Row, 0).Start);
        return Variant();
    });
}
