// ToolsMacro: the Normal template's WordBasic macros. `.Name` names the macro; `.Delete`
// removes it, `.Edit` opens it in the macro-editing window (a new macro when there is none),
// `.Run` runs it and returns when it has ended. `.Show` names where the macro lives; the
// program has only the Normal template, so every value means it. Deleting the macro that the
// macro-editing window shows closes that window.
#include "MacroEditor.h"
#include "ObjectArgs.h"
#include "WordBasicObject.h"

void RegisterWordBasicMacroCommands()
{
    TWordBasicObject::Commands().Method(
        "ToolsMacro", {"Name", "Show", "Run", "Edit", "Delete"}, [](TWordBasicObject &self, const TCallArgs &args) {
            const QString name = RequiredText(args, "ToolsMacro", "Name", 0);
            if (args.Get("Delete").ToBool()) {
                self.App().NormalTemplate().DeleteMacro(name);
                // A window still open on the macro would bring it back when closed.
                const TMacroEditor *editor = self.App().MacroEditor();
                if (editor && editor->MacroName().compare(name, Qt::CaseInsensitive) == 0)
                    self.App().CloseMacroEditor(false);
            }
            else if (args.Get("Edit").ToBool())
                self.App().EditMacro(name);
            else if (args.Get("Run").ToBool())
                self.App().RunWordBasicMacro(name);
            return Variant();
        });
}
