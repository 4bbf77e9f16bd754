// The Fields of the selection: Count, and Update, which refreshes the REF fields the selection
// touches (Marks.h) and answers 0 as Word does when all went well.
#pragma once

#include "ModelObject.h"

class TFieldsObject : public TDocumentBound<TFieldsObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Fields"; }
};
