#include "TemplateObjects.h"

#include "ObjectArgs.h"
#include "TextFile.h"

#include <QFileInfo>

namespace {

// vbext_ct_StdModule: the only kind of component the word processor's macros are written in.
constexpr int StandardModule = 1;

void CheckInProject(TWordApp &app, const TVbaComponentPtr &component)
{
    if (!app.NormalTemplate().Contains(component))
        throw EOleError("The object has been deleted (the component was removed from the project)",
                        TOleErrorKind::Failed);
}

TVbaComponentPtr ComponentItem(TWordApp &app, const Variant &index)
{
    TMacroStore &store = app.NormalTemplate();
    if (index.IsString()) {
        const TVbaComponentPtr component = store.FindComponent(index.ToString());
        if (!component)
            throw EOleError(QString("Subscript out of range: the project has no component \"%1\"").arg(index.ToString()),
                            TOleErrorKind::Failed);
        return component;
    }
    return store.Component(int(index.ToInteger()));
}

void RegisterComponentsMembers()
{
    auto &t = TVBComponentsObject::Commands();
    t.Property("Count", [](TVBComponentsObject &self) { return Variant(self.App().NormalTemplate().ComponentCount()); });
    t.Method("Item", {"Index"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        return self.Make<TVBComponentObject>(ComponentItem(self.App(), RequiredArg(args, "VBComponents.Item", "Index", 0)));
    });
    t.Method("Add", {"ComponentType"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        const qint64 type = RequiredArg(args, "VBComponents.Add", "ComponentType", 0).ToInteger();
        if (type != StandardModule)
            throw EOleError(QString("VBComponents.Add: only standard modules (ComponentType 1) can be added, not %1").arg(type),
                            TOleErrorKind::BadArgument);
        return self.Make<TVBComponentObject>(self.App().NormalTemplate().AddComponent());
    });
    t.Method("Remove", {"VBComponent"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        const auto component = ObjectArg<TVBComponentObject>(
            RequiredArg(args, "VBComponents.Remove", "VBComponent", 0), "VBComponents.Remove", "a component");
        self.App().NormalTemplate().RemoveComponent(component->Component());
        return Variant();
    });
}

void RegisterComponentMembers()
{
    auto &t = TVBComponentObject::Commands();
    t.Property(
        "Name",
        [](TVBComponentObject &self) {
            CheckInProject(self.App(), self.Component());
            return Variant(self.Component()->Name);
        },
        [](TVBComponentObject &self, const Variant &v) {
            CheckInProject(self.App(), self.Component());
            self.App().NormalTemplate().RenameComponent(self.Component(), v.ToString());
        });
    t.Property("CodeModule", [](TVBComponentObject &self) {
        CheckInProject(self.App(), self.Component());
        return self.Make<TCodeModuleObject>(self.Component());
    });

    auto &c = TCodeModuleObject::Commands();
    c.Method("AddFromFile", {"FileName"}, [](TCodeModuleObject &self, const TCallArgs &args) {
        CheckInProject(self.App(), self.Component());
        const QString path = RequiredText(args, "CodeModule.AddFromFile", "FileName", 0);
        self.App().NormalTemplate().AppendCode(self.Component(), ReadTextFile(QFileInfo(path).absoluteFilePath()));
        return Variant();
    });
}

} // namespace

void RegisterTemplateMembers()
{
    TTemplateObject::Commands().Property("VBProject", [](TTemplateObject &self) { return self.Make<TVBProjectObject>(); });
    TVBProjectObject::Commands().Property("VBComponents",
                                          [](TVBProjectObject &self) { return self.Make<TVBComponentsObject>(); });
    RegisterComponentsMembers();
    RegisterComponentMembers();
}
