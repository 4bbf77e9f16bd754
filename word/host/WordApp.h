// The word processor's process-wide state: its documents and the active one, whether it is
// shown and how, screen updating, its options, the Normal template's macros, the macro-editing
// window, the macro engine, and the two objects that automation and macros start from.
//
// One TWordApp lives for the life of the program (tests make their own). The automation
// objects refer to it by reference; windows follow its signals. Every operation that Word
// would refuse throws EOleError with Word's kind of message.
//
// Windows: the active window is either the active document's or, while it is open and the
// user has not turned to a document, the macro-editing window. "Prompt" for a save means: ask
// the user when the program is shown (through the save question the main window installs), and
// do not save when it is hidden, where no one could answer (as a server started for automation
// is until it is shown).
#pragma once

#include "AppOptions.h"
#include "ExtensionSlots.h"
#include "HostDocument.h"
#include "MacroStore.h"
#include "RtfFileCache.h"

#include "AutoObject.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class TMacroEditor;
class TMacroEngine;

using THostDocumentPtr = std::shared_ptr<THostDocument>;

// The user answered a question to save with Cancel.
class EUserCancelled : public EOleError {
public:
    using EOleError::EOleError;
};

enum class TSaveChoice { Prompt, Save, DoNotSave };
enum class TSaveAnswer { Save, DoNotSave, Cancel };

// Word's window states.
enum TWindowState { wdWindowStateNormal = 0, wdWindowStateMaximize = 1, wdWindowStateMinimize = 2 };

class TWordApp : public QObject {
    Q_OBJECT

public:
    explicit TWordApp(QObject *parent = nullptr);
    ~TWordApp() override;

    // ---- the roots: "Word.Application" hands out the Application object, "Word.Basic" the
    // WordBasic object; macros run on the same two.
    TAutoObjectPtr ApplicationObject() const { return FApplication; }
    TAutoObjectPtr WordBasicObject() const { return FWordBasic; }
    TAutoObjectPtr RootFor(const QString &progId) const;

    // ---- documents, in the order they were opened
    const QList<THostDocumentPtr> &Documents() const { return FDocuments; }
    THostDocumentPtr ActiveDocument() const;
    // Throws EOleError when no document is open.
    THostDocumentPtr RequireActiveDocument() const;
    THostDocumentPtr NewDocument();
    // A new untitled document holding a copy of the file.
    THostDocumentPtr NewDocumentFromTemplate(const QString &path);
    // Opens the file, or activates it when it is open already. Relative names are taken from
    // the current folder.
    THostDocumentPtr OpenDocument(const QString &path);
    THostDocumentPtr FindDocument(const QString &path) const;
    // Empty when the file can be read as a document; else why not (it names the file). The
    // file is read as OpenDocument and NewDocumentFromTemplate would read it, but no document
    // is opened and no window changes.
    QString DocumentReadError(const QString &path);
    // Closes the document; the document active before it becomes active again. Throws
    // EOleError when saving fails or the user cancels; the document then stays open.
    void CloseDocument(const THostDocumentPtr &document, TSaveChoice choice);
    void SaveDocument(THostDocument &document);
    void Activate(const THostDocumentPtr &document);

    // ---- the program's window
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    int WindowState() const { return FWindowState; }
    void SetWindowState(int state); // throws EOleError for a value that is no window state
    bool ScreenUpdating() const { return FScreenUpdating; }
    void SetScreenUpdating(bool on);
    // Closes every document by `choice`, then asks the program to end (QuitRequested), after
    // the call that asked has answered. Throws EOleError when the user cancels.
    void Quit(TSaveChoice choice);
    bool IsQuitting() const { return FQuitting; }

    // Installed by the main window: asks whether to save a modified document.
    void SetSaveQuestion(std::function<TSaveAnswer(THostDocument &)> question) { FSaveQuestion = std::move(question); }

    TAppOptions &Options() { return FOptions; }

    // ---- macros
    TMacroStore &NormalTemplate() { return FNormalTemplate; }
    TMacroEngine &MacroEngine() { return *FEngine; }
    // The open macro-editing window, or null.
    TMacroEditor *MacroEditor() const { return FMacroEditor.get(); }
    std::shared_ptr<TMacroEditor> MacroEditorPtr() const { return FMacroEditor; }
    bool MacroEditorActive() const { return FMacroEditor && FMacroEditorActive; }
    // The user turned to a document window (false) or to the macro window (true).
    void SetMacroEditorActive(bool active);
    // Opens the macro-editing window on the macro, new when there is none. A macro window open
    // on another macro is closed first, keeping its text.
    void EditMacro(const QString &name);
    // Closes the macro-editing window; `keep` stores its text as the macro.
    void CloseMacroEditor(bool keep);
    // Run a stored macro and return when it has ended. Errors: EOleError when there is no such
    // macro; the macro's own EMacroError when an error ends it.
    void RunWordBasicMacro(const QString &name);
    // Application.Run: a built-in macro ("RepeatFind"), "Module.Procedure", or a procedure of
    // any module.
    void RunMacro(const QString &macroName);
    void RegisterBuiltinMacro(const QString &name, std::function<void()> run);
    bool MacroRunning() const;
    // Ends the running macro with an error (the interrupt key, or a client's request).
    void InterruptMacro();

    TExtensionSlots &Extensions() { return FExtensions; }

signals:
    void DocumentOpened(const THostDocumentPtr &document);
    void DocumentClosed(const THostDocumentPtr &document);
    void ActiveDocumentChanged();
    void VisibleChanged(bool visible);
    void WindowStateChanged(int state);
    void ScreenUpdatingChanged(bool on);
    void MacroEditorOpened();
    void MacroEditorClosed();
    void MacroEditorActiveChanged(bool active);
    // The outermost macro run starts and ends.
    void MacroRunStarted();
    void MacroRunEnded();
    void QuitRequested();

private:
    TAutoObjectPtr FApplication;
    TAutoObjectPtr FWordBasic;
    std::unique_ptr<TMacroEngine> FEngine;
    QList<THostDocumentPtr> FDocuments;
    QList<THostDocument *> FActivation; // most recently active last
    int FUntitled = 0;
    bool FVisible = false;
    int FWindowState = wdWindowStateNormal;
    bool FScreenUpdating = true;
    bool FQuitting = false;
    std::function<TSaveAnswer(THostDocument &)> FSaveQuestion;
    TAppOptions FOptions;
    TMacroStore FNormalTemplate;
    // Templates that new documents are made from, read once while unchanged.
    TRtfFileCache FTemplates;
    // A report names the same blank for every record: the last absolute name and its clean form.
    QString FTemplateName, FTemplatePath;
    const QString &TemplatePath(const QString &name);
    QElapsedTimer FLastMacroEvents;
    static constexpr int MacroEventsIntervalMs = 5;
    void ProcessMacroEvents();
    std::shared_ptr<TMacroEditor> FMacroEditor;
    bool FMacroEditorActive = false;
    QHash<QString, std::function<void()>> FBuiltinMacros; // by case-folded name
    TExtensionSlots FExtensions;

    THostDocumentPtr AddDocument(std::unique_ptr<TWordDocument> model, const QString &path);
    bool SaveBeforeClosing(THostDocument &document, TSaveChoice choice);
    void RunModule(const TMacroModulePtr &module, const QString &sub);
};
