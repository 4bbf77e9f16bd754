/*
 * Keeps each document's last search and its outcome in the document's extensions, beside the
 * app-wide record of whether RepeatFind is registered. FindForward stores the request before it
 * searches, so RepeatLastFind can run it again with the same options. LastFindFound only reads the
 * flag that the last search set.
 */
#include "Finding.h"

#include "SelectionState.h"
#include "WordApp.h"

namespace {

struct TRepeatFindMacro {
    bool Registered = false;
};

struct TFindState {
    TFindRequest Last;
    bool HasLast = false;
    bool Found = false;
};

} // namespace

bool FindForward(THostDocument &document, const TFindRequest &request)
{
    TFindState &state = document.Extensions().Get<TFindState>();
    state.Last = request;
    state.HasLast = true;
    // Empty text is never searched: the invalid range makes Found false and leaves the selection
    // where it was.
    const TRange match = request.Text.isEmpty()
        ? TRange()
        : document.Model().Find(CurrentSelection(document).End, request.Text, request.MatchCase);
    state.Found = match.IsValid();
    if (state.Found)
        SelectRange(document, match.Start, match.End);
    return state.Found;
}

bool RepeatLastFind(THostDocument &document)
{
    TFindState &state = document.Extensions().Get<TFindState>();
    if (!state.HasLast) {
        state.Found = false;
        return false;
    }
    return FindForward(document, state.Last);
}

bool LastFindFound(THostDocument &document)
{
    return document.Extensions().Get<TFindState>().Found;
}

void ProvideRepeatFindMacro(TWordApp &app)
{
    TRepeatFindMacro &macro = app.Extensions().Get<TRepeatFindMacro>();
    // This app-level flag makes a second call a no-op, so the macro is registered once however
    // many searches run.
    if (macro.Registered)
        return;
    macro.Registered = true;
    app.RegisterBuiltinMacro("RepeatFind", [&app] { RepeatLastFind(*app.RequireActiveDocument()); });
}
