// The report component of the launcher: runs a report file in the report viewer program named
// in the settings ([Launcher] ReportViewer of settings.ini), which stands for the outside
// report product.
//
// The viewer gets ReportName as its one argument, unchanged, and runs on its own: it is never
// waited for and nothing comes back from it.
#pragma once

#include <QString>

class TReport {
public:
    QString ReportName() const { return FReportName; }
    void SetReportName(const QString &name) { FReportName = name; }

    // Starts the viewer on ReportName. Throws Exception when no viewer is configured or the
    // configured one cannot be started. The settings are read at every run.
    void Run() const;

private:
    QString FReportName;
};
