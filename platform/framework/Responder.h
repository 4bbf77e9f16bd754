// The one place that every message box and dialog goes through, and the beeps with them.
//
// A box or dialog describes itself as a TPrompt and calls AskUser. When a responder is installed
// it sees the prompt and picks the answer; otherwise the caller's own widget is shown. Tests
// install a TScriptedResponder for the length of a scope: it answers from a queue of scripted
// answers (or a handler), records every prompt and counts the beeps. Responders nest: the
// innermost one answers, and the one before it is back when it goes out of scope.
#pragma once

#include "Font.h"
#include "MessageBoxes.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

enum class TPromptKind { MessageBox, OpenDialog, SaveDialog, FontDialog };

QString PromptKindName(TPromptKind kind);

// What is shown to the user.
struct TPrompt {
    TPromptKind Kind = TPromptKind::MessageBox;
    // Message boxes.
    QString Text;
    QString Caption;
    TMsgButtons Buttons = TMsgButtons::Ok;
    TMsgIcon Icon = TMsgIcon::None;
    // File dialogs, as the caller set them up.
    QString Title;
    QString Filter;       // Windows form: "Parameters File (*.rep)|*.rep"
    int FilterIndex = 1;  // 1-based
    QString DefaultExt;
    QString InitialDir;
    QString FileName;
    // Font dialog: the font it starts with.
    TFont Font;
};

// The user's answer. A message box answers with its button; a dialog with mrOk and its choice,
// or mrCancel.
struct TPromptAnswer {
    TModalResult Result = mrCancel;
    QString FileName;     // file dialogs: as typed or chosen; the dialog completes it
    int FilterIndex = 0;  // file dialogs: the filter chosen, 0 keeps the one offered
    TFont Font;           // font dialog

    static TPromptAnswer Button(TModalResult result);
    static TPromptAnswer File(const QString &fileName, int filterIndex = 0);
    static TPromptAnswer ChosenFont(const TFont &font);
    static TPromptAnswer Cancel();
};

class TResponder {
public:
    virtual ~TResponder() = default;
    virtual TPromptAnswer Answer(const TPrompt &prompt) = 0;
    virtual void Beep(int type) = 0;
};

// Makes `responder` the one that answers (nullptr: the real widgets) and returns the one before.
TResponder *InstallResponder(TResponder *responder);

// Asks the installed responder, or else runs `showWidget`, which shows the real widget. On the
// offscreen platform no one could answer a widget, so there the prompt gets its default answer
// and a warning names it.
TPromptAnswer AskUser(const TPrompt &prompt, const std::function<TPromptAnswer()> &showWidget);
// True on the offscreen platform, where no one sees a window or could answer or close one.
bool NoOneCanAnswer();
// Reports a beep to the installed responder, or else sounds it.
void SoundBeep(int type);

// The window that owns a real box or dialog: the active modal window, else the active window.
QWidget *PromptOwner();

// The answer that closing the box or dialog without a choice gives.
TPromptAnswer DefaultAnswer(const TPrompt &prompt);

// Installs itself for its lifetime. Answers come from the queue in order; with the queue empty a
// handler given to OnPrompt answers. A prompt that nothing answers, and a scripted answer that
// does not fit its prompt (a button the box does not have, a file for a message box), gets the
// default answer and is listed in Errors(), so that a test sees what it did not expect.
class TScriptedResponder : public TResponder {
public:
    TScriptedResponder();
    ~TScriptedResponder() override;
    TScriptedResponder(const TScriptedResponder &) = delete;
    TScriptedResponder &operator=(const TScriptedResponder &) = delete;

    TScriptedResponder &Then(const TPromptAnswer &answer);
    TScriptedResponder &ThenButton(TModalResult result) { return Then(TPromptAnswer::Button(result)); }
    TScriptedResponder &ThenFile(const QString &fileName, int filterIndex = 0)
    {
        return Then(TPromptAnswer::File(fileName, filterIndex));
    }
    TScriptedResponder &ThenFont(const TFont &font) { return Then(TPromptAnswer::ChosenFont(font)); }
    TScriptedResponder &ThenCancel() { return Then(TPromptAnswer::Cancel()); }
    void OnPrompt(std::function<TPromptAnswer(const TPrompt &)> handler);

    const std::vector<TPrompt> &Prompts() const { return FPrompts; }
    const TPrompt &LastPrompt() const; // throws std::logic_error when nothing was shown
    int Beeps() const { return FBeeps; }
    const std::vector<int> &BeepTypes() const { return FBeepTypes; }
    const QStringList &Errors() const { return FErrors; }
    int PendingAnswers() const { return static_cast<int>(FAnswers.size()); }

    TPromptAnswer Answer(const TPrompt &prompt) override;
    void Beep(int type) override;

private:
    TResponder *FPrevious;
    std::deque<TPromptAnswer> FAnswers;
    std::function<TPromptAnswer(const TPrompt &)> FHandler;
    std::vector<TPrompt> FPrompts;
    std::vector<int> FBeepTypes;
    int FBeeps = 0;
    QStringList FErrors;

    QString Misfit(const TPrompt &prompt, const TPromptAnswer &answer) const;
};
