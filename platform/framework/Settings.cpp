/*
 * Finds the settings folder and loads settings.ini, writing a default file first when there is
 * none. The code page is read in a first pass with windows-1252 and then used to decode the other
 * values. A bad code page name raises an error that names the setting holding it.
 */
#include "Settings.h"

#include "CodePage.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

QString SettingsFolder()
{
    // A non-empty environment value overrides the home folder. The folder is made absolute and
    // created again at every call.
    QString dir = qEnvironmentVariable("MERVOLT_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + "/.config/mervolt";
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    QDir().mkpath(dir);
    return dir;
}

QString SettingsPath(const QString &name)
{
    return SettingsFolder() + "/" + name;
}

namespace {

// The code page that settings.ini names; an error says which setting holds the bad name.
TCodePage SettingsCodePage(const QString &path, const QString &name)
{
    try {
        return TCodePage(name);
    } catch (const ECodePageError &e) {
        // For example: "<path>, [Text] CodePage=<name>: <cause>".
        throw ECodePageError(QString("%1, [Text] CodePage=%2: %3").arg(path, name, e.Message()));
    }
}

} // namespace

TSettings::TSettings()
{
    const QString path = SettingsPath("settings.ini");
    // Each WriteString goes to the file at once, so a failure partway leaves only the keys written
    // before it.
    if (!QFileInfo::exists(path)) {
        const TCodePage cp1252(DefaultCodePage);
        TIniFile ini(path, &cp1252);
        ini.WriteString("Text", "CodePage", DefaultCodePage);
        ini.WriteString("Data", "DateFormat", DefaultDateFormat);
        ini.WriteString("Word", "MacroErrorLog", DefaultMacroErrorLog);
        ini.WriteString("Launcher", "ReportViewer", "");
        ini.WriteString("Designer", "WebAddress", DefaultWebAddress);
    }
    // The code page's own name is plain ASCII; read it first, then the rest in that code page.
    {
        const TCodePage cp1252(DefaultCodePage);
        FCodePage = TIniFile(path, &cp1252).ReadString("Text", "CodePage", DefaultCodePage);
    }
    const TCodePage page = SettingsCodePage(path, FCodePage);
    const TIniFile ini(path, &page);
    FDateFormat = ini.ReadString("Data", "DateFormat", DefaultDateFormat);
    FMacroErrorLog = ini.ReadString("Word", "MacroErrorLog", DefaultMacroErrorLog);
    // A relative name is placed in the settings folder, so "macro-errors.log" becomes
    // "<folder>/macro-errors.log". An empty name stays empty.
    if (!FMacroErrorLog.isEmpty() && QFileInfo(FMacroErrorLog).isRelative())
        FMacroErrorLog = SettingsPath(FMacroErrorLog);
    FReportViewer = ini.ReadString("Launcher", "ReportViewer", "");
    FWebAddress = ini.ReadString("Designer", "WebAddress", DefaultWebAddress);
}

const TSettings &TSettings::Instance()
{
    // Built on the first call and read from then on, so later edits to the file are not seen
    // through Instance().
    static const TSettings settings;
    return settings;
}
