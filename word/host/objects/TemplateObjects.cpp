#include "TemplateObjects.h"

#include "ObjectArgs.h"
#include "TextFile.h"

#include <QFileInfo>
#include <optional>

namespace {

// The path made absolute and clean. One that is so already (as the engine passes them) is
// taken as it stands, with no QFileInfo made for it.
QString AbsolutePath(const QString &path)
{
    if (path.startsWith(u'/') && !path.endsWith(u'/') && !path.contains(u"/.") && !path.contains(u"//"))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

// vbext_ct_StdModule: the only kind of component the word processor's macros are written in.
constexpr int StandardModule = 1;

void CheckInProject(TWordApp &app, const TVbaComponentPtr &component)
{
    if (!app.NormalTemplate().Contains(component))
        throw EOleError("The object has been deleted (the component was removed from the project)",
                        TOleErrorKind::Failed);
}

// The error of the last name asked for that the project did not have: the same name fails
// batch after batch, and its message is not put together again.
struct TLastMissingComponent {
    QString Name;
    std::optional<EOleError> Error;
};

// The component by name or number; null (the call failed by FailCall) when there is none of that
// name: the go macro asks for its batch module before every batch, and it is gone each time.
TVbaComponentPtr ComponentItem(TWordApp &app, const Variant &index, const TCallArgs &args)
{
    TMacroStore &store = app.NormalTemplate();
    if (index.IsString()) {
        const QString name = index.ToString();
        const TVbaComponentPtr component = store.FindComponent(name);
        if (!component) {
            TLastMissingComponent &last = app.Extensions().Get<TLastMissingComponent>();
            if (!last.Error || last.Name != name) {
                last.Name = name;
                last.Error.emplace(QString("Subscript out of range: the project has no component \"%1\"").arg(name),
                                   TOleErrorKind::Failed);
            }
            FailCall(args, *last.Error);
        }
        return component;
    }
    return store.Component(int(index.ToInteger()));
}

void RegisterComponentsMembers()
{
    auto &t = TVBComponentsObject::Commands();
    t.Property("Count", [](TVBComponentsObject &self) { return Variant(self.App().NormalTemplate().ComponentCount()); });
    t.Method("Item", {"Index"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        const TVbaComponentPtr component = ComponentItem(self.App(), RequiredArg(args, QStringLiteral("VBComponents.Item"), QStringLiteral("Index"), 0), args);
        return component ? self.Make<TVBComponentObject>(component) : Variant();
    });
    t.Method("Add", {"ComponentType"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        const qint64 type = RequiredArg(args, QStringLiteral("VBComponents.Add"), QStringLiteral("ComponentType"), 0).ToInteger();
        if (type != StandardModule)
            throw EOleError(QString("VBComponents.Add: only standard modules (ComponentType 1) can be added, not %1").arg(type),
                            TOleErrorKind::BadArgument);
        return self.Make<TVBComponentObject>(self.App().NormalTemplate().AddComponent());
    });
    t.Method("Remove", {"VBComponent"}, [](TVBComponentsObject &self, const TCallArgs &args) {
        // After a failed Item the go macro removes nothing (an empty variable): a failure of
        // every batch, left to the caller rather than thrown.
        const Variant *value = args.Find(QStringLiteral("VBComponent"), 0);
        if (!value || value->IsEmpty()) {
            static const EOleError missing = MissingArgument("VBComponents.Remove", "VBComponent");
            return FailCall(args, missing);
        }
        const auto component = std::dynamic_pointer_cast<TVBComponentObject>(value->ToObject());
        if (!component)
            return FailCall(args, EOleError("VBComponents.Remove needs a component", TOleErrorKind::BadArgument));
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
        const QString path = RequiredText(args, QStringLiteral("CodeModule.AddFromFile"), QStringLiteral("FileName"), 0);
        self.App().NormalTemplate().AppendCode(self.Component(), ReadTextFile(AbsolutePath(path)));
        return Variant();
    });
}

} // namespace

void RegisterTemplateMembers()
{
    TTemplateObject::Commands().Property("VBProject", [](TTemplateObject &self) { return self.Shared<TVBProjectObject>(); });
    TVBProjectObject::Commands().Property("VBComponents",
                                          [](TVBProjectObject &self) { return self.Shared<TVBComponentsObject>(); });
    RegisterComponentsMembers();
    RegisterComponentMembers();
}
