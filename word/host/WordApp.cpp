/*
 * Keeps the program's documents, the active one, the window state, the macro-editing window and
 * the macro engine, and turns each automation request into a change plus a signal the windows
 * follow. FDocuments holds documents in opening order, while FActivation holds raw pointers with
 * the most recently active last, so closing the active one falls back to the one active before it.
 * New and opened documents enter through AddDocument and leave through CloseDocument, which
 * settles saving first.
 */
#include "WordApp.h"

#include "CommandTable.h"
#include "DocumentErrors.h"
#include "MacroEditor.h"
#include "MacroEngine.h"
#include "MacroError.h"
#include "Registrations.h"
#include "objects/ApplicationObject.h"
#include "objects/WordBasicObject.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Every refusal made through it is of kind Failed.
[[noreturn]] void Refuse(const QString &text)
{
    throw EOleError(text, TOleErrorKind::Failed);
}

} // namespace

// Members are registered before the two roots exist, so neither answers a call against an empty
// table.
TWordApp::TWordApp(QObject *parent) : QObject(parent), FEngine(std::make_unique<TMacroEngine>())
{
    RegisterObjectMembers();
    FApplication = std::make_shared<TApplicationObject>(*this);
    FWordBasic = std::make_shared<TWordBasicObject>(*this);
    FEngine->SetApplicationRoot(FApplication);
    FEngine->SetWordBasicRoot(FWordBasic);
    FEngine->SetDoEventsHook([this] { ProcessMacroEvents(); });
}

// Runs the program's events while a macro waits in DoEvents. A report run's macros yield once
// per value typed, thousands of times a second; the events are run at most every few
// milliseconds, which keeps the windows as lively and spares the rest of the calls.
void TWordApp::ProcessMacroEvents()
{
    // The first call always runs events; later ones within 5 ms of the last pass ending return at
    // once, so calls at 0, 2, 4 and 6 ms run events at 0 and 6.
    if (FLastMacroEvents.isValid() && FLastMacroEvents.elapsed() < MacroEventsIntervalMs)
        return;
    QCoreApplication::processEvents();
    FLastMacroEvents.start();
}

void TWordApp::InterruptMacro()
{
    FEngine->Interrupt();
}

// Open documents are only marked closed; they stay in the list and no DocumentClosed is sent.
TWordApp::~TWordApp()
{
    for (const THostDocumentPtr &document : FDocuments)
        document->MarkClosed();
}

TAutoObjectPtr TWordApp::RootFor(const QString &progId) const
{
    return progId.compare("Word.Basic", Qt::CaseInsensitive) == 0 ? FWordBasic : FApplication;
}

// ---- documents

THostDocumentPtr TWordApp::ActiveDocument() const
{
    // The raw last entry is mapped back to its owning pointer; null when there is none.
    if (FActivation.isEmpty())
        return nullptr;
    THostDocument *active = FActivation.last();
    for (const THostDocumentPtr &document : FDocuments)
        if (document.get() == active)
            return document;
    return nullptr;
}

THostDocumentPtr TWordApp::RequireActiveDocument() const
{
    THostDocumentPtr active = ActiveDocument();
    if (!active)
        Refuse("This command is not available because no document is open");
    return active;
}

THostDocumentPtr TWordApp::AddDocument(std::unique_ptr<TWordDocument> model, const QString &path)
{
    // The counter only grows: after Document1 and Document2 close, the next untitled one is
    // Document3. A file-backed document gets its path instead.
    const QString name = path.isEmpty() ? QString("Document%1").arg(++FUntitled) : QString();
    auto document = std::make_shared<THostDocument>(std::move(model), name);
    if (!path.isEmpty())
        document->SetFileName(path);
    // Whatever came before, a new document starts unmodified with an empty selection at 0.
    document->SetModified(false);
    document->SetSelection(0, 0);
    FDocuments.append(document);
    emit DocumentOpened(document);
    Activate(document);
    return document;
}

THostDocumentPtr TWordApp::NewDocument()
{
    return AddDocument(std::make_unique<TWordDocument>(), QString());
}

THostDocumentPtr TWordApp::NewDocumentFromTemplate(const QString &path)
{
    // No path is passed, so the result is untitled and needs SaveAs.
    return AddDocument(TWordDocument::FromContent(FTemplates.Content(TemplatePath(path))), QString());
}

// An absolute name equal to the last one reuses the stored path, while a relative name is resolved
// on every call: "/t/a.rtf" twice resolves once, and "a.rtf" twice resolves twice.
const QString &TWordApp::TemplatePath(const QString &name)
{
    // a relative name depends on the current folder, which may have changed since
    if (name != FTemplateName || !name.startsWith(u'/')) {
        FTemplatePath = QFileInfo(name).absoluteFilePath();
        FTemplateName = name;
    }
    return FTemplatePath;
}

// Only ERtfError becomes a message; other exceptions reach the caller. Reading through the
// template cache spares NewDocumentFromTemplate a second parse of an unchanged file.
QString TWordApp::DocumentReadError(const QString &path)
{
    if (path.isEmpty())
        return "No file name was given";
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(absolute).isFile())
        return QString("The file \"%1\" does not exist or is not a file").arg(absolute);
    try {
        FTemplates.Content(absolute);
    } catch (const ERtfError &e) {
        return e.Message();
    }
    return QString();
}

THostDocumentPtr TWordApp::FindDocument(const QString &path) const
{
    // Exact comparison of absolute paths, with case included and links unresolved.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const THostDocumentPtr &document : FDocuments)
        if (document->FileName() == absolute)
            return document;
    return nullptr;
}

THostDocumentPtr TWordApp::OpenDocument(const QString &path)
{
    if (path.isEmpty())
        Refuse("Open needs a file name");
    // An open file is only activated, not reread, so its unsaved changes stay.
    if (const THostDocumentPtr open = FindDocument(path)) {
        Activate(open);
        return open;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto model = std::make_unique<TWordDocument>();
    // If loading throws, nothing has been added yet.
    model->LoadFile(absolute);
    return AddDocument(std::move(model), absolute);
}

void TWordApp::SaveDocument(THostDocument &document)
{
    if (document.IsUntitled())
        Refuse(QString("\"%1\" has no file yet: save it with SaveAs").arg(document.Name()));
    document.SaveAs(document.FileName());
}

// False only for Cancel. Prompt asks only for a modified document while the program is visible and
// a question is installed, so a hidden server closes it unsaved. Save writes a modified or
// untitled document; an untitled one makes SaveDocument throw.
bool TWordApp::SaveBeforeClosing(THostDocument &document, TSaveChoice choice)
{
    if (choice == TSaveChoice::Prompt) {
        if (!document.IsModified() || !FVisible || !FSaveQuestion)
            return true;
        switch (FSaveQuestion(document)) {
        case TSaveAnswer::Save: choice = TSaveChoice::Save; break;
        case TSaveAnswer::DoNotSave: return true;
        case TSaveAnswer::Cancel: return false;
        }
    }
    if (choice == TSaveChoice::Save && (document.IsModified() || document.IsUntitled()))
        SaveDocument(document);
    return true;
}

void TWordApp::CloseDocument(const THostDocumentPtr &document, TSaveChoice choice)
{
    if (!document || !FDocuments.contains(document))
        Refuse("The document is not open");
    if (!SaveBeforeClosing(*document, choice))
        throw EUserCancelled(QString("Closing \"%1\" was cancelled").arg(document->Name()));
    // Read before removal, as ActiveDocument cannot find the document afterwards. With A, B, C
    // activated in turn, closing C leaves B active before the signals go out.
    const bool wasActive = ActiveDocument() == document;
    FDocuments.removeOne(document);
    FActivation.removeAll(document.get());
    document->MarkClosed();
    emit DocumentClosed(document);
    if (wasActive)
        emit ActiveDocumentChanged();
}

void TWordApp::Activate(const THostDocumentPtr &document)
{
    if (!document || !FDocuments.contains(document))
        return;
    // Even reactivating the active document turns away from the macro window; the check below only
    // skips reordering, so order A, B becomes B, A when A is activated.
    const bool windowChanged = FMacroEditorActive;
    FMacroEditorActive = false;
    if (windowChanged)
        emit MacroEditorActiveChanged(false);
    if (!FActivation.isEmpty() && FActivation.last() == document.get())
        return;
    FActivation.removeAll(document.get());
    FActivation.append(document.get());
    emit ActiveDocumentChanged();
}

// ---- the program's window

void TWordApp::SetVisible(bool visible)
{
    // FVisible also decides whether a Prompt save may ask the user.
    if (FVisible == visible)
        return;
    FVisible = visible;
    emit VisibleChanged(visible);
}

void TWordApp::SetWindowState(int state)
{
    // Only 0 to 2 pass; 3 throws BadArgument.
    if (state < wdWindowStateNormal || state > wdWindowStateMinimize)
        throw EOleError(QString("%1 is not a window state (0 normal, 1 maximized, 2 minimized)").arg(state),
                        TOleErrorKind::BadArgument);
    if (FWindowState == state)
        return;
    FWindowState = state;
    emit WindowStateChanged(state);
}

void TWordApp::SetScreenUpdating(bool on)
{
    if (FScreenUpdating == on)
        return;
    FScreenUpdating = on;
    emit ScreenUpdatingChanged(on);
}

void TWordApp::Quit(TSaveChoice choice)
{
    // Ask (or save) for every document first, so that a cancel leaves all of them open.
    if (choice == TSaveChoice::Prompt) {
        for (const THostDocumentPtr &document : FDocuments)
            if (!SaveBeforeClosing(*document, TSaveChoice::Prompt))
                throw EUserCancelled("Quitting was cancelled");
    } else if (choice == TSaveChoice::Save) {
        // A failing save throws here with every document still open.
        for (const THostDocumentPtr &document : FDocuments)
            SaveBeforeClosing(*document, TSaveChoice::Save);
    }
    // Saving is settled by now, so each document closes unsaved, last opened first; with Prompt, a
    // Save answered before a later Cancel stays done.
    while (!FDocuments.isEmpty())
        CloseDocument(FDocuments.last(), TSaveChoice::DoNotSave);
    if (FMacroEditor)
        CloseMacroEditor(true);
    FQuitting = true;
    emit QuitRequested();
}

// ---- macros

void TWordApp::SetMacroEditorActive(bool active)
{
    // True only while an editor is open.
    active = active && FMacroEditor;
    if (FMacroEditorActive == active)
        return;
    FMacroEditorActive = active;
    emit MacroEditorActiveChanged(active);
}

void TWordApp::EditMacro(const QString &name)
{
    if (FMacroEditor && FMacroEditor->MacroName().compare(name, Qt::CaseInsensitive) == 0) {
        SetMacroEditorActive(true);
        return;
    }
    const bool exists = FNormalTemplate.HasMacro(name);
    // Checked before the old window closes, so a bad name leaves it open; a stored macro passes
    // whatever its name.
    if (!exists && !TMacroStore::IsMacroName(name))
        throw EOleError(QString("\"%1\" is not a valid macro name").arg(name), TOleErrorKind::BadArgument);
    if (FMacroEditor)
        CloseMacroEditor(true);
    FMacroEditor = std::make_shared<TMacroEditor>(name, exists ? FNormalTemplate.MacroText(name) : QString(),
                                                  !exists);
    FMacroEditorActive = true;
    emit MacroEditorOpened();
    emit MacroEditorActiveChanged(true);
}

void TWordApp::CloseMacroEditor(bool keep)
{
    if (!FMacroEditor)
        Refuse("No macro-editing window is open");
    if (keep)
        FNormalTemplate.SetMacro(FMacroEditor->MacroName(), FMacroEditor->Text());
    // Moved out first, so MacroEditor() is null when MacroEditorClosed is sent; the local keeps
    // the editor alive until return.
    const std::shared_ptr<TMacroEditor> closing = std::move(FMacroEditor);
    const bool wasActive = FMacroEditorActive;
    FMacroEditorActive = false;
    emit MacroEditorClosed();
    if (wasActive)
        emit MacroEditorActiveChanged(false);
}

bool TWordApp::MacroRunning() const
{
    return FEngine->RunDepth() > 0;
}

void TWordApp::RunModule(const TMacroModulePtr &module, const QString &sub)
{
    // Read before Run, so a nested macro sends neither signal; TEnd sends MacroRunEnded even when
    // Run throws.
    const bool outermost = FEngine->RunDepth() == 0;
    if (outermost)
        emit MacroRunStarted();
    struct TEnd {
        TWordApp *App;
        bool Outermost;
        ~TEnd()
        {
            if (Outermost)
                emit App->MacroRunEnded();
        }
    } end{this, outermost};
    FEngine->Run(module, sub);
}

void TWordApp::RunWordBasicMacro(const QString &name)
{
    RunModule(FNormalTemplate.CompiledMacro(name), QString());
}

void TWordApp::RegisterBuiltinMacro(const QString &name, std::function<void()> run)
{
    // A later registration with an equal key replaces the earlier one.
    FBuiltinMacros.insert(MemberKey(name), std::move(run));
}

// Tried in turn: built-in macros, then a dotted name split at its last dot ("Tools.Report.Run"
// runs Run in component "Tools.Report"), then the first module holding the procedure.
void TWordApp::RunMacro(const QString &macroName)
{
    // the built-in macros are kept by their member key
    const auto builtin = FBuiltinMacros.constFind(MemberKey(macroName.trimmed()));
    if (builtin != FBuiltinMacros.cend()) {
        (*builtin)();
        return;
    }
    const auto unable = [&] {
        Refuse(QString("Unable to run the specified macro \"%1\"").arg(macroName));
    };
    const qsizetype dot = macroName.lastIndexOf('.');
    if (dot >= 0) {
        const TVbaComponentPtr component = FNormalTemplate.FindComponent(QStringView(macroName).left(dot).trimmed());
        const QString procedure = macroName.mid(dot + 1).trimmed();
        if (!component)
            unable();
        // A component here that fails to compile throws its EMacroError, unlike in the search
        // below, which skips it.
        const TMacroModulePtr module = FNormalTemplate.CompiledComponent(component);
        if (!module->FindSub(procedure))
            unable();
        RunModule(module, procedure);
        return;
    }
    for (int i = 1; i <= FNormalTemplate.ComponentCount(); ++i) {
        TMacroModulePtr module;
        try {
            module = FNormalTemplate.CompiledComponent(FNormalTemplate.Component(i));
        } catch (const EMacroError &) {
            continue; // a module that does not compile holds no procedure to run
        }
        if (module->FindSub(macroName.trimmed())) {
            RunModule(module, macroName.trimmed());
            return;
        }
    }
    unable();
}
