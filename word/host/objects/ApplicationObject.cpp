/*
 * Fills the Application object's member table. The window properties and Quit forward to TWordApp,
 * while Documents, ActiveDocument and NormalTemplate hand out child objects, and Run and
 * DocumentReadError each require a text argument.
 */
#include "ApplicationObject.h"

#include "DocumentObjects.h"
#include "ObjectArgs.h"
#include "TemplateObjects.h"

namespace {

// The Document object that ActiveDocument gave last: it holds nothing but its document, so the
// same one serves every read until another document is the active one.
struct TActiveDocumentObject {
    std::shared_ptr<TDocumentObject> Object;
};

} // namespace

void RegisterApplicationMembers()
{
    auto &t = TApplicationObject::Commands();
    // Gives the object itself, so Application.Application is the same object.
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
        // SaveChanges is argument 0; VbaSaveChoice turns it into the save choice.
        self.App().Quit(VbaSaveChoice(args, "Application.Quit", 0));
        return Variant();
    });
    t.Property("Documents", [](TApplicationObject &self) { return self.Shared<TDocumentsObject>(); });
    t.Property("ActiveDocument", [](TApplicationObject &self) {
        // Throws when no document is open, before the cache is touched.
        const THostDocumentPtr document = self.App().RequireActiveDocument();
        // The cache lives in the app's extension slots, so every read while the same document is
        // active returns one object; activating another document replaces it.
        std::shared_ptr<TDocumentObject> &object = self.App().Extensions().Get<TActiveDocumentObject>().Object;
        if (!object || object->DocumentPtr() != document)
            object = std::make_shared<TDocumentObject>(self.App(), document);
        return Variant(TAutoObjectPtr(object));
    });
    t.Property("NormalTemplate", [](TApplicationObject &self) { return self.Shared<TTemplateObject>(); });
    // The reason the file cannot be read as a document, empty when it can; no document opens.
    t.Method("DocumentReadError", {"FileName"}, [](TApplicationObject &self, const TCallArgs &args) {
        return Variant(self.App().DocumentReadError(RequiredText(args, "Application.DocumentReadError", "FileName", 0)));
    });
    t.Method("Run", {"MacroName"}, [](TApplicationObject &self, const TCallArgs &args) {
        self.App().RunMacro(RequiredText(args, "Application.Run", "MacroName", 0));
        return Variant();
    });
}
