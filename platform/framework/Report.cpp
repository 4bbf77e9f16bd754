/*
 * Run reads the viewer from a fresh TSettings at each call and throws when it is blank or cannot
 * be started.
 */
#include "Report.h"

#include "Exception.h"
#include "Settings.h"
#include "Shell.h"

void TReport::Run() const
{
    const QString viewer = TSettings().ReportViewer().trimmed();
    if (viewer.isEmpty())
        throw Exception("No report viewer is configured: set ReportViewer in the [Launcher] section of " +
                        SettingsPath("settings.ini"));
    if (!ShellExecute(viewer, {FReportName}))
        throw Exception("The report viewer " + viewer + " cannot be started");
}
