/*
 * Builds the main window's document area, File menu and macro interrupt key, then ties the window
 * to TWordApp in both directions: the app's signals about documents, the macro editor, visibility,
 * window state, painting and macro runs create, remove and activate sub-windows, while the user's
 * activations and closes are passed back to the app. FSyncing is set around each change this code
 * makes to the area, so that SubWindowActivated ignores the activations those changes cause.
 * Creating windows and attaching views is deferred to FAttachTimer, which every state change
 * restarts, so AttachViews runs once the calls have paused for AttachDelayMs. Commands run through
 * Try, which shows a thrown Exception in a message box and silently drops EUserCancelled.
 */
#include "MainWindow.h"

#include "DocumentView.h"
#include "FileDialogs.h"
#include "MacroEditor.h"
#include "MacroWindow.h"
#include "MessageBoxes.h"
#include "SubWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace {

constexpr const char *Caption = "wordhost";
// Pairs of a label and its patterns, separated by '|', as both file dialogs' SetFilter takes them.
constexpr const char *FileFilter = "Documents (*.doc;*.rtf)|*.doc;*.rtf|All files (*.*)|*.*";

// Null for a null window and for a window holding another widget, such as the macro window.
TDocumentView *ViewIn(QMdiSubWindow *window)
{
    return window ? qobject_cast<TDocumentView *>(window->widget()) : nullptr;
}

} // namespace

TMainWindow::TMainWindow(TWordApp &app, QWidget *parent) : QMainWindow(parent), FApp(app), FArea(new QMdiArea(this))
{
    setObjectName("MainWindow");
    FArea->setObjectName("DocumentArea");
    setCentralWidget(FArea);
    // The document area adds the name of a maximized document window to this title.
    setWindowTitle(Caption);
    resize(900, 700);
    CreateMenus();
    // The interrupt key ends a running macro, one that never ends included.
    auto *interrupt = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Pause), this);
    interrupt->setObjectName("InterruptMacroKey");
    // ApplicationShortcut lets the key fire in any of the application's windows, not only while
    // the main window is active.
    interrupt->setContext(Qt::ApplicationShortcut);
    connect(interrupt, &QShortcut::activated, this, [this] { FApp.InterruptMacro(); });
    // Single-shot, so a timeout fires once after the last restart instead of repeating.
    FAttachTimer.setSingleShot(true);
    connect(&FAttachTimer, &QTimer::timeout, this, &TMainWindow::AttachViews);

    connect(FArea, &QMdiArea::subWindowActivated, this, &TMainWindow::SubWindowActivated);
    connect(&app, &TWordApp::DocumentOpened, this, &TMainWindow::AddDocumentWindow);
    connect(&app, &TWordApp::DocumentClosed, this, &TMainWindow::RemoveDocumentWindow);
    connect(&app, &TWordApp::ActiveDocumentChanged, this, &TMainWindow::ShowActiveWindow);
    connect(&app, &TWordApp::MacroEditorOpened, this, &TMainWindow::OpenMacroWindow);
    connect(&app, &TWordApp::MacroEditorClosed, this, &TMainWindow::CloseMacroWindow);
    connect(&app, &TWordApp::MacroEditorActiveChanged, this, &TMainWindow::ShowActiveWindow);
    connect(&app, &TWordApp::VisibleChanged, this, &TMainWindow::FollowVisible);
    connect(&app, &TWordApp::WindowStateChanged, this, &TMainWindow::FollowWindowState);
    connect(&app, &TWordApp::ScreenUpdatingChanged, this, &TMainWindow::FollowScreenUpdating);
    connect(&app, &TWordApp::MacroRunStarted, this, &TMainWindow::MacroStarted);
    connect(&app, &TWordApp::MacroRunEnded, this, &TMainWindow::MacroEnded);
    // The app asks this window whether to save a changed document; the destructor clears the
    // callback so the app is never left calling into a destroyed window.
    app.SetSaveQuestion([this](THostDocument &document) { return AskToSave(document); });

    // Documents that were already open when this window was made get their windows at once rather
    // than after the pause, and so does an open macro editor; FollowVisible then applies Visible
    // and WindowState.
    CreateMissingWindows();
    if (app.MacroEditor())
        OpenMacroWindow();
    FollowVisible();
}

TMainWindow::~TMainWindow()
{
    FApp.SetSaveQuestion({});
}

void TMainWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    const auto add = [&](const char *name, const QString &text, QKeySequence keys, void (TMainWindow::*slot)()) {
        QAction *action = file->addAction(text);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
    };
    add("actNew", "&New", QKeySequence::New, &TMainWindow::FileNew);
    add("actOpen", "&Open...", QKeySequence::Open, &TMainWindow::FileOpen);
    add("actSave", "&Save", QKeySequence::Save, &TMainWindow::FileSave);
    add("actSaveAs", "Save &As...", QKeySequence::SaveAs, &TMainWindow::FileSaveAs);
    add("actClose", "&Close", QKeySequence::Close, &TMainWindow::FileClose);
    file->addSeparator();
    QAction *exit = file->addAction("E&xit");
    exit->setObjectName("actExit");
    // Exit goes through close(), so closeEvent turns it into the app's Quit with its save prompts.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    CreateEditingMenus();
}

TDocumentView *TMainWindow::ViewOf(const THostDocument &document) const
{
    // Matches by the document's address, not by name.
    for (QMdiSubWindow *window : FArea->subWindowList())
        if (TDocumentView *view = ViewIn(window); view && &view->HostDocument() == &document)
            return view;
    return nullptr;
}

// ---- windows follow the documents

void TMainWindow::AddDocumentWindow(const THostDocumentPtr &)
{
    // The window comes with the next pause (CreateMissingWindows): a document that a report run
    // opens and closes again between two pauses never costs a window.
    ScheduleAttach();
}

void TMainWindow::CreateWindowFor(const THostDocumentPtr &document)
{
    auto *view = new TDocumentView(document);
    // The callbacks hold only a weak pointer, so they do not extend the document's life; once the
    // document is gone or closed, closing the window asks nothing of the app.
    std::weak_ptr<THostDocument> weak = document;
    auto *window = new TSubWindow(view, [this, weak] {
        if (const THostDocumentPtr d = weak.lock(); d && !d->IsClosed())
            Try([&] { FApp.CloseDocument(d, TSaveChoice::Prompt); });
    });
    window->setObjectName("DocumentWindow");
    window->setWindowTitle(document->Name());
    // The window is the connection's context, so the connection ends when the window is deleted.
    connect(document.get(), &THostDocument::NameChanged, window, [window, weak] {
        if (const THostDocumentPtr d = weak.lock())
            window->setWindowTitle(d->Name());
    });
    // Both addSubWindow and showMaximized can activate the new window; without FSyncing,
    // SubWindowActivated would make this document the app's active one.
    FSyncing = true;
    FArea->addSubWindow(window);
    window->showMaximized();
    FSyncing = false;
}

void TMainWindow::CreateMissingWindows()
{
    // Re-syncs the active window only if something was made; two new documents give two windows
    // but one ShowActiveWindow call.
    bool created = false;
    for (const THostDocumentPtr &document : FApp.Documents())
        if (!document->IsClosed() && !ViewOf(*document)) {
            CreateWindowFor(document);
            created = true;
        }
    if (created)
        ShowActiveWindow();
}

void TMainWindow::RemoveDocumentWindow(const THostDocumentPtr &document)
{
    TDocumentView *view = ViewOf(*document);
    if (!view)
        return;
    // The view's parent is the sub-window it was placed in.
    auto *window = qobject_cast<QMdiSubWindow *>(view->parentWidget());
    view->Detach();
    FSyncing = true;
    FArea->removeSubWindow(window);
    FSyncing = false;
    // deleteLater rather than delete: this can run from inside the window's own close callback
    // (through CloseDocument and DocumentClosed), and deleting it there would destroy an object
    // that is still executing.
    window->deleteLater();
    ShowActiveWindow();
}

void TMainWindow::OpenMacroWindow()
{
    // Drops any existing macro window first, so there is at most one and FMacroWindow never points
    // at a removed one.
    CloseMacroWindow();
    auto *view = new TMacroWindow(FApp.MacroEditorPtr());
    auto *window = new TSubWindow(view, [this] {
        if (FApp.MacroEditor())
            Try([&] { FApp.CloseMacroEditor(true); });
    });
    window->setObjectName("MacroWindow");
    window->setWindowTitle("Global: " + FApp.MacroEditor()->MacroName());
    FSyncing = true;
    FArea->addSubWindow(window);
    window->showMaximized();
    FSyncing = false;
    // Set before ShowActiveWindow, so that it can choose this window when the macro editor is
    // active.
    FMacroWindow = window;
    ShowActiveWindow();
}

void TMainWindow::CloseMacroWindow()
{
    if (!FMacroWindow)
        return;
    FSyncing = true;
    FArea->removeSubWindow(FMacroWindow);
    FSyncing = false;
    FMacroWindow->deleteLater();
    FMacroWindow = nullptr;
    ShowActiveWindow();
}

void TMainWindow::ShowActiveWindow()
{
    QMdiSubWindow *target = nullptr;
    // An active macro editor takes precedence over the active document. If the active document has
    // no window yet, target stays null and the area is left as it is.
    if (FApp.MacroEditorActive()) {
        target = FMacroWindow;
    } else if (const THostDocumentPtr active = FApp.ActiveDocument()) {
        if (TDocumentView *view = ViewOf(*active))
            target = qobject_cast<QMdiSubWindow *>(view->parentWidget());
    }
    // Only an actual change is made, so a call that changes nothing triggers no activation.
    if (target && FArea->activeSubWindow() != target) {
        FSyncing = true;
        FArea->setActiveSubWindow(target);
        FSyncing = false;
    }
}

void TMainWindow::SubWindowActivated(QMdiSubWindow *window)
{
    // Only the user's own turning to a window counts; the area's own moves while windows come
    // and go (or while the window is hidden) do not change the program's state.
    if (FSyncing || !window || !isVisible())
        return;
    // Turning to the macro window makes the macro editor active instead of a document.
    if (window == FMacroWindow) {
        FApp.SetMacroEditorActive(true);
        return;
    }
    if (TDocumentView *view = ViewIn(window)) {
        // The view gives only a reference, so the shared pointer that Activate takes is found by
        // scanning the app's documents.
        for (const THostDocumentPtr &document : FApp.Documents())
            if (document.get() == &view->HostDocument())
                FApp.Activate(document);
    }
}

// ---- the program's window state

void TMainWindow::FollowVisible()
{
    // Hidden views are detached, so nothing is laid out while the window is not shown.
    if (!FApp.Visible()) {
        hide();
        for (QMdiSubWindow *window : FArea->subWindowList())
            if (TDocumentView *view = ViewIn(window))
                view->Detach();
        return;
    }
    FollowWindowState();
    ScheduleAttach();
}

void TMainWindow::FollowWindowState()
{
    if (!FApp.Visible())
        return;
    // Any state other than maximize or minimize, normal included, shows the window normally.
    switch (FApp.WindowState()) {
    case wdWindowStateMaximize: showMaximized(); break;
    case wdWindowStateMinimize: showMinimized(); break;
    default: showNormal(); break;
    }
    ScheduleAttach();
}

// Painting stops at once and starts again with the next pause: a run switches it off and on
// around every step, and each switch on would repaint the whole window.
void TMainWindow::FollowScreenUpdating()
{
    // Only switching painting off happens here. AttachViews switches it back on from
    // ScreenUpdating after the pause; off, on, off, on within AttachDelayMs therefore leaves
    // painting off until the timer fires, then turns it on once.
    if (!FApp.ScreenUpdating())
        setUpdatesEnabled(false);
    ScheduleAttach();
}

// The same holds for input: the window takes none from the start of a macro until the calls
// pause, so the steps of a run do not each disable and enable (and repaint) every widget.
void TMainWindow::MacroStarted()
{
    if (isEnabled())
        setEnabled(false);
    // Detaching at every start keeps a run's edits from being laid out in the views.
    for (QMdiSubWindow *window : FArea->subWindowList())
        if (TDocumentView *view = ViewIn(window))
            view->Detach();
}

void TMainWindow::MacroEnded()
{
    ScheduleAttach();
}

void TMainWindow::ScheduleAttach()
{
    // Calls of a report run come one after the other: laying a document out between two of
    // them would cost more than the calls themselves, so the views wait for a pause.
    FAttachTimer.start(AttachDelayMs);
}

void TMainWindow::AttachViews()
{
    // Applied even while a macro runs. Input, new windows and attaching wait until no macro is
    // running, and MacroEnded restarts the timer for that.
    setUpdatesEnabled(FApp.ScreenUpdating());
    if (FApp.MacroRunning())
        return;
    setEnabled(true);
    CreateMissingWindows();
    // While hidden or minimized, windows are still created but views stay detached; the later
    // FollowVisible or FollowWindowState schedules another attach.
    if (!FApp.Visible() || FApp.WindowState() == wdWindowStateMinimize)
        return;
    for (QMdiSubWindow *window : FArea->subWindowList())
        if (TDocumentView *view = ViewIn(window))
            view->Attach();
}

// ---- the user's commands

void TMainWindow::closeEvent(QCloseEvent *event)
{
    // Once the app is quitting, the close goes through. Any other close is refused and handed to
    // Quit with a prompt, so the window only goes away along that path.
    if (FApp.IsQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    Try([&] { FApp.Quit(TSaveChoice::Prompt); });
}

TSaveAnswer TMainWindow::AskToSave(THostDocument &document)
{
    const TModalResult answer = MessageBox(QString("Do you want to save the changes you made to %1?").arg(document.Name()),
                                           Caption, TMsgButtons::YesNoCancel, TMsgIcon::Warning);
    if (answer == mrNo)
        return TSaveAnswer::DoNotSave;
    // Any answer other than mrYes and mrNo cancels.
    if (answer != mrYes)
        return TSaveAnswer::Cancel;
    // A titled document is saved to its own file by the caller.
    if (!document.IsUntitled())
        return TSaveAnswer::Save;
    // An untitled document needs a file first; once saved there is nothing left to save.
    return SaveAsChosenFile(document) ? TSaveAnswer::DoNotSave : TSaveAnswer::Cancel;
}

bool TMainWindow::SaveAsChosenFile(THostDocument &document)
{
    TSaveDialog dialog;
    dialog.SetTitle("Save As");
    dialog.SetFilter(FileFilter);
    dialog.SetDefaultExt("doc");
    // An untitled document offers its name; a titled one offers its current file.
    dialog.SetFileName(document.IsUntitled() ? document.Name() : document.FileName());
    // A cancelled dialog saves nothing and reports false.
    if (!dialog.Execute())
        return false;
    document.SaveAs(dialog.FileName());
    return true;
}

void TMainWindow::Try(const std::function<void()> &command)
{
    try {
        // Exceptions of other types are not caught here.
        command();
    } catch (const EUserCancelled &) {
        // the user said so: nothing to report
    } catch (const Exception &e) {
        MessageBox(e.Message(), Caption, TMsgButtons::Ok, TMsgIcon::Stop);
    }
}

void TMainWindow::FileNew()
{
    Try([&] { FApp.NewDocument(); });
}

void TMainWindow::FileOpen()
{
    TOpenDialog dialog;
    dialog.SetTitle("Open");
    dialog.SetFilter(FileFilter);
    if (dialog.Execute())
        Try([&] { FApp.OpenDocument(dialog.FileName()); });
}

void TMainWindow::FileSave()
{
    Try([&] {
        THostDocument &document = *FApp.RequireActiveDocument();
        // Save on an untitled document behaves as Save As.
        if (document.IsUntitled())
            SaveAsChosenFile(document);
        else
            FApp.SaveDocument(document);
    });
}

void TMainWindow::FileSaveAs()
{
    Try([&] { SaveAsChosenFile(*FApp.RequireActiveDocument()); });
}

void TMainWindow::FileClose()
{
    Try([&] {
        // Close acts on the macro editor when it is active, otherwise on the active document.
        if (FApp.MacroEditorActive())
            FApp.CloseMacroEditor(true);
        else
            FApp.CloseDocument(FApp.RequireActiveDocument(), TSaveChoice::Prompt);
    });
}
