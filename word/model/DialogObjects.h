// Word's built-in dialogs as VBA reaches them: Dialogs(wdDialogFormatFont) and
// Dialogs(wdDialogFormatParagraph). A field the macro has not set reads the selection's value;
// what the macro sets is kept, and Execute (or Show, which answers -1 as for OK: nothing is
// shown) applies the fields that were set to the selection, as WordBasic's FormatFont and
// FormatParagraph do.
#pragma once

#include "HostObject.h"

#include <QHash>

class TDialogsObject : public THostObject<TDialogsObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Dialogs"; }
};

class TDialogObject : public THostObject<TDialogObject> {
public:
    TDialogObject(TWordApp &app, int dialog) : THostObject(app), FDialog(dialog) {}
    QString ClassName() const override { return "Dialog"; }
    int Dialog() const { return FDialog; }
    // The fields the macro set, by case-folded name.
    QHash<QString, Variant> &Fields() { return FFields; }

private:
    int FDialog;
    QHash<QString, Variant> FFields;
};
