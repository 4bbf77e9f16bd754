// The word processor's own clipboard: EditCopy and EditPaste, Range.Copy and Range.Paste. It
// holds a copied range with its formatting, tables and fields, and the bookmarks that lay
// wholly inside it; pasting brings along those whose names the target document does not use
// yet, as Word does. One clipboard serves every document of the program.
#pragma once

#include "HostDocument.h"

class TWordApp;

void CopyToClipboard(TWordApp &app, THostDocument &document, int start, int end);
// Replaces start..end with the clipboard's content and returns the position behind it.
// Throws when the clipboard is empty.
int PasteFromClipboard(TWordApp &app, THostDocument &document, int start, int end);
