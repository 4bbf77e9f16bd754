// WordBasic's ToolsOptions dialogs (Spelling, General, Edit, Save, View, Print): each named
// argument sets the option it stands for (ModelOptions.h); an argument the dialog does not have
// is an unknown name.
#include "ModelMembers.h"
#include "ModelOptions.h"
#include "WordBasicObject.h"

void RegisterWordBasicOptionsCommands()
{
    for (const TOptionsDialog &dialog : WordBasicOptionsDialogs()) {
        QStringList names;
        for (const TOptionProperty &argument : dialog.Arguments)
            names << argument.Name;
        const std::vector<TOptionProperty> arguments = dialog.Arguments;
        TWordBasicObject::Commands().Method(dialog.Command, names, [arguments](TWordBasicObject &self, const TCallArgs &args) {
            for (int i = 0; i < int(arguments.size()); ++i)
                if (const Variant *value = args.Find(arguments[size_t(i)].Name, i))
                    SetOptionValue(self.App(), arguments[size_t(i)], *value);
            return Variant();
        });
    }
}
