// A stand-in for the word processor's objects in the language tests: every object records the
// calls made on it into one shared list, as lines like
//     Insert("abc")                      a method call (a command, or a member with arguments)
//     Selection.TypeText(Text="a")       a member of a member, with a named argument
//     Options.Pagination=False           a property put
// (property reads without arguments and names it does not know are not recorded). Members
// answer from a table of values or handlers. A strict object raises EOleError UnknownMember
// for any other name; a lenient one answers with a child object named after the member, so
// that whole macros run against it.
#pragma once

#include "AutoObject.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class TFakeObject : public TAutoObject {
public:
    using THandler = std::function<Variant(TInvokeKind, const TCallArgs &)>;

    TFakeObject(const QString &path, std::shared_ptr<QStringList> calls, bool lenient);
    static std::shared_ptr<TFakeObject> Create(const QString &path, bool lenient = false);

    QString ClassName() const override { return FPath.isEmpty() ? QString("Root") : FPath; }
    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override;

    // A member that answers `value` (puts are recorded and ignored).
    void Answer(const QString &name, const Variant &value);
    void On(const QString &name, THandler handler);
    // A member that is an object of its own, with the same recording and strictness.
    std::shared_ptr<TFakeObject> Child(const QString &name);

    QStringList &Calls() { return *FCalls; }
    static QString ArgsText(const TCallArgs &args);
    static QString ValueText(const Variant &v);

private:
    QString FPath;
    std::shared_ptr<QStringList> FCalls;
    bool FLenient;
    QHash<QString, THandler> FHandlers;
    QHash<QString, std::shared_ptr<TFakeObject>> FChildren;

    QString Prefix() const { return FPath.isEmpty() ? QString() : FPath + "."; }
};

// A collection for For Each: Count and Item(i) over the given values.
std::shared_ptr<TFakeObject> FakeCollection(const QString &path, std::shared_ptr<QStringList> calls,
                                            const QList<Variant> &items);
