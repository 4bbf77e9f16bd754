// The members of one class of the word processor's automation objects, by name without case.
//
// Every object class (Application, Document, the WordBasic object, ...) has one table, filled
// once at start by registration functions (Registrations.h), so that each part of the object
// model registers its own members in files of its own. A call looks its name up once in a hash
// of case-folded names; a name as a macro spells it is remembered, so that the next call
// spelled the same way finds its member without folding the name again. The names called last
// are kept besides in slots picked by where their text lies: a compiled macro passes the same
// strings call after call, and finds them there without hashing them. Three kinds of member:
//
//   - a method, with its argument names in positional order: a named argument that is not
//     among them is an UnknownArgument, more positional arguments than names a BadArgument.
//     A method answers a property read as well (VBA reads `Documents.Add` as a value);
//   - a property, with a getter and an optional setter. Read with arguments, it hands them to
//     the default member "Item" of the object it gives (`Documents(1)`, `VBComponents(n)`);
//   - a raw handler that sees the kind of call and every argument.
//
// A name is registered once: a second registration of it is refused, so that no part of the
// object model silently replaces another's member.
// Errors: EOleError passes as it is, and so does a macro error of a macro that a member ran;
// any other Exception becomes an EOleError of kind Failed with the same text.
#pragma once

#include "AutoObject.h"
#include "MacroError.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

// The form in which names of members, options and dialog fields are compared: without case.
QString MemberKey(const QString &name);

namespace CommandTableDetail {
// True when every named argument is among the names and the positional ones are not too many.
bool ArgumentsFit(const QStringList &params, const TCallArgs &args);
// Throws the error of arguments that do not fit (UnknownArgument, else BadArgument).
[[noreturn]] void RefuseArguments(const QString &member, const QStringList &params, const TCallArgs &args);
[[noreturn]] void ReadOnly(const QString &member);
[[noreturn]] void NotAssignable(const QString &member);
[[noreturn]] void NoArguments(const QString &member);
[[noreturn]] void RegisteredTwice(const QString &member);
} // namespace CommandTableDetail

template <class TObject>
class TCommandTable {
public:
    using TMethod = std::function<Variant(TObject &self, const TCallArgs &args)>;
    using TGetter = std::function<Variant(TObject &self)>;
    using TSetter = std::function<void(TObject &self, const Variant &value)>;
    using THandler = std::function<Variant(TObject &self, TInvokeKind kind, const TCallArgs &args)>;

    void Method(const QString &name, const QStringList &params, TMethod method)
    {
        Register(name, [name, params, method](TObject &self, TInvokeKind kind, const TCallArgs &args) {
            if (kind == TInvokeKind::PropertyPut)
                CommandTableDetail::NotAssignable(self.ClassName() + "." + name);
            // The member's full name only for the error: building it costs more than the check.
            if (!CommandTableDetail::ArgumentsFit(params, args))
                CommandTableDetail::RefuseArguments(self.ClassName() + "." + name, params, args);
            return method(self, args);
        });
    }

    void Property(const QString &name, TGetter get, TSetter set = {})
    {
        Register(name, [name, get, set](TObject &self, TInvokeKind kind, const TCallArgs &args) {
            if (kind == TInvokeKind::PropertyPut) {
                if (!set)
                    CommandTableDetail::ReadOnly(self.ClassName() + "." + name);
                if (args.Positional.size() != 1 || !args.Named.isEmpty())
                    CommandTableDetail::NoArguments(self.ClassName() + "." + name);
                set(self, args.Positional.front());
                return Variant();
            }
            const Variant value = get(self);
            if (args.Count() == 0)
                return value;
            if (!value.IsObject())
                CommandTableDetail::NoArguments(self.ClassName() + "." + name);
            return value.ToObject()->Invoke("Item", TInvokeKind::Method, args);
        });
    }

    // Throws Exception "<name> is registered twice" for a name the table already has.
    void Register(const QString &name, THandler handler)
    {
        const QString key = MemberKey(name);
        if (FMembers.contains(key))
            CommandTableDetail::RegisteredTwice(name);
        FMembers.insert(key, std::make_shared<const THandler>(std::move(handler)));
        FSpellings.clear();
        FRecent.fill({});
    }

    bool Has(const QString &name) const { return FMembers.contains(MemberKey(name)); }

    Variant Invoke(TObject &self, const QString &name, TInvokeKind kind, const TCallArgs &args) const
    {
        // Held while it runs: a member may call members of the same class.
        std::shared_ptr<const THandler> handler;
        TRecentName &recent = FRecent[RecentSlot(name)];
        if (recent.Handler && recent.Name == name) {
            handler = recent.Handler;
        } else if (const auto spelled = FSpellings.constFind(name); spelled != FSpellings.cend()) {
            handler = *spelled;
            recent = {name, handler};
        } else {
            const auto it = FMembers.constFind(MemberKey(name));
            if (it == FMembers.cend())
                return FailCall(args, EOleError(QString("%1 has no member \"%2\"").arg(self.ClassName(), name),
                                                TOleErrorKind::UnknownMember));
            handler = *it;
            FSpellings.insert(name, handler);
            recent = {name, handler};
        }
        try {
            return (*handler)(self, kind, args);
        } catch (const EOleError &) {
            throw;
        } catch (const EMacroError &) {
            throw;
        } catch (const Exception &e) {
            throw EOleError(e.Message(), TOleErrorKind::Failed);
        }
    }

private:
    QHash<QString, std::shared_ptr<const THandler>> FMembers;
    // The members by the names as callers spelled them (only names that were found).
    mutable QHash<QString, std::shared_ptr<const THandler>> FSpellings;
    // The names called last, each in the slot of where its text lies (a slot's name is checked
    // in full: another string at the same place is another name).
    struct TRecentName {
        QString Name;
        std::shared_ptr<const THandler> Handler;
    };
    static constexpr size_t RecentNameSlots = 64;
    mutable std::array<TRecentName, RecentNameSlots> FRecent;

    static size_t RecentSlot(const QString &name)
    {
        return size_t((quint64(quintptr(name.constData())) * 0x9E3779B97F4A7C15ull) >> 58);
    }
};

// An automation object that answers through its class's table.
template <class TSelf>
class TTableObject : public TAutoObject {
public:
    static TCommandTable<TSelf> &Commands()
    {
        static TCommandTable<TSelf> table;
        return table;
    }

    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        return Commands().Invoke(static_cast<TSelf &>(*this), name, kind, args);
    }
};
