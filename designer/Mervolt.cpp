// The program entry of the designer: the application object with its title and help file, the
// main window (the only window made at start-up), and the message loop until the main window
// closes. The command-line arguments, each whole as the system hands it over, go to the main
// window; the first one starts a batch run, whose outcome is the exit status.
#include "Application.h"
#include "ErrorBox.h"
#include "main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qtApplication(argc, argv);
    int exitCode = 0;
    try {
        TApplication application;
        application.SetTitle("Mervolt");
        application.SetHelpFile("Mervolt.hlp");
        TMainForm mainForm(QApplication::arguments().mid(1));
        mainForm.showMaximized();
        mainForm.activateWindow();
        application.Run();
        exitCode = mainForm.ExitCode();
    } catch (const std::exception &error) {
        ShowErrorBox(error);
        exitCode = TMainForm::BatchEscaped;
    }
    return exitCode;
}
