// The Find object of the selection (Selection.Find): Execute searches forward from the selection
// (Finding.h), Found tells whether the document's last search found its text.
#pragma once

#include "ModelObject.h"

class TFindObject : public TDocumentBound<TFindObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Find"; }
};
