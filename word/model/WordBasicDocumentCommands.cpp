// WordBasic's document commands that the object model adds: FileNew .Template (a new document
// holding a copy of the file), EditCopy and EditPaste (the program's own clipboard).
#include "Clipboard.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "SelectionState.h"
#include "WordBasicObject.h"

void RegisterWordBasicDocumentCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("FileNew", {"Template"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const QString path = args.Get("Template", 0).ToString();
        if (path.isEmpty())
            self.App().NewDocument();
        else
            self.App().NewDocumentFromTemplate(path);
        return Variant();
    });
    t.Method("EditCopy", {}, [](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TRange selection = CurrentSelection(document);
        CopyToClipboard(self.App(), document, selection.Start, selection.End);
        return Variant();
    });
    t.Method("EditPaste", {}, [](TWordBasicObject &self, const TCallArgs &) {
        THostDocument &document = ActiveDocumentOf(self.App());
        const TRange selection = CurrentSelection(document);
        SelectInsertionPoint(document, PasteFromClipboard(self.App(), document, selection.Start, selection.End));
        return Variant();
    });
}
