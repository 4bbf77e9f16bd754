// The program's window: ScreenUpdating, AppMaximize, AppMinimize and AppClose.
//
// AppMaximize and AppMinimize take an optional window name first (only this program's own
// window exists) and a state: 1 maximizes (and shows the program) or minimizes, 0 restores.
// Without a state they answer whether the window is maximized (minimized).
#include "ObjectArgs.h"
#include "WordBasicObject.h"

namespace {

// The state argument of AppMaximize and AppMinimize, or null when there is none.
const Variant *StateArg(const TCallArgs &args)
{
    if (const Variant *state = args.Find("State"))
        return state;
    const int index = !args.Positional.isEmpty() && args.Positional.front().IsString() ? 1 : 0;
    return index < args.Positional.size() ? &args.Positional[index] : nullptr;
}

} // namespace

void RegisterWordBasicAppCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("ScreenUpdating", {"On"}, [](TWordBasicObject &self, const TCallArgs &args) {
        if (const Variant *on = args.Find("On", 0))
            self.App().SetScreenUpdating(on->ToBool());
        return WordBasicBool(self.App().ScreenUpdating());
    });
    t.Method("AppMaximize", {"WindowName", "State"}, [](TWordBasicObject &self, const TCallArgs &args) {
        TWordApp &app = self.App();
        if (const Variant *state = StateArg(args)) {
            if (state->ToBool()) {
                app.SetWindowState(wdWindowStateMaximize);
                app.SetVisible(true);
            } else if (app.WindowState() == wdWindowStateMaximize) {
                app.SetWindowState(wdWindowStateNormal);
            }
        }
        return WordBasicBool(app.WindowState() == wdWindowStateMaximize);
    });
    t.Method("AppMinimize", {"WindowName", "State"}, [](TWordBasicObject &self, const TCallArgs &args) {
        TWordApp &app = self.App();
        if (const Variant *state = StateArg(args)) {
            if (state->ToBool())
                app.SetWindowState(wdWindowStateMinimize);
            else if (app.WindowState() == wdWindowStateMinimize)
                app.SetWindowState(wdWindowStateNormal);
        }
        return WordBasicBool(app.WindowState() == wdWindowStateMinimize);
    });
    t.Method("AppClose", {"WindowName"}, [](TWordBasicObject &self, const TCallArgs &) {
        self.App().Quit(TSaveChoice::Prompt);
        return Variant();
    });
}
