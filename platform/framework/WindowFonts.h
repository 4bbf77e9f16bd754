// The fonts the windows are drawn in, named as the windows were designed ("MS Sans
// Serif"); the screen shows the closest installed face.
#pragma once

#include <QFont>

// "MS Sans Serif" in points: the windows' font (8) and the title label of a parameters window (10).
QFont SansSerifFont(int points);
// "MS Sans Serif" with a character height in pixels, for the dialogs designed that way.
QFont SansSerifPixelFont(int pixels, bool bold = false);
