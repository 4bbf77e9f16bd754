// The language's name tables (Word constants, built-in functions): a fixed array of entries
// with a Name and a Value, turned once into a hash on the lower-case name, because names match
// without case.
#pragma once

#include <QHash>
#include <QString>
#include <cstddef>

template <typename Entry, std::size_t N>
auto MakeMacroNameTable(const Entry (&entries)[N])
{
    QHash<QString, decltype(Entry::Value)> table;
    for (const Entry &e : entries)
        table.insert(QString::fromLatin1(e.Name).toLower(), e.Value);
    return table;
}

// The value for `name`, or false.
template <typename Table, typename Value>
bool FindMacroName(const Table &table, const QString &name, Value *value)
{
    const auto it = table.constFind(name.toLower());
    if (it == table.constEnd())
        return false;
    *value = it.value();
    return true;
}
