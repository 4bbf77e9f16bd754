// The typing commands that act on the active window, the macro-editing window included:
// EditSelectAll, EditClear, Insert; and SelInfo(12), whether the selection is in a table.
#include "MacroEditor.h"
#include "ObjectArgs.h"
#include "SelectionObject.h"
#include "WordBasicObject.h"

namespace {

// EditClear at an insertion point deletes the character after it, but never a paragraph's
// structure that Word keeps: the last paragraph mark, an end-of-cell mark, a table's start.
bool Deletable(TCharKind kind)
{
    return kind == TCharKind::Text || kind == TCharKind::LineBreak || kind == TCharKind::PageBreak
        || kind == TCharKind::ParagraphMark;
}

void ClearSelection(THostDocument &document)
{
    TWordDocument &model = document.Model();
    const TRange selection = document.Selection();
    if (selection.Start < selection.End)
        model.DeleteText(selection.Start, selection.End);
    else if (selection.Start < model.Length() - 1 && Deletable(model.KindAt(selection.Start)))
        model.DeleteText(selection.Start, selection.Start + 1);
    document.SetSelection(selection.Start, selection.Start);
}

} // namespace

void RegisterWordBasicEditCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("EditSelectAll", {}, [](TWordBasicObject &self, const TCallArgs &) {
        if (self.App().MacroEditorActive()) {
            self.App().MacroEditor()->SelectAll();
        } else {
            THostDocument &document = *self.App().RequireActiveDocument();
            document.SetSelection(0, document.Model().Length());
        }
        return Variant();
    });
    t.Method("EditClear", {}, [](TWordBasicObject &self, const TCallArgs &) {
        if (self.App().MacroEditorActive())
            self.App().MacroEditor()->Clear();
        else
            ClearSelection(*self.App().RequireActiveDocument());
        return Variant();
    });
}
