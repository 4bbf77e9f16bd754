// Word's built-in dialogs as VBA reaches them: Dialogs(wdDialogFormatFont) and
// Dialogs(wdDialogFormatParagraph). A field the macro has not set reads the selection's value;
// what the macro sets is kept, and Execute (or Show, which answers -1 as for OK: nothing is
// shown) applies the fields that were set to the selection, as WordBasic's FormatFont and
// FormatParagraph do.
#pragma once

#include "HostObject.h"

#include <utility>
#include <vector>

class TDialogsObject : public THostObject<TDialogsObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Dialogs"; }
};

// The fields a macro set on a dialog, by their number in the dialog (TFontField,
// TParagraphField), in the order they were first set: a handful at most, so a list is cheaper
// to fill, search and drop than a hash.
class TDialogFields {
public:
    using TField = std::pair<int, Variant>;

    // Null when the field was not set.
    const Variant *Find(int field) const
    {
        for (const TField &f : FFields)
            if (f.first == field)
                return &f.second;
        return nullptr;
    }
    void Set(int field, const Variant &value)
    {
        for (TField &f : FFields)
            if (f.first == field) {
                f.second = value;
                return;
            }
        if (FFields.empty())
            FFields.reserve(FieldsAtMost);
        FFields.emplace_back(field, value);
    }
    // No field set; the room made for them stays.
    void Clear() { FFields.clear(); }
    std::vector<TField>::const_iterator begin() const { return FFields.begin(); }
    std::vector<TField>::const_iterator end() const { return FFields.end(); }

private:
    // Room made at the first field: the Format Font dialog has seven.
    static constexpr size_t FieldsAtMost = 8;
    std::vector<TField> FFields;
};

class TDialogObject : public THostObject<TDialogObject> {
public:
    TDialogObject(TWordApp &app, int dialog) : THostObject(app), FDialog(dialog) {}
    QString ClassName() const override { return "Dialog"; }
    int Dialog() const { return FDialog; }
    // The fields the macro set.
    TDialogFields &Fields() { return FFields; }
    // As if made anew (THostObject::Reused).
    void Reset(int dialog)
    {
        FDialog = dialog;
        FFields.Clear();
    }

private:
    int FDialog;
    TDialogFields FFields;
};
