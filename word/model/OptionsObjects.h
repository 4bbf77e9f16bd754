// The Options object (the program's options, ModelOptions.h), the active Window and its View
// (Draft, FieldShading: kept as the program's options too, for every window).
#pragma once

#include "ModelObject.h"

class TOptionsObject : public THostObject<TOptionsObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Options"; }
};

class TWindowObject : public TDocumentBound<TWindowObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Window"; }
};

class TViewObject : public THostObject<TViewObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "View"; }
};
