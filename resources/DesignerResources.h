// The designer's bitmaps (designer.qrc): the tile of the main window's MDI client area. Like
// mervolt.qrc they live in the static library, so whoever reads one calls
// InitDesignerResources() first.
#pragma once

// Registers the resources once; later calls do nothing.
void InitDesignerResources();

// The 47 x 26 bitmap tiled over the MDI client area.
constexpr const char *BackgroundBitmap = ":/designer/background.bmp";
