// The batch run: started with a report parameters file on its command line, the designer opens
// a report-parameters window on it at the main window's first activation, generates the report
// when the file was read, closes the window and terminates. An error that escapes the window's
// steps is shown in the default error box, and the program then stays open; where no one could
// close it (the offscreen platform) it terminates instead.
//
// So that a script can tell, the program's exit status says whether the report was made: 0 when
// it was, BatchNotMade when it was not (file not found, validation failed, the question
// cancelled, an error during the run), BatchEscaped when an error escaped the window's steps.
#include "main.h"

#include "Application.h"
#include "ErrorBox.h"
#include "Responder.h"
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
    FExitCode = BatchNotMade;
    QPointer<TFp> window;
    bool made = false;
    try {
        window = new TFp(ClientArea);
        window->showMaximized();
        if (window->ReadParamsFile(path)) {
            window->setWindowTitle(path);
            window->GenerateReport();
            made = window->ReportMade();
            window->close();
        }
    } catch (const std::exception &error) {
        if (window)
            window->deleteLater();
        ShowErrorBox(error);
        FExitCode = BatchEscaped;
        if (NoOneCanAnswer() && Application)
            Application->Terminate();
        return;
    }
    if (window)
        window->deleteLater();
    FExitCode = made ? 0 : BatchNotMade;
    if (Application)
        Application->Terminate();
}
