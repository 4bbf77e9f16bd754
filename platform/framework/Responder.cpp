// The installed responder is one pointer; TScriptedResponder keeps the one it replaced and puts
// it back, so that responders nest with the scopes that install them.
#include "Responder.h"

#include <QApplication>
#include <stdexcept>

namespace {

// Null means the real widgets answer. It is not owned; InstallResponder swaps it.
TResponder *CurrentResponder = nullptr;

// Builds the text used in warnings and errors: a message box by its text and caption, a font
// dialog by its kind alone, and a file dialog by its kind and title.
QString Describe(const TPrompt &prompt)
{
    if (prompt.Kind == TPromptKind::MessageBox)
        return QString("message box \"%1\" (%2)").arg(prompt.Text, prompt.Caption);
    if (prompt.Kind == TPromptKind::FontDialog)
        return "font dialog";
    return QString("%1 \"%2\"").arg(PromptKindName(prompt.Kind), prompt.Title);
}

} // namespace

bool NoOneCanAnswer()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

QString PromptKindName(TPromptKind kind)
{
    switch (kind) {
    case TPromptKind::MessageBox: return "message box";
    case TPromptKind::OpenDialog: return "open dialog";
    case TPromptKind::SaveDialog: return "save dialog";
    case TPromptKind::FontDialog: return "font dialog";
    }
    return QString();
}

TPromptAnswer TPromptAnswer::Button(TModalResult result)
{
    TPromptAnswer answer;
    answer.Result = result;
    return answer;
}

TPromptAnswer TPromptAnswer::File(const QString &fileName, int filterIndex)
{
    TPromptAnswer answer;
    answer.Result = mrOk;
    answer.FileName = fileName;
    answer.FilterIndex = filterIndex;
    return answer;
}

TPromptAnswer TPromptAnswer::ChosenFont(const TFont &font)
{
    TPromptAnswer answer;
    answer.Result = mrOk;
    answer.Font = font;
    return answer;
}

TPromptAnswer TPromptAnswer::Cancel()
{
    return TPromptAnswer();
}

// The caller must reinstall the returned pointer when it is done. TScriptedResponder does this in
// its destructor, so scripted responders must end in the reverse order of their creation.
TResponder *InstallResponder(TResponder *responder)
{
    TResponder *previous = CurrentResponder;
    CurrentResponder = responder;
    return previous;
}

// An installed responder takes precedence even on the offscreen platform. Only without one does
// offscreen fall back to the default answer, and only off it is the widget shown.
TPromptAnswer AskUser(const TPrompt &prompt, const std::function<TPromptAnswer()> &showWidget)
{
    if (CurrentResponder)
        return CurrentResponder->Answer(prompt);
    if (NoOneCanAnswer()) {
        qWarning("No responder answers the %s; it gets its default answer",
                 qPrintable(Describe(prompt)));
        return DefaultAnswer(prompt);
    }
    return showWidget();
}

void SoundBeep(int type)
{
    if (CurrentResponder)
        CurrentResponder->Beep(type);
    else
        QApplication::beep();
}

// The modal window is preferred, so a box raised from inside a dialog stays above that dialog.
// With no active window the result is null.
QWidget *PromptOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A message box answers as if Escape were pressed. Every dialog answers Cancel, with an empty file
// name.
TPromptAnswer DefaultAnswer(const TPrompt &prompt)
{
    if (prompt.Kind == TPromptKind::MessageBox)
        return TPromptAnswer::Button(EscapeResult(prompt.Buttons));
    return TPromptAnswer::Cancel();
}

// Installing itself in the member initializer records the responder it displaces in the same step.
TScriptedResponder::TScriptedResponder()
    : FPrevious(InstallResponder(this))
{
}

// The previous responder is restored before anything is reported. Leftover answers and errors only
// produce warnings and never throw, so a test must check Errors() itself.
TScriptedResponder::~TScriptedResponder()
{
    InstallResponder(FPrevious);
    if (!FAnswers.empty())
        qWarning("%d scripted answers were never asked for", PendingAnswers());
    for (const QString &error : FErrors)
        qWarning("%s", qPrintable(error));
}

TScriptedResponder &TScriptedResponder::Then(const TPromptAnswer &answer)
{
    FAnswers.push_back(answer);
    return *this;
}

void TScriptedResponder::OnPrompt(std::function<TPromptAnswer(const TPrompt &)> handler)
{
    FHandler = std::move(handler);
}

const TPrompt &TScriptedResponder::LastPrompt() const
{
    if (FPrompts.empty())
        throw std::logic_error("no box or dialog was shown");
    return FPrompts.back();
}

// Every prompt is recorded, even one that nothing answers. A queued answer is taken before the
// handler is tried, and it is used up even when Misfit rejects it, so the next prompt gets the
// next answer in the queue.
TPromptAnswer TScriptedResponder::Answer(const TPrompt &prompt)
{
    FPrompts.push_back(prompt);
    TPromptAnswer answer;
    if (!FAnswers.empty()) {
        answer = FAnswers.front();
        FAnswers.pop_front();
    } else if (FHandler) {
        answer = FHandler(prompt);
    } else {
        FErrors << "Nothing was scripted for the " + Describe(prompt);
        return DefaultAnswer(prompt);
    }
    const QString misfit = Misfit(prompt, answer);
    if (!misfit.isEmpty()) {
        FErrors << misfit;
        return DefaultAnswer(prompt);
    }
    return answer;
}

void TScriptedResponder::Beep(int type)
{
    ++FBeeps;
    FBeepTypes.push_back(type);
}

// An empty result means the answer fits. For example, mrOk for a YesNo box gives "has no button
// 1". Open and save dialogs need a file name with OK, and a font dialog must not get one.
QString TScriptedResponder::Misfit(const TPrompt &prompt, const TPromptAnswer &answer) const
{
    if (prompt.Kind == TPromptKind::MessageBox) {
        if (!HasButton(prompt.Buttons, answer.Result))
            return QString("The %1 has no button %2").arg(Describe(prompt)).arg(answer.Result);
        if (!answer.FileName.isEmpty())
            return QString("The %1 was answered with a file name").arg(Describe(prompt));
        return QString();
    }
    if (answer.Result != mrOk && answer.Result != mrCancel)
        return QString("The %1 answers OK or Cancel, not %2").arg(Describe(prompt)).arg(answer.Result);
    if (prompt.Kind != TPromptKind::FontDialog && answer.Result == mrOk && answer.FileName.isEmpty())
        return QString("The %1 was answered without a file name").arg(Describe(prompt));
    if (prompt.Kind == TPromptKind::FontDialog && !answer.FileName.isEmpty())
        return QString("The %1 was answered with a file name").arg(Describe(prompt));
    return QString();
}
