// The Normal template and its macro project as VBA sees them:
// NormalTemplate.VBProject.VBComponents with Add (ComponentType 1, a standard module named
// Module1, Module2 ... by the first free number), Item (name, or 1-based index), Count and
// Remove (a component); a component's Name (read and set) and its CodeModule, whose
// AddFromFile appends a text file's lines (in the settings code page) to the module's code.
//
// A component object refers to its module while it is part of the project; after Remove every
// call on it fails.
#pragma once

#include "HostObject.h"
#include "MacroStore.h"

class TTemplateObject : public THostObject<TTemplateObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Template"; }
};

class TVBProjectObject : public THostObject<TVBProjectObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "VBProject"; }
};

class TVBComponentsObject : public THostObject<TVBComponentsObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "VBComponents"; }
};

class TVBComponentObject : public THostObject<TVBComponentObject> {
public:
    TVBComponentObject(TWordApp &app, TVbaComponentPtr component) : THostObject(app), FComponent(std::move(component)) {}
    QString ClassName() const override { return "VBComponent"; }
    const TVbaComponentPtr &Component() const { return FComponent; }

private:
    TVbaComponentPtr FComponent;
};

class TCodeModuleObject : public THostObject<TCodeModuleObject> {
public:
    TCodeModuleObject(TWordApp &app, TVbaComponentPtr component) : THostObject(app), FComponent(std::move(component)) {}
    QString ClassName() const override { return "CodeModule"; }
    const TVbaComponentPtr &Component() const { return FComponent; }

private:
    TVbaComponentPtr FComponent;
};

void RegisterTemplateMembers();
