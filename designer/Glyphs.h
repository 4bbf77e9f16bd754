// The designer's own pictures that are drawn in code: the program's icon, shown by the main
// window and every window inside it, and the disabled state of the toolbar's glyphs.
#pragma once

#include <QIcon>

// A page of a document with a table on it, at 16, 32 and 48 pixels.
QIcon ProgramIcon();

// `glyph` at `size` for the enabled button, and for the disabled one the same shape flat and
// faded into the toolbar, as a speed button's second glyph: it greys out whatever its colours.
QIcon TwoStateGlyph(const QIcon &glyph, const QSize &size);
