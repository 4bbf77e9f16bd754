#include "ApplicationObject.h"

#include "DocumentObjects.h"
#include "ObjectArgs.h"
#include "TemplateObjects.h"

void RegisterApplicationMembers()
{
    auto &t = TApplicationObject::Commands();
    t.Property("Application", [](TApplicationObject &self) { return Variant(self.shared_from_this()); });
    t.Property(
        "Visible", [](TApplicationObject &self) { return Variant(self.App().Visible()); },
        [](TApplicationObject &self, const Variant &v) { self.App().SetVisible(v.ToBool()); });
    t.Property(
        "WindowState", [](TApplicationObject &self) { return Variant(self.App().WindowState()); },
        [](TApplicationObject &self, const Variant &v) { self.App().SetWindowState(int(v.ToInteger())); });
    t.Property(
        "ScreenUpdating", [](TApplicationObject &self) { return Variant(self.App().ScreenUpdating()); },
        [](TApplicationObject &self, const Variant &v) { self.App().SetScreenUpdating(v.ToBool()); });
    t.Method("Quit", {"SaveChanges"}, [](TApplicationObject &self, const TCallArgs &args) {
        self.App().Quit(VbaSaveChoice(args, "Application.Quit", 0));
        return Variant();
    });
    t.Property("Documents", [](TApplicationObject &self) { return self.Make<TDocumentsObject>(); });
    t.Property("ActiveDocument", [](TApplicationObject &self) {
        return self.Make<TDocumentObject>(self.App().RequireActiveDocument());
    });
    t.Property("NormalTemplate", [](TApplicationObject &self) { return self.Make<TTemplateObject>(); });
    // The reason the file cannot be read as a document, empty when it can; no document opens.
    t.Method("DocumentReadError", {"FileName"}, [](TApplicationObject &self, const TCallArgs &args) {
        return Variant(self.App().DocumentReadError(RequiredText(args, "Application.DocumentReadError", "FileName", 0)));
    });
    t.Method("Run", {"MacroName"}, [](TApplicationObject &self, const TCallArgs &args) {
        self.App().RunMacro(RequiredText(args, "Application.Run", "MacroName", 0));
        return Variant();
    });
}
