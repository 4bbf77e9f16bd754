// Message boxes with the Windows box's buttons, icons and results, the plain message box of the
// class library, and the system beep.
//
// Every box goes through AskUser (Responder.h), so that a test can answer it; without a responder
// a QMessageBox is shown. The enumerations keep the Windows values, so that the flags the Parts
// name (16 for the stop icon, 35 for Yes/No/Cancel with a question) are the same numbers here.
#pragma once

#include <QString>

enum class TMsgButtons { Ok = 0, YesNoCancel = 3, YesNo = 4 };
enum class TMsgIcon { None = 0, Stop = 16, Question = 32, Warning = 48, Information = 64 };

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The box with `text`, `caption`, the buttons and the icon; the result is the button pressed.
// The first button is the default one.
TModalResult MessageBox(const QString &text, const QString &caption, TMsgButtons buttons,
                        TMsgIcon icon);

// The plain box: `text`, an OK button, no icon, captioned with the application's title.
void ShowMessage(const QString &text);

// The system beep; `type` 0 is the default sound.
void MessageBeep(int type = 0);

// Whether `result` is one of the buttons of `buttons`.
bool HasButton(TMsgButtons buttons, TModalResult result);
// The answer of a box closed without a choice: Cancel when it has one, else No, else OK.
TModalResult EscapeResult(TMsgButtons buttons);
