// The base of the word processor's automation objects: answers through its class's member
// table (CommandTable.h) and knows the program's state.
//
// Each class registers its members once at start in a RegisterXxxMembers function, through
// TSomeObject::Commands().Method / .Property / .Register; a member's handler gets the object
// (`self.App()` is the program's TWordApp) and the call's arguments.
#pragma once

#include "CommandTable.h"
#include "WordApp.h"

#include <array>

template <class TSelf>
class THostObject : public TTableObject<TSelf> {
public:
    explicit THostObject(TWordApp &app) : FApp(app) {}
    TWordApp &App() const { return FApp; }

    // A new object of class T (one of these) as a call's result.
    template <class T, class... TArgs>
    Variant Make(TArgs &&...args) const
    {
        return Variant(TAutoObjectPtr(std::make_shared<T>(FApp, std::forward<TArgs>(args)...)));
    }

    // The object of class T, a class whose objects hold nothing but the program (any two of
    // them act alike), as a call's result: the program keeps one, made at the first use, and
    // hands out that one every time.
    template <class T>
    Variant Shared() const
    {
        std::shared_ptr<T> &object = FApp.Extensions().template Get<TSharedObject<T>>().Object;
        if (!object)
            object = std::make_shared<T>(FApp);
        return Variant(TAutoObjectPtr(object));
    }

    // A new object of class T as a call's result, as Make gives, for a class whose objects are
    // made again and again (a Range for every statement): one made before that nothing holds any
    // more is set up afresh with T::Reset(args...) instead. Nothing can tell it from a new one.
    template <class T, class... TArgs>
    Variant Reused(TArgs &&...args) const
    {
        TSpareObjects<T> &spare = FApp.Extensions().template Get<TSpareObjects<T>>();
        for (std::shared_ptr<T> &object : spare.Objects)
            if (object && object.use_count() == 1) {
                object->Reset(std::forward<TArgs>(args)...);
                return Variant(TAutoObjectPtr(object));
            }
        std::shared_ptr<T> &slot = spare.Objects[spare.Next++ % spare.Objects.size()];
        slot = std::make_shared<T>(FApp, std::forward<TArgs>(args)...);
        return Variant(TAutoObjectPtr(slot));
    }

private:
    template <class T>
    struct TSharedObject {
        std::shared_ptr<T> Object;
    };
    // Two: a statement such as `Set dlg = Dialogs(...)` asks for the next object while the
    // variable still holds the last one.
    template <class T>
    struct TSpareObjects {
        std::array<std::shared_ptr<T>, 2> Objects;
        size_t Next = 0;
    };

    TWordApp &FApp;
};

// The object of class T behind an argument (a proxy that came back is the server's own
// object again); throws EOleError (BadArgument) naming the member when it is none.
template <class T>
std::shared_ptr<T> ObjectArg(const Variant &value, const QString &member, const QString &what)
{
    auto object = std::dynamic_pointer_cast<T>(value.ToObject());
    if (!object)
        throw EOleError(QString("%1 needs %2").arg(member, what), TOleErrorKind::BadArgument);
    return object;
}
