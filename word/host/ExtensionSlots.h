// State that other parts of the word processor attach to an object of this one without
// changing its class: one value per type, made (default-constructed) when first asked for.
//
//     struct TFindState { QString LastText; bool Found = false; };
//     document.Extensions().Get<TFindState>().Found = true;
//
// An object holds a handful of slots, asked for on nearly every call of a macro: they are looked
// for in a short list by their type's identity, not hashed by its name.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

class TExtensionSlots {
public:
    template <class T>
    T &Get()
    {
        if (void *value = Lookup(typeid(T)))
            return *static_cast<T *>(value);
        std::shared_ptr<T> made = std::make_shared<T>();
        T &value = *made;
        FSlots.push_back({&typeid(T), std::move(made)});
        return value;
    }

    template <class T>
    T *Find() const
    {
        return static_cast<T *>(Lookup(typeid(T)));
    }

private:
    struct TSlot {
        const std::type_info *Type;
        std::shared_ptr<void> Value;
    };
    std::vector<TSlot> FSlots;

    // The same type has the same type_info nearly always; only where it does not are the types
    // compared by name.
    void *Lookup(const std::type_info &type) const
    {
        for (const TSlot &s : FSlots)
            if (s.Type == &type)
                return s.Value.get();
        for (const TSlot &s : FSlots)
            if (*s.Type == type)
                return s.Value.get();
        return nullptr;
    }
};
