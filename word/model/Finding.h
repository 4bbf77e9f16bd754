// Finding text forward from the selection: WordBasic's EditFind, RepeatFind and EditFindFound(),
// VBA's Selection.Find.Execute and .Found, and the built-in macro "RepeatFind".
//
// A search runs from the end of the selection to the end of the document, without wrapping;
// "^#" in the text matches any digit. Found, the match is selected; not found, the selection
// stays. Each document keeps its last search and whether it found something, so that RepeatFind
// repeats that search with the same options and sets the same flag.
#pragma once

#include "HostDocument.h"

class TWordApp;

struct TFindRequest {
    QString Text;
    bool MatchCase = false;
};

// Runs the search, remembers it as the document's last and returns whether it found the text.
bool FindForward(THostDocument &document, const TFindRequest &request);
// The document's last search again; false when there was none.
bool RepeatLastFind(THostDocument &document);
// Whether the document's last search found its text.
bool LastFindFound(THostDocument &document);

// Registers the built-in macro "RepeatFind" (RepeatLastFind on the active document) with the
// program, once; the commands that search and VBA's Selection call it, so that it is there
// before any macro can ask for it.
void ProvideRepeatFindMacro(TWordApp &app);
