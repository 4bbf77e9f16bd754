// The object model's members of the Range object: Select (through the model's selection, so
// that leaving an appended row is noticed), Copy and Paste (the program's clipboard). Pasting
// into the selection's own range leaves the insertion point behind the pasted content, as
// EditPaste does.
#include "Clipboard.h"
#include "ModelMembers.h"
#include "RangeObject.h"
#include "SelectionState.h"

void RegisterRangeModelMembers()
{
    auto &t = TRangeObject::Commands();
    t.Method("Select", {}, [](TRangeObject &self, const TCallArgs &) {
        SelectRange(self.Document(), self.Start(), self.End());
        return Variant();
    });
    t.Method("Copy", {}, [](TRangeObject &self, const TCallArgs &) {
        CopyToClipboard(self.App(), self.Document(), self.Start(), self.End());
        return Variant();
    });
    t.Method("Paste", {}, [](TRangeObject &self, const TCallArgs &) {
        THostDocument &document = self.Document();
        const bool isSelection = CurrentSelection(document) == TRange{self.Start(), self.End()};
        const int start = self.Start();
        const int behind = PasteFromClipboard(self.App(), document, start, self.End());
        if (isSelection)
            SelectInsertionPoint(document, behind);
        self.SetRange(start, behind);
        return Variant();
    });
}
