/*
 * Finds a module's Subs by name, without case, and lists their names in the order they were added.
 */
#include "MacroProgram.h"

const TMacroSub *TMacroModule::FindSub(const QString &name) const
{
    // When two names match, the first Sub added wins.
    for (const TMacroSub &sub : FSubs)
        if (NamesMatch(sub.Name, name))
            return &sub;
    return nullptr;
}

QStringList TMacroModule::SubNames() const
{
    QStringList names;
    for (const TMacroSub &sub : FSubs)
        names << sub.Name;
    return names;
}
