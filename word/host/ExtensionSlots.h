// State that other parts of the word processor attach to an object of this one without
// changing its class: one value per type, made (default-constructed) when first asked for.
//
//     struct TFindState { QString LastText; bool Found = false; };
//     document.Extensions().Get<TFindState>().Found = true;
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

class TExtensionSlots {
public:
    template <class T>
    T &Get()
    {
        std::shared_ptr<void> &slot = FSlots[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T *>(slot.get());
    }

    template <class T>
    T *Find() const
    {
        const auto it = FSlots.find(std::type_index(typeid(T)));
        return it == FSlots.end() ? nullptr : static_cast<T *>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> FSlots;
};
