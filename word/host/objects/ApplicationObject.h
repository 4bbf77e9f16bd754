// The Application object, the root of VBA and of "Word.Application": the program's window
// (Visible, WindowState, ScreenUpdating), Quit, Documents, ActiveDocument, NormalTemplate and
// Run. The object model registers the other global names of VBA (Selection, Options, Dialogs,
// ActiveWindow ...) on the same table.
#pragma once

#include "HostObject.h"

class TApplicationObject : public THostObject<TApplicationObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Application"; }
};

void RegisterApplicationMembers();
