// The file commands: FileNewDefault, FileOpen, FileSaveAs, FileClose and DocumentReadError
// (the reason a file cannot be read as a document, empty when it can). FileClose closes the
// active window: the macro-editing window (keeping its text as the macro, unless told not to
// save) or the active document.
#include "ObjectArgs.h"
#include "WordBasicObject.h"

void RegisterWordBasicFileCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("FileNewDefault", {}, [](TWordBasicObject &self, const TCallArgs &) {
        self.App().NewDocument();
        return Variant();
    });
    t.Method("FileOpen", {"Name"}, [](TWordBasicObject &self, const TCallArgs &args) {
        self.App().OpenDocument(RequiredText(args, "FileOpen", "Name", 0));
        return Variant();
    });
    t.Method("DocumentReadError", {"Name"}, [](TWordBasicObject &self, const TCallArgs &args) {
        return Variant(self.App().DocumentReadError(RequiredText(args, "DocumentReadError", "Name", 0)));
    });
    t.Method("FileSaveAs", {"Name", "Format"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const QString path = RequiredText(args, "FileSaveAs", "Name", 0);
        self.App().RequireActiveDocument()->SaveAs(path);
        return Variant();
    });
    t.Method("FileClose", {"Save"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const TSaveChoice choice = WordBasicSaveChoice(args, "FileClose", "Save", 0);
        if (self.App().MacroEditorActive())
            self.App().CloseMacroEditor(choice != TSaveChoice::DoNotSave);
        else
            self.App().CloseDocument(self.App().RequireActiveDocument(), choice);
        return Variant();
    });
}
