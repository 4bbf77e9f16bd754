// The members of Options (ModelOptions.h, with SaveInterval), of a Window (View) and of the
// View (Draft, FieldShading).
#include "ModelMembers.h"
#include "ModelOptions.h"
#include "OptionsObjects.h"

namespace {

// Registers a getter and a setter under each property's VBA name on TObject's member table. Each
// lambda captures its entry by value, so it does not depend on the vector's element after the
// loop.
template <class TObject>
void RegisterOptionProperties(const std::vector<TOptionProperty> &properties)
{
    for (const TOptionProperty &property : properties)
        TObject::Commands().Property(
            property.Name, [property](TObject &self) { return OptionValue(self.App(), property); },
            [property](TObject &self, const Variant &v) { SetOptionValue(self.App(), property, v); });
}

} // namespace

void RegisterOptionsMembers()
{
    RegisterOptionProperties<TOptionsObject>(OptionsObjectProperties());
    // SaveInterval is registered on its own because it reads and writes two settings, not one.
    TOptionsObject::Commands().Property(
        "SaveInterval", [](TOptionsObject &self) { return SaveIntervalOption(self.App()); },
        [](TOptionsObject &self, const Variant &v) { SetSaveIntervalOption(self.App(), v); });

    TWindowObject::Commands().Property("View", [](TWindowObject &self) {
        // Called only for its check: getting View throws once the window's document is closed.
        self.Document();
        return self.Shared<TViewObject>();
    });
    RegisterOptionProperties<TViewObject>(ViewProperties());
}
