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
// The names of named arguments a method was last called with that are among its argument
// names. A compiled macro passes the same strings call after call: a name kept here is known
// by where its text lies (a kept copy holds that text, so it cannot be another name's).
struct TKnownArgNames {
    std::array<QString, 4> Names;
    size_t Next = 0;
};
// True when every named argument is among the names and the positional ones are not too many.
// `known` is the method's own, kept from call to call.
bool ArgumentsFit(const QStringList &params, const TCallArgs &args, TKnownArgNames &known);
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
        TMember member;
        member.Params = params;
        member.Method = std::move(method);
        Add(name, std::move(member));
    }

    void Property(const QString &name, TGetter get, TSetter set = {})
    {
        TMember member;
        member.Get = std::move(get);
        member.Set = std::move(set);
        Add(name, std::move(member));
    }

    // Throws Exception "<name> is registered twice" for a name the table already has.
    void Register(const QString &name, THandler handler)
    {
        TMember member;
        member.Raw = std::move(handler);
        Add(name, std::move(member));
    }

    bool Has(const QString &name) const { return FMembers.contains(MemberKey(name)); }

    Variant Invoke(TObject &self, const QString &name, TInvokeKind kind, const TCallArgs &args) const
    {
        // Members are never dropped: the one found stays where it is while it runs, even when
        // it calls members of the same class.
        const TMember *member;
        TRecentName &recent = FRecent[RecentSlot(name)];
        if (recent.Member && SameName(recent.Name, name)) {
            member = recent.Member;
        } else if (const auto spelled = FSpellings.constFind(name); spelled != FSpellings.cend()) {
            member = *spelled;
            recent = {name, member};
        } else {
            const auto it = FMembers.constFind(MemberKey(name));
            if (it == FMembers.cend())
                return FailCall(args, EOleError(QString("%1 has no member \"%2\"").arg(self.ClassName(), name),
                                                TOleErrorKind::UnknownMember));
            member = it->get();
            FSpellings.insert(name, member);
            recent = {name, member};
        }
        try {
            return member->Call(self, kind, args);
        } catch (const EOleError &) {
            throw;
        } catch (const EMacroError &) {
            throw;
        } catch (const Exception &e) {
            throw EOleError(e.Message(), TOleErrorKind::Failed);
        }
    }

private:
    // One member: a method (Method, with its argument names), a property (Get, and Set unless
    // it is read-only) or a raw handler.
    struct TMember {
        QString Name; // as registered, for the messages
        QStringList Params;
        mutable CommandTableDetail::TKnownArgNames KnownArgNames;
        TMethod Method;
        TGetter Get;
        TSetter Set;
        THandler Raw;

        Variant Call(TObject &self, TInvokeKind kind, const TCallArgs &args) const
        {
            if (Raw)
                return Raw(self, kind, args);
            if (Method) {
                if (kind == TInvokeKind::PropertyPut)
                    CommandTableDetail::NotAssignable(self.ClassName() + "." + Name);
                // The member's full name only for the error: building it costs more than the check.
                if (!CommandTableDetail::ArgumentsFit(Params, args, KnownArgNames))
                    CommandTableDetail::RefuseArguments(self.ClassName() + "." + Name, Params, args);
                return Method(self, args);
            }
            if (kind == TInvokeKind::PropertyPut) {
                if (!Set)
                    CommandTableDetail::ReadOnly(self.ClassName() + "." + Name);
                if (args.Positional.size() != 1 || !args.Named.isEmpty())
                    CommandTableDetail::NoArguments(self.ClassName() + "." + Name);
                Set(self, args.Positional.front());
                return Variant();
            }
            Variant value = Get(self);
            if (args.Count() == 0)
                return value;
            if (!value.IsObject())
                CommandTableDetail::NoArguments(self.ClassName() + "." + Name);
            return value.ToObject()->Invoke("Item", TInvokeKind::Method, args);
        }
    };

    void Add(const QString &name, TMember member)
    {
        const QString key = MemberKey(name);
        if (FMembers.contains(key))
            CommandTableDetail::RegisteredTwice(name);
        member.Name = name;
        FMembers.insert(key, std::make_shared<const TMember>(std::move(member)));
        FSpellings.clear();
        FRecent.fill({});
    }

    // The members by case-folded name, each where it was made for the life of the table.
    QHash<QString, std::shared_ptr<const TMember>> FMembers;
    // The members by the names as callers spelled them (only names that were found).
    mutable QHash<QString, const TMember *> FSpellings;
    // The names called last, each in the slot of where its text lies (a slot's name is checked
    // in full: another string at the same place is another name).
    struct TRecentName {
        QString Name;
        const TMember *Member = nullptr;
    };
    static constexpr size_t RecentNameSlots = 64;
    mutable std::array<TRecentName, RecentNameSlots> FRecent;

    static size_t RecentSlot(const QString &name)
    {
        return size_t((quint64(quintptr(name.constData())) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    // The text the slot holds is the called one when both are the same string.
    static bool SameName(const QString &kept, const QString &name)
    {
        return (kept.constData() == name.constData() && kept.size() == name.size()) || kept == name;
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
