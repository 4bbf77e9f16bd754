// The object model's global names of VBA on the Application object: Options, Dialogs and
// ActiveWindow; and Selection, which also makes sure that the built-in macro "RepeatFind" of
// Application.Run is there (Finding.h).
#include "ApplicationObject.h"
#include "DialogObjects.h"
#include "Finding.h"
#include "ModelMembers.h"
#include "OptionsObjects.h"
#include "SelectionObject.h"

void RegisterApplicationModelMembers()
{
    auto &t = TApplicationObject::Commands();
    t.Property("Options", [](TApplicationObject &self) { return self.Shared<TOptionsObject>(); });
    t.Property("Dialogs", [](TApplicationObject &self) { return self.Shared<TDialogsObject>(); });
    t.Property("ActiveWindow", [](TApplicationObject &self) {
        return self.Make<TWindowObject>(self.App().RequireActiveDocument());
    });
    t.Property("Selection", [](TApplicationObject &self) {
        ProvideRepeatFindMacro(self.App());
        return self.Shared<TSelectionObject>();
    });
}
