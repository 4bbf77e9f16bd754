// The program entry of the launcher: the launcher window as the main window, and the message
// loop until it closes. The program sets no title of its own.
#include "Application.h"
#include "Otcnastr.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qtApplication(argc, argv);
    TApplication application;
    TForm_nastr Form_nastr;
    Form_nastr.show();
    application.Run();
    return 0;
}
