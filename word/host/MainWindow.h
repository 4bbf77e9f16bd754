// The word processor's main window: a document area holding a window per open document and
// the macro-editing window, and the menus File (New, Open, Save, Save As, Close, Exit), Edit,
// Format and Table (MainWindowEditing.cpp), whose commands act through the WordBasic object
// that macros and automation use, so that what the user makes by hand is what they would make.
//
// It follows the program's state (TWordApp): shown or hidden with Visible, maximized,
// minimized or normal with WindowState, painting with ScreenUpdating; document windows come
// and go with the documents and the active one follows the active document. What the user does
// in it goes back into the program's state: turning to a window activates its document,
// closing a window closes its document (asking whether to save), closing the main window quits.
//
// While a macro runs the window takes no input, and the document views are detached (see
// DocumentView.h); they are attached again once the macro has ended and the window is shown.
// A document's window is made at the first pause in the calls after the document opened.
#pragma once

#include "WordApp.h"

#include <QMainWindow>
#include <QTimer>

class QMdiArea;
class QMdiSubWindow;
class TDocumentView;

class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainWindow(TWordApp &app, QWidget *parent = nullptr);
    ~TMainWindow() override;

    QMdiArea *DocumentArea() const { return FArea; }
    // The view of the document, or null.
    TDocumentView *ViewOf(const THostDocument &document) const;

    // The commands of the menus whose dialogs ask for something, with the answer given.
    void FindText(const QString &text);
    void InsertTable(int columns, int rows);
    // Moves the active paragraphs' left indent by `points` (never below 0).
    void Indent(int points);
    // The calls have not paused long enough yet for the views to be attached.
    bool AttachPending() const { return FAttachTimer.isActive(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TWordApp &FApp;
    QMdiArea *FArea;
    QMdiSubWindow *FMacroWindow = nullptr;
    bool FSyncing = false;
    // A view is attached once no call has come for this long.
    static constexpr int AttachDelayMs = 150;
    QTimer FAttachTimer;

    void CreateMenus();
    void CreateEditingMenus();
    QAction *AddCommand(QMenu *menu, const char *name, const QString &text, const QKeySequence &keys,
                        const std::function<void()> &command);
    // Runs WordBasic commands on the active window, after taking the user's selection from its view.
    void RunCommands(const std::function<void(TAutoObject &basic)> &commands);
    void FormatFont();
    void AskFind();
    void AskInsertTable();
    void AddDocumentWindow(const THostDocumentPtr &document);
    void CreateWindowFor(const THostDocumentPtr &document);
    void CreateMissingWindows();
    void RemoveDocumentWindow(const THostDocumentPtr &document);
    void OpenMacroWindow();
    void CloseMacroWindow();
    void ShowActiveWindow();
    void SubWindowActivated(QMdiSubWindow *window);
    void FollowVisible();
    void FollowWindowState();
    void FollowScreenUpdating();
    void MacroStarted();
    void MacroEnded();
    void ScheduleAttach();
    void AttachViews();

    TSaveAnswer AskToSave(THostDocument &document);
    bool SaveAsChosenFile(THostDocument &document);
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileClose();
    // Runs a command of the File menu, showing its error.
    void Try(const std::function<void()> &command);
};
