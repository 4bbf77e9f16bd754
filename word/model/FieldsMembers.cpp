// The members of the selection's Fields: Count (the fields the selection touches) and Update.
#include "FieldsObject.h"
#include "Marks.h"
#include "ModelMembers.h"
#include "SelectionState.h"

void RegisterFieldsMembers()
{
    auto &t = TFieldsObject::Commands();
    t.Property("Count", [](TFieldsObject &self) {
        THostDocument &document = self.Document();
        const TRange s = CurrentSelection(document);
        qint64 count = 0;
        for (const TField &f : document.Model().Fields())
            if (f.Result.Start <= s.End && f.Result.End >= s.Start)
                ++count;
        return Variant(count);
    });
    t.Method("Update", {}, [](TFieldsObject &self, const TCallArgs &) {
        UpdateFieldsInSelection(self.Document());
        return Variant(qint64(0));
    });
}
