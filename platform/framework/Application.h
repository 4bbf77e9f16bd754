// The application object: the program's title and help file, the message loop and its
// termination, help calls and the default error box.
//
// One instance per program, made in main after the QApplication; `Application` points at it
// while it lives, as the class library's global of that name does. Run() is the message loop:
// it returns when Terminate() is called or the last window closes, and Terminated() says so
// from then on, so that a loop that keeps processing messages (a wait inside a handler) can
// stop too.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

class THelpWindow;

class TApplication : public QObject {
public:
    // Throws Exception when there is no QApplication or another TApplication lives.
    TApplication();
    ~TApplication() override;

    // The caption of the plain message box and the default error box; until set, the
    // program's name.
    QString Title() const;
    void SetTitle(const QString &title) { FTitle = title; }
    // The help file as the program names it ("Mervolt.hlp"); its text is the HTML help text of
    // the same base name among the program's resources.
    QString HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString &helpFile) { FHelpFile = helpFile; }

    // Handles every pending event and returns at once.
    void ProcessMessages();
    // Waits for at least one event, then handles the pending ones; returns at once when
    // terminated.
    void HandleMessage();
    // The message loop; returns at once when already terminated.
    int Run();
    // Ends Run() and every loop inside it, and marks the application terminated; outside
    // Run() only the mark is set, so that loops started later still run.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Opens the help window at the topic of a context number or a topic string. False when
    // there is no help text or no such topic; the help window then shows the start of the text
    // (when there is one).
    bool HelpContext(int context);
    bool HelpJump(const QString &topic);
    // The help window, or nullptr while help was never shown.
    THelpWindow *HelpWindow() const { return FHelpWindow.get(); }

    // The default error box: a stop icon, OK, captioned with the title; the error's text gets a
    // period added unless its last character is a period or sorts before one (a blank, "!", ")").
    void ShowException(const std::exception &error);

private:
    QString FTitle;
    QString FHelpFile;
    bool FTerminated = false;
    bool FRunning = false; // inside Run()
    std::unique_ptr<THelpWindow> FHelpWindow;

    bool ShowHelp(const QString &anchor);
};

// The application object, or nullptr when the program has none.
extern TApplication *Application;

// The application's title, or the program's name when there is no application object.
QString ApplicationTitle();
