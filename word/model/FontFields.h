// The character format fields that WordBasic's FormatFont, the Format Font dialog
// (Dialogs(wdDialogFormatFont)) and VBA's Font object set and read, under their names:
// Font (Name), Points (Size), Bold, Italic, Underline, Strikethrough, Color (ColorIndex).
//
// Colours travel as Word's colour index: 1 black, 2 blue, 3 aqua (turquoise), 4 lime (bright
// green), 5 fuchsia (pink), 6 red, 7 yellow, 8 white, 9 navy, 10 teal, 11 green, 12 purple
// (violet), 13 maroon (dark red), 14 olive (dark yellow), 15 gray, 16 silver; 0 is automatic.
#pragma once

#include "DocumentFormats.h"
#include "Variant.h"

#include <optional>

enum class TFontField { Font, Points, Bold, Italic, Underline, StrikeThrough, Color };

// The field a name stands for: the dialog's and FormatFont's names, and the Font object's
// (Name, Size, ColorIndex). Names match without case.
std::optional<TFontField> FontFieldNamed(const QString &name);

// Adds the field's value to the change; throws EOleError (BadArgument) for a value Word refuses.
void SetFontField(TCharFormatChange &change, TFontField field, const Variant &value);
// The field's value in a format, as VBA reads it (True/False, points, colour index).
Variant FontFieldValue(const TCharFormat &format, TFontField field);

QColor ColorOfIndex(int index);
// 0 for a colour that has no index of its own (and for automatic).
int IndexOfColor(const QColor &color);
