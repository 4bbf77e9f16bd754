// Errors that reach a window's event handler end there: their text goes to the framework's
// default error box, and the program goes on. Qt's event loop must never see an exception.
#pragma once

#include <exception>
#include <utility>

void ShowErrorBox(const std::exception &Error);

// Runs `Action`, showing any error it raises in the default error box. True when it raised none.
template <class F>
bool Guarded(F &&Action)
{
    try {
        std::forward<F>(Action)();
        return true;
    } catch (const std::exception &error) {
        ShowErrorBox(error);
        return false;
    }
}
