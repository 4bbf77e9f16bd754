// Reading registry.ini, with the two word processor classes as built-in defaults.
#include "ClassRegistry.h"

#include "AutoObject.h"
#include "IniFile.h"
#include "Settings.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QStringList &DefaultClasses()
{
    static const QStringList classes{"Word.Application", "Word.Basic"};
    return classes;
}

bool IsDefaultClass(const QString &progId)
{
    return DefaultClasses().contains(progId, Qt::CaseInsensitive);
}

} // namespace

// An existing file is left as it is, even when it lacks a built-in section or key, and Find then
// supplies the defaults. Only a missing file gets both built-in sections written.
TClassRegistry::TClassRegistry() : FFileName(SettingsPath("registry.ini"))
{
    if (QFileInfo::exists(FFileName))
        return;
    try {
        TIniFile ini(FFileName);
        for (const QString &progId : DefaultClasses()) {
            ini.WriteBool(progId, "Enabled", true);
            ini.WriteString(progId, "Command", DefaultCommand);
        }
    } catch (const Exception &) {
        // A settings folder that cannot be written still leaves the defaults in force.
    }
}

TClassEntry TClassRegistry::Find(const QString &progId) const
{
    const TIniFile ini(FFileName);
    const bool builtIn = IsDefaultClass(progId);
    // Built-in ProgIDs match without case and need no section, so "word.basic" passes on a file
    // without it. Any other ProgID needs its own section.
    if (!builtIn && !ini.SectionExists(progId))
        throw EOleError(QString("The automation class \"%1\" is not registered in %2").arg(progId, FFileName));
    TClassEntry entry;
    entry.ProgId = progId;
    entry.Enabled = ini.ReadBool(progId, "Enabled", true);
    // Only built-ins fall back to "wordhost": a registered "Foo.Bar" section without a Command key
    // gives an empty command.
    entry.Command = ini.ReadString(progId, "Command", builtIn ? DefaultCommand : "");
    if (!entry.Enabled)
        throw EOleError(QString("The automation class \"%1\" is switched off in %2").arg(progId, FFileName));
    return entry;
}
