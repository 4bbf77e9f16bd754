/*
 * Types text into the active document's selection and answers whether the selection starts in a
 * table. Application.Selection makes a new Selection object on each call, and TypeText and
 * Information reach the active document through it every time.
 */
#include "SelectionObject.h"

#include "ApplicationObject.h"
#include "ObjectArgs.h"

void TypeIntoSelection(TWordApp &app, THostDocument &document, const QString &text)
{
    TWordDocument &model = document.Model();
    const TRange selection = document.Selection();
    int end = 0;
    // An insertion point takes the text with the format for inserting there. A real selection is
    // replaced, formatted like its first character, only when the ReplaceSelection option is on;
    // otherwise the text goes in before it and the selected text stays.
    if (selection.Start == selection.End)
        end = model.InsertText(selection.Start, text, model.InsertionFormatAt(selection.Start));
    else if (app.Options().ReplaceSelection())
        end = model.ReplaceText(selection.Start, selection.End, text, model.CharFormatAt(selection.Start));
    else
        end = model.InsertText(selection.Start, text, model.InsertionFormatAt(selection.Start));
    // Leaves an insertion point after the typed text, at the position the model returned.
    document.SetSelection(end, end);
}

bool SelectionInTable(THostDocument &document)
{
    return document.Model().TableAt(document.Selection().Start) != nullptr;
}

void RegisterSelectionMembers()
{
    TApplicationObject::Commands().Property("Selection",
                                            [](TApplicationObject &self) { return self.Make<TSelectionObject>(); });

    auto &t = TSelectionObject::Commands();
    t.Method("TypeText", {"Text"}, [](TSelectionObject &self, const TCallArgs &args) {
        TypeIntoSelection(self.App(), self.Document(), RequiredArg(args, "Selection.TypeText", "Text", 0).ToString());
        return Variant();
    });
    t.Method("Information", {"Type"}, [](TSelectionObject &self, const TCallArgs &args) {
        const qint64 type = RequiredArg(args, "Selection.Information", "Type", 0).ToInteger();
        // Only wdWithInTable (12) is answered; any other type throws BadArgument.
        if (type != wdWithInTable)
            throw EOleError(QString("Selection.Information(%1) is not available").arg(type), TOleErrorKind::BadArgument);
        return Variant(SelectionInTable(self.Document()));
    });
}
