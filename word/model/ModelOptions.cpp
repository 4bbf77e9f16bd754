#include "ModelOptions.h"

#include "AppOptions.h"
#include "WordApp.h"

namespace {

// Marks that this app's options have been declared. It lives in the app's extensions, so the
// declarations happen once for each TWordApp.
struct TOptionsDeclared {
    bool Done = false;
};

constexpr const char *AutoSave = "AutoSave";
constexpr const char *AutoSaveInterval = "AutoSaveInterval";

} // namespace

TAppOptions &ModelOptions(TWordApp &app)
{
    TAppOptions &options = app.Options();
    TOptionsDeclared &declared = app.Extensions().Get<TOptionsDeclared>();
    if (declared.Done)
        return options;
    // The flag is set before declaring, so every later call returns the options with whatever
    // values macros have set since.
    declared.Done = true;
    // Word's own first values.
    options.Declare("CheckSpellingAsYouType", true);
    options.Declare("Pagination", true);
    options.Declare("SmartCutPaste", true);
    options.Declare("AllowFastSave", false);
    options.Declare("BackgroundSave", true);
    options.Declare(AutoSave, true);
    options.Declare(AutoSaveInterval, qint64(10));
    options.Declare("UpdateFieldsAtPrint", false);
    options.Declare("Draft", false);
    options.Declare("FieldShading", qint64(2)); // wdFieldShadingWhenSelected
    options.Declare("DefaultBorderLineStyle", qint64(1)); // wdLineStyleSingle
    options.Declare("DefaultBorderLineWidth", qint64(4)); // wdLineWidth050pt
    options.Declare("DefaultBorderColorIndex", qint64(0)); // wdAuto
    return options;
}

const std::vector<TOptionProperty> &OptionsObjectProperties()
{
    // The third field chooses how SetOptionValue converts a macro's value: ToBool when it is true,
    // ToInteger when it is false. ReplaceSelection uses the setting name that TAppOptions defines
    // and is not declared here.
    static const std::vector<TOptionProperty> properties{
        {"CheckSpellingAsYouType", "CheckSpellingAsYouType", true},
        {"Pagination", "Pagination", true},
        {"ReplaceSelection", TAppOptions::ReplaceSelectionName, true},
        {"SmartCutPaste", "SmartCutPaste", true},
        {"AllowFastSave", "AllowFastSave", true},
        {"BackgroundSave", "BackgroundSave", true},
        {"UpdateFieldsAtPrint", "UpdateFieldsAtPrint", true},
        {"DefaultBorderLineStyle", "DefaultBorderLineStyle", false},
        {"DefaultBorderLineWidth", "DefaultBorderLineWidth", false},
        {"DefaultBorderColorIndex", "DefaultBorderColorIndex", false},
    };
    return properties;
}

const std::vector<TOptionProperty> &ViewProperties()
{
    static const std::vector<TOptionProperty> properties{
        {"Draft", "Draft", true},
        {"FieldShading", "FieldShading", false},
    };
    return properties;
}

Variant SaveIntervalOption(TWordApp &app)
{
    TAppOptions &options = ModelOptions(app);
    // While AutoSave is off this reads 0, whatever minutes are stored. With AutoSave false and
    // AutoSaveInterval 10 it answers 0.
    return options.Value(AutoSave).ToBool() ? options.Value(AutoSaveInterval) : Variant(qint64(0));
}

void SetSaveIntervalOption(TWordApp &app, const Variant &minutes)
{
    TAppOptions &options = ModelOptions(app);
    const qint64 value = minutes.ToInteger();
    if (value < 0 || value > 120)
        throw EOleError(QString("SaveInterval must be 0 to 120 minutes, not %1").arg(value), TOleErrorKind::BadArgument);
    // Setting 0 only turns AutoSave off and keeps the stored minutes. Setting 15 turns it on and
    // stores 15.
    options.SetValue(AutoSave, value > 0);
    if (value > 0)
        options.SetValue(AutoSaveInterval, value);
}

const std::vector<TOptionsDialog> &WordBasicOptionsDialogs()
{
    // Dialog argument names can differ from the setting they map to. FastSaves maps to
    // AllowFastSave and DraftFont to Draft. AutoSave and SaveInterval are separate arguments here,
    // one per setting.
    static const std::vector<TOptionsDialog> dialogs{
        {"ToolsOptionsSpelling", {{"AutomaticSpellChecking", "CheckSpellingAsYouType", true}}},
        {"ToolsOptionsGeneral", {{"Pagination", "Pagination", true}}},
        {"ToolsOptionsEdit",
         {{"ReplaceSelection", TAppOptions::ReplaceSelectionName, true}, {"SmartCutPaste", "SmartCutPaste", true}}},
        {"ToolsOptionsSave",
         {{"FastSaves", "AllowFastSave", true}, {"AutoSave", AutoSave, true}, {"SaveInterval", AutoSaveInterval, false}}},
        {"ToolsOptionsView", {{"DraftFont", "Draft", true}, {"FieldShading", "FieldShading", false}}},
        {"ToolsOptionsPrint", {{"UpdateFields", "UpdateFieldsAtPrint", true}}},
    };
    return dialogs;
}

void SetOptionValue(TWordApp &app, const TOptionProperty &property, const Variant &value)
{
    // The value is converted before it is stored, so a Boolean option keeps a Boolean even when
    // the macro passes 1 or -1.
    ModelOptions(app).SetValue(property.Option,
                               property.Boolean ? Variant(value.ToBool()) : Variant(value.ToInteger()));
}

Variant OptionValue(TWordApp &app, const TOptionProperty &property)
{
    return ModelOptions(app).Value(property.Option);
}
