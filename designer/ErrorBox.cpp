/*
 * Shows an error through the Application's exception display or, when there is no Application, in
 * a stop-icon message box.
 */
#include "ErrorBox.h"

#include "Application.h"
#include "Exception.h"
#include "MessageBoxes.h"

void ShowErrorBox(const std::exception &Error)
{
    if (Application) {
        Application->ShowException(Error);
        return;
    }
    // The program's own exceptions supply their Message; any other error supplies its what() text.
    const auto *own = dynamic_cast<const Exception *>(&Error);
    MessageBox(own ? own->Message() : QString::fromLocal8Bit(Error.what()), ApplicationTitle(),
               TMsgButtons::Ok, TMsgIcon::Stop);
}
