// The batch run: started with a report parameters file on its command line, the designer opens
// a report-parameters window on it at the main window's first activation, generates the report
// when the file was read, closes the window and terminates. An error that escapes the window's
// steps is shown in the default error box, and the program then stays open.
#include "main.h"

#include "Application.h"
#include "ErrorBox.h"
#include "uFp.h"

#include <QDir>
#include <QMdiArea>
#include <QPointer>

void TMainForm::RunBatch()
{
    // The first argument is the whole path; a bare name is taken from the current folder.
    QString path = FParams.value(0);
    if (!path.contains('/'))
        path = QDir::currentPath() + "/" + path;
    QPointer<TFp> window;
    try {
        window = new TFp(ClientArea);
        window->showMaximized();
        if (window->ReadParamsFile(path)) {
            window->setWindowTitle(path);
            window->GenerateReport();
            window->close();
        }
    } catch (const std::exception &error) {
        if (window)
            window->deleteLater();
        ShowErrorBox(error);
        return;
    }
    if (window)
        window->deleteLater();
    if (Application)
        Application->Terminate();
}
