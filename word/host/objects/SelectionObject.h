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

// Types `text` into the document's selection. With ReplaceSelection on, the text replaces the
// selection and takes the format of its first character; otherwise it goes in front of it. At
// an insertion point it takes the format there. The selection ends as an insertion point
// behind the text.
void TypeIntoSelection(TWordApp &app, THostDocument &document, const QString &text);

// Whether the selection's start is inside a table (Information and SelInfo number 12).
bool SelectionInTable(THostDocument &document);

// Word's number for Information(wdWithInTable) and SelInfo(12).
constexpr int wdWithInTable = 12;

void RegisterSelectionMembers();
