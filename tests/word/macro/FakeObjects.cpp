/*
 * Records the calls made on a tree of fake automation objects into one list shared by the root and
 * all its children. Invoke looks members up by lower-cased name, runs a registered handler if
 * there is one, and otherwise hands back a child object made on demand. A child's path is its
 * parent's path followed by a dot and the member name, so recorded lines read like
 * "Selection.Find.Execute()". FakeCollection builds a strict object that answers Count and a
 * 1-based Item for For Each.
 */
#include "FakeObjects.h"

TFakeObject::TFakeObject(const QString &path, std::shared_ptr<QStringList> calls, bool lenient)
    : FPath(path), FCalls(std::move(calls)), FLenient(lenient)
{
}

std::shared_ptr<TFakeObject> TFakeObject::Create(const QString &path, bool lenient)
{
    // Create starts a fresh call list. Children made through Child share the list of their parent
    // instead.
    return std::make_shared<TFakeObject>(path, std::make_shared<QStringList>(), lenient);
}

QString TFakeObject::ValueText(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return "Empty";
    // Strings are quoted but not escaped, so embedded quotes appear raw in the recorded line.
    case Variant::Type::String: return "\"" + v.ToString() + "\"";
    case Variant::Type::Object: return "[" + v.ToObject()->ClassName() + "]";
    case Variant::Type::Date: return "[date]";
    default: return v.ToString();
    }
}

QString TFakeObject::ArgsText(const TCallArgs &args)
{
    QStringList parts;
    for (const Variant &v : args.Positional)
        parts << ValueText(v);
    for (const TNamedArg &a : args.Named)
        parts << a.Name + "=" + ValueText(a.Value);
    return parts.join(", ");
}

void TFakeObject::Answer(const QString &name, const Variant &value)
{
    // The handler captures the value by copy. It returns the same value for gets, puts and method
    // calls.
    On(name, [value](TInvokeKind, const TCallArgs &) { return value; });
}

void TFakeObject::On(const QString &name, THandler handler)
{
    // Keys are lower-cased, so a later On or Answer for the same name in any case replaces the
    // earlier handler.
    FHandlers.insert(name.toLower(), std::move(handler));
}

std::shared_ptr<TFakeObject> TFakeObject::Child(const QString &name)
{
    // The reference into the hash lets the first call store the new child in place. Later calls
    // return that same object, together with any answers already set on it.
    std::shared_ptr<TFakeObject> &child = FChildren[name.toLower()];
    if (!child)
        child = std::make_shared<TFakeObject>(Prefix() + name, FCalls, FLenient);
    return child;
}

Variant TFakeObject::Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args)
{
    const QString key = name.toLower();
    const auto handler = FHandlers.constFind(key);
    // A name counts as known if it has a handler, already has a child, or the object is lenient.
    // Otherwise it is passed to UnknownMember before anything is recorded.
    const bool known = handler != FHandlers.constEnd() || FChildren.contains(key) || FLenient;
    if (!known)
        UnknownMember(name);
    if (kind == TInvokeKind::PropertyPut) {
        // For a put, the last positional argument is the value and the rest is the index. For
        // example, arguments [2, 5] put to Item are recorded as "Item(2)=5".
        TCallArgs index = args;
        const Variant value = index.Positional.isEmpty() ? Variant() : index.Positional.takeLast();
        const QString indexText = index.Count() ? "(" + ArgsText(index) + ")" : QString();
        FCalls->append(Prefix() + name + indexText + "=" + ValueText(value));
    } else if (kind == TInvokeKind::Method) {
        FCalls->append(Prefix() + name + "(" + ArgsText(args) + ")");
    }
    if (handler != FHandlers.constEnd())
        return handler.value()(kind, args);
    // A put without a handler returns Empty. A get or call returns the child, which also comes
    // back for a strict object that already has that child.
    if (kind == TInvokeKind::PropertyPut)
        return Variant();
    return Variant(TAutoObjectPtr(Child(name)));
}

std::shared_ptr<TFakeObject> FakeCollection(const QString &path, std::shared_ptr<QStringList> calls,
                                            const QList<Variant> &items)
{
    auto collection = std::make_shared<TFakeObject>(path, std::move(calls), false);
    collection->Answer("Count", Variant(qint64(items.size())));
    collection->On("Item", [items](TInvokeKind, const TCallArgs &args) {
        // The index is 1-based, and any value outside 1 to Count raises EOleError.
        const qint64 i = args.Get("Index", 0).ToInteger();
        if (i < 1 || i > items.size())
            throw EOleError("The requested member of the collection does not exist");
        return items[i - 1];
    });
    return collection;
}
