// The options of the word processor that the object model carries (Tools > Options in Word),
// kept as settings of the program (TAppOptions) under their VBA names, and the WordBasic
// ToolsOptions dialogs' names for the same settings.
//
// Only ReplaceSelection changes what the program does (typing, Typing.h); the others are kept
// so that what a macro sets is what it reads back. Automatic saving is two settings, on/off and
// its minutes, as WordBasic has them; VBA's SaveInterval is 0 while it is off, and setting it to
// 0 switches it off.
#pragma once

#include "Variant.h"

#include <QString>
#include <vector>

class TAppOptions;
class TWordApp;

// The program's options with the object model's ones declared (on first use).
TAppOptions &ModelOptions(TWordApp &app);

// VBA's Options object and Window.View: the names they answer.
struct TOptionProperty {
    const char *Name;   // as VBA writes it
    const char *Option; // the setting
    bool Boolean;
};
const std::vector<TOptionProperty> &OptionsObjectProperties();
const std::vector<TOptionProperty> &ViewProperties();

// VBA's Options.SaveInterval.
Variant SaveIntervalOption(TWordApp &app);
void SetSaveIntervalOption(TWordApp &app, const Variant &minutes);

// A WordBasic ToolsOptions dialog: its command name and its arguments with their settings.
struct TOptionsDialog {
    const char *Command;
    std::vector<TOptionProperty> Arguments; // Name: the dialog argument
};
const std::vector<TOptionsDialog> &WordBasicOptionsDialogs();

// Sets one option from a macro's value, as a Boolean or a whole number.
void SetOptionValue(TWordApp &app, const TOptionProperty &property, const Variant &value);
Variant OptionValue(TWordApp &app, const TOptionProperty &property);
