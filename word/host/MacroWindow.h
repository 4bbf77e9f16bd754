// The macro-editing window: a plain-text editor on the macro editor's buffer (MacroEditor.h),
// which it keeps alive for as long as it shows it.
// What the user does with keys and mouse becomes the editor's selection, so that typing
// commands act where the user left off; a selection set by a command is shown at once.
#pragma once

#include <QPlainTextEdit>
#include <memory>

class TMacroEditor;

class TMacroWindow : public QPlainTextEdit {
    Q_OBJECT

public:
    TMacroWindow(std::shared_ptr<TMacroEditor> editor, QWidget *parent = nullptr);
    ~TMacroWindow() override;

    TMacroEditor &Editor() const { return *FEditor; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<TMacroEditor> FEditor;
    bool FTaking = false;

    void TakeUserSelection();
    void ShowSelection();
};
