// An object that answers late-bound calls by name: the one interface that the word processor's
// objects implement, and that both the macro languages and automation clients call.
#pragma once

#include "Exception.h"
#include "Variant.h"

enum class TInvokeKind { PropertyGet, PropertyPut, Method };

// What went wrong in a call. The macro error log tells a name the word processor does not know
// (UnknownMember, UnknownArgument) apart from an error that the word processor itself raised.
enum class TOleErrorKind { Failed, UnknownMember, UnknownArgument, BadArgument, Disconnected };

class EOleError : public Exception {
public:
    explicit EOleError(const QString &message, TOleErrorKind kind = TOleErrorKind::Failed)
        : Exception(message), FKind(kind) {}
    TOleErrorKind Kind() const { return FKind; }

private:
    TOleErrorKind FKind;
};

// The error of a call whose caller asked for it to be left here (TCallArgs::Failure).
struct TCallFailure {
    bool Failed = false;
    QString Message;
    TOleErrorKind Kind = TOleErrorKind::Failed;
};

// Fails the call with `error`: leaves it in the caller's TCallFailure when there is one (the
// call then answers Empty and should do nothing more), else throws it.
inline Variant FailCall(const TCallArgs &args, const EOleError &error)
{
    if (!args.Failure)
        throw error;
    *args.Failure = {true, error.Message(), error.Kind()};
    return Variant();
}

class TAutoObject : public std::enable_shared_from_this<TAutoObject> {
public:
    virtual ~TAutoObject() = default;

    // The class name shown in messages ("Selection", "Document", "WordBasic").
    virtual QString ClassName() const = 0;

    // Property get, property put (the new value is the last positional argument) or method
    // call. Names match without case. Throws EOleError (or fails by FailCall); a name the
    // object does not have gives kind UnknownMember, an argument name it does not take gives
    // UnknownArgument.
    virtual Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) = 0;

    // Helpers for callers.
    Variant Get(const QString &name, const TCallArgs &args = {}) { return Invoke(name, TInvokeKind::PropertyGet, args); }
    void Set(const QString &name, const Variant &value)
    {
        TCallArgs a;
        a.Positional << value;
        Invoke(name, TInvokeKind::PropertyPut, a);
    }
    Variant Call(const QString &name, const TCallArgs &args = {}) { return Invoke(name, TInvokeKind::Method, args); }

protected:
    [[noreturn]] void UnknownMember(const QString &name) const
    {
        throw EOleError(QString("%1 has no member \"%2\"").arg(ClassName(), name), TOleErrorKind::UnknownMember);
    }
};
