// The Selection object: the active document's selection (THostDocument::Selection).
//
// This file holds what the program itself needs of it: Selection.TypeText and
// Selection.Information(wdWithInTable), and the typing rule that WordBasic's Insert shares.
// The object model registers the rest of Selection's members on the same table.
#pragma once

#include "HostObject.h"

class TSelectionObject : public THostObject<TSelectionObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Selection"; }
    // The active document; throws EOleError when none is open.
    THostDocument &Document() const { return *App().RequireActiveDocument(); }
};

// Word's number for Information(wdWithInTable) and SelInfo(12).
constexpr int wdWithInTable = 12;

