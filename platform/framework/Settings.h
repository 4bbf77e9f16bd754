// The settings folder that every program reads: $MERVOLT_HOME when set, else
// ~/.config/mervolt. It holds settings.ini (created with the defaults when missing), aliases.ini,
// registry.ini and run/.
#pragma once

#include <QString>

// The folder, created when missing.
QString SettingsFolder();
// A file or folder name inside the settings folder.
QString SettingsPath(const QString &name);

class TSettings {
public:
    // Reads settings.ini of the settings folder, writing it with the defaults first when it is
    // missing. Every program does this once, so all of them share one code page and date format.
    TSettings();
    static const TSettings &Instance();

    QString CodePage() const { return FCodePage; }          // [Text] CodePage
    QString DateFormat() const { return FDateFormat; }      // [Data] DateFormat, Qt date pattern
    QString MacroErrorLog() const { return FMacroErrorLog; } // [Word] MacroErrorLog, absolute path
    QString ReportViewer() const { return FReportViewer; }  // [Launcher] ReportViewer
    QString WebAddress() const { return FWebAddress; }      // [Designer] WebAddress

    static constexpr const char *DefaultCodePage = "windows-1252";
    static constexpr const char *DefaultDateFormat = "MM/dd/yyyy";
    static constexpr const char *DefaultMacroErrorLog = "macro-errors.log";
    static constexpr const char *DefaultWebAddress = "http://www.orvan.com/";

private:
    QString FCodePage;
    QString FDateFormat;
    QString FMacroErrorLog;
    QString FReportViewer;
    QString FWebAddress;
};
