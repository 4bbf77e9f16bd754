// The real box is a QMessageBox owned by the active window, with Qt's standard buttons standing
// for the Windows ones.
#include "MessageBoxes.h"

#include "Application.h"
#include "Responder.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Ties a modal result to the Qt standard button shown for it and the object name that button gets,
// so the button clicked can be mapped back to its Windows result.
struct TButtonInfo {
    TModalResult Result;
    QMessageBox::StandardButton Standard;
    const char *ObjectName;
};

constexpr TButtonInfo OkButton{mrOk, QMessageBox::Ok, "btnOk"};
constexpr TButtonInfo YesButton{mrYes, QMessageBox::Yes, "btnYes"};
constexpr TButtonInfo NoButton{mrNo, QMessageBox::No, "btnNo"};
constexpr TButtonInfo CancelButton{mrCancel, QMessageBox::Cancel, "btnCancel"};

// Gives the buttons in the order they are added to the box, so the first one is the default. A
// value outside the three cases gets a single OK button, which means the list is never empty.
std::vector<TButtonInfo> ButtonsOf(TMsgButtons buttons)
{
    switch (buttons) {
    case TMsgButtons::Ok: return {OkButton};
    case TMsgButtons::YesNo: return {YesButton, NoButton};
    case TMsgButtons::YesNoCancel: return {YesButton, NoButton, CancelButton};
    }
    return {OkButton};
}

// Stop maps to Qt's Critical icon, and a value outside the enumeration gets no icon.
QMessageBox::Icon QtIcon(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::None: return QMessageBox::NoIcon;
    case TMsgIcon::Stop: return QMessageBox::Critical;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The box is owned by PromptOwner(), so it sits above the active modal dialog when there is one.
TPromptAnswer ShowMessageBox(const TPrompt &prompt)
{
    QMessageBox box(QtIcon(prompt.Icon), prompt.Caption, prompt.Text, QMessageBox::NoButton,
                    PromptOwner());
    box.setObjectName("MessageBox");
    // Plain text keeps angle brackets or ampersands in the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    const std::vector<TButtonInfo> buttons = ButtonsOf(prompt.Buttons);
    std::vector<QAbstractButton *> widgets;
    for (const TButtonInfo &info : buttons) {
        QPushButton *button = box.addButton(info.Standard);
        button->setObjectName(info.ObjectName);
        widgets.push_back(button);
    }
    // front() is safe because ButtonsOf never returns an empty list.
    box.setDefaultButton(static_cast<QPushButton *>(widgets.front()));
    box.exec();
    // clickedButton() matches none of the added buttons when the box is closed without a choice,
    // by Escape or the title bar. That case gets EscapeResult, the same answer DefaultAnswer
    // gives.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == widgets[i])
            return TPromptAnswer::Button(buttons[i].Result);
    return TPromptAnswer::Button(EscapeResult(prompt.Buttons));
}

} // namespace

bool HasButton(TMsgButtons buttons, TModalResult result)
{
    for (const TButtonInfo &info : ButtonsOf(buttons))
        if (info.Result == result)
            return true;
    return false;
}

// For example, YesNoCancel gives mrCancel, YesNo gives mrNo, and Ok gives mrOk.
TModalResult EscapeResult(TMsgButtons buttons)
{
    if (HasButton(buttons, mrCancel))
        return mrCancel;
    if (HasButton(buttons, mrNo))
        return mrNo;
    return mrOk;
}

TModalResult MessageBox(const QString &text, const QString &caption, TMsgButtons buttons,
                        TMsgIcon icon)
{
    TPrompt prompt;
    prompt.Kind = TPromptKind::MessageBox;
    prompt.Text = text;
    prompt.Caption = caption;
    prompt.Buttons = buttons;
    prompt.Icon = icon;
    // The lambda holds prompt by reference, which works because AskUser runs it before MessageBox
    // returns.
    return AskUser(prompt, [&prompt] { return ShowMessageBox(prompt); }).Result;
}

void ShowMessage(const QString &text)
{
    MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::None);
}

void MessageBeep(int type)
{
    SoundBeep(type);
}
