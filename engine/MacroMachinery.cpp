#include "MacroMachinery.h"

#include "AutoClient.h"
#include "MacroText.h"
#include "QelMessg.h"
#include "FileWrite.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <unistd.h>

TAutoObjectPtr WinWord;
bool UseWordBasic = false;
bool WordStartedHere = false;
QStringList MacroBatch;
QStringList LoadedMacroNames;
QStringList LoadedModuleNames;
QString MacroTextPath;
QString LoaderRequestPath;
QString FormDataPath;
QString TableDataPath;

using namespace Qt::StringLiterals;

namespace {

TCallArgs Named(std::initializer_list<TNamedArg> named)
{
    TCallArgs args;
    args.Named = named;
    return args;
}

TCallArgs Positional(std::initializer_list<Variant> values)
{
    return TCallArgs(values);
}

// WordBasic ToolsMacro with the arguments the engine always passes.
void ToolsMacro(const QString &name, bool run, bool edit)
{
    WinWord->Call(u"ToolsMacro"_s, Named({{u"Name"_s, name}, {u"Run"_s, run}, {u"Edit"_s, edit}, {u"Show"_s, 3}}));
}

void ToolsMacroDelete(const QString &name)
{
    WinWord->Call("ToolsMacro", Named({{"Name", name}, {"Run", false}, {"Edit", false}, {"Show", 3}, {"Delete", true}}));
}

// The Normal template's VBComponents, reached anew for each call.
TAutoObjectPtr Components()
{
    return WinWord->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
}

void RemoveComponent(const QString &moduleName)
{
    const Variant component = Components()->Call("Item", Positional({moduleName}));
    Components()->Call("Remove", Positional({component}));
}

void ApplicationRun(const QString &macroName)
{
    WinWord->Call(u"Run"_s, Named({{u"Macroname"_s, macroName}}));
}

// The macro text file's name in the file system's encoding.
TFilePath MacroTextFile;

// The macro text file and the loader's request file in the current folder. The loader and the go
// macro take them when they are installed, at the start of a run, and read those files for the
// rest of it.
void BuildMacroPaths()
{
    MacroTextPath = CurrentFolderFile("mervolt.txt");
    LoaderRequestPath = CurrentFolderFile("mervoltd.mdt");
    MacroTextFile = TFilePath(MacroTextPath);
}

// The paths the run's loader and go macro read: a module or batch is written there, wherever the
// current folder is now.
void UseMacroPaths()
{
    if (MacroTextPath.isEmpty())
        BuildMacroPaths();
}

} // namespace

QString CurrentFolderFile(const QString &name)
{
    return QDir::currentPath() + "/" + name;
}

void ProcessMessages()
{
    QCoreApplication::processEvents();
}

TWordConnection AttachOrStartWord()
{
    struct Attempt {
        const char *progId;
        bool start;
    };
    static constexpr Attempt attempts[] = {
        {"Word.Application", false}, {"Word.Application", true}, {"Word.Basic", false}, {"Word.Basic", true}};
    for (const Attempt &a : attempts) {
        const bool last = &a == &attempts[3];
        try {
            TAutoObjectPtr object = (a.start ? CreateOleObject(a.progId) : GetActiveOleObject(a.progId)).ToObject();
            return {std::move(object), QString(a.progId) == "Word.Basic", a.start};
        } catch (const Exception &) {
            if (last)
                throw;
        }
    }
    return {};
}

void ConnectWord()
{
    TWordConnection connection = AttachOrStartWord();
    WinWord = std::move(connection.Object);
    UseWordBasic = connection.WordBasic;
    WordStartedHere = connection.Started;
}

QString WordDocumentReadError(const QString &Path)
{
    const QString argument = UseWordBasic ? "Name" : "FileName";
    return WinWord->Call("DocumentReadError", Named({{argument, Path}})).ToString();
}

void InstallLoaderMacro()
{
    BuildMacroPaths();
    const QStringList loader = LoaderMacroText(UseWordBasic, LoaderRequestPath, MacroTextPath);
    if (UseWordBasic) {
        WinWord->Call("ScreenUpdating", Positional({0}));
        ToolsMacro(EngineMacros::Load.MacroName, false, true);
        WinWord->Call("EditSelectAll");
        WinWord->Call("EditClear");
        for (const QString &line : loader)
            WinWord->Call("Insert", Positional({line + QChar(13)}));
        WinWord->Call("FileClose", Positional({1}));
        WinWord->Call("ScreenUpdating", Positional({1}));
    } else {
        WinWord->Set("ScreenUpdating", false);
        try {
            RemoveComponent(EngineMacros::Load.ModuleName);
        } catch (const Exception &) {
            // no loader left from an earlier run
        }
        Components()->Call("Add", Named({{"ComponentType", 1}}));
        const Variant n = Components()->Get("Count");
        Components()->Call("Item", Positional({n})).ToObject()->Set("Name", EngineMacros::Load.ModuleName);
        WriteScratchTextLines(MacroTextPath, loader);
        Components()->Call("Item", Positional({n})).ToObject()->Get("CodeModule").ToObject()->Call(
            "AddFromFile", Positional({MacroTextPath}));
        WinWord->Set("ScreenUpdating", true);
        QFile::remove(MacroTextPath);
    }
    LoadGoMacro();
    LoadedMacroNames.clear();
    LoadedModuleNames.clear();
    ProcessMessages();
}

void LoadGoMacro()
{
    UseMacroPaths();
    QStringList body = GoMacroBody(UseWordBasic, MacroTextPath);
    LoadMacroModule(body, EngineMacros::Go.MacroName, EngineMacros::Go.ModuleName);
    ProcessMessages();
}

void LoadMacroModule(QStringList &Lines, const QString &MacroName, const QString &ModuleName)
{
    if (Lines.isEmpty() || LoadedMacroNames.contains(MacroName, Qt::CaseInsensitive))
        return;
    UseMacroPaths();
    QStringList request{MacroName};
    if (!UseWordBasic)
        request << ModuleName;
    WriteScratchTextLines(LoaderRequestPath, request);
    Lines = WrapMacroText(Lines, UseWordBasic, MacroName);
    WriteScratchTextLines(MacroTextPath, Lines);
    if (UseWordBasic)
        ToolsMacro(EngineMacros::Load.MacroName, true, false);
    else
        ApplicationRun(QString(EngineMacros::Load.ModuleName) + "." + EngineMacros::Load.MacroName);
    LoadedMacroNames << MacroName;
    LoadedModuleNames << ModuleName;
    Lines.clear();
    QFile::remove(MacroTextPath);
    QFile::remove(LoaderRequestPath);
    ProcessMessages();
}

namespace {

// While a macro runs in the word processor the engine's call waits and processes events, so
// "Stop" can be pressed. A macro that is still running some time after Stop was pressed during
// it (one that never ends) is interrupted: its run, and so the engine's call, ends with an
// error. The grace time lets the batch under way finish as usual, so a record once begun still
// ends up in the result; the batches that a run sends after Stop (its finish) are not
// interrupted. One timer looks at every batch under way (a batch runs from the events of
// another's call only by a nested event loop); a batch starts it when it is not running, and it
// stops itself when it finds none under way, so a run's batches do not each make a timer.
class TInterruptAfterStop {
public:
    TInterruptAfterStop() : FArmed(!StopFlag), FOuter(Innermost)
    {
        Innermost = this;
        if (!LookTimer) {
            LookTimer = new QTimer(QCoreApplication::instance());
            LookTimer->setInterval(StopLookMs);
            QObject::connect(LookTimer, &QTimer::timeout, [] { LookAtBatches(); });
        }
        if (!LookTimer->isActive())
            LookTimer->start();
    }
    ~TInterruptAfterStop() { Innermost = FOuter; }
    TInterruptAfterStop(const TInterruptAfterStop &) = delete;
    TInterruptAfterStop &operator=(const TInterruptAfterStop &) = delete;

    static constexpr int StopLookMs = 50;
    static constexpr qint64 GraceMs = 2000;

private:
    static inline QPointer<QTimer> LookTimer;
    static inline TInterruptAfterStop *Innermost = nullptr;

    QElapsedTimer FSinceStop;
    bool FArmed;
    bool FSent = false;
    TInterruptAfterStop *FOuter;

    static void LookAtBatches()
    {
        if (!Innermost)
            LookTimer->stop();
        for (TInterruptAfterStop *batch = Innermost; batch; batch = batch->FOuter)
            batch->Look();
    }

    void Look()
    {
        if (!FArmed || !StopFlag || FSent)
            return;
        if (!FSinceStop.isValid())
            FSinceStop.start();
        else if (FSinceStop.elapsed() >= GraceMs)
            FSent = InterruptServerCall(WinWord);
    }
};

} // namespace

void RunMacro(const QString &MacroName, const QString &ModuleName)
{
    {
        const TInterruptAfterStop interrupt;
        if (UseWordBasic)
            ToolsMacro(MacroName, true, false);
        else
            ApplicationRun(ModuleName + "." + MacroName);
    }
    ProcessMessages();
}

void AddRunMacroLine(QStringList &Lines, const TMacroIdentity &Macro)
{
    Lines << EngineRunMacroLine(UseWordBasic, Macro);
    ProcessMessages();
}

void AddDeleteMacroLines(QStringList &Lines, const QString &MacroName, const QString &ModuleName)
{
    Lines << DeleteMacroLines(UseWordBasic, MacroName, ModuleName);
    qsizetype at = 0;
    while (at < LoadedMacroNames.size() && LoadedMacroNames[at].compare(MacroName, Qt::CaseInsensitive) != 0)
        ++at;
    if (at < LoadedMacroNames.size()) {
        LoadedMacroNames.removeAt(at);
        LoadedModuleNames.removeAt(at);
    }
}

namespace {

// The last batch's lines (before they are made a macro), its dialect and its bytes: the batches of
// a run's records are mostly alike, and the bytes of a batch like the last are the ones made already.
QStringList LastBatchLines;
bool LastBatchWordBasic = false;
QByteArray LastBatchBytes;

void WriteBatchText(const QStringList &Lines)
{
    if (Lines != LastBatchLines || UseWordBasic != LastBatchWordBasic) {
        LastBatchBytes =
            EncodeTextLines(WrapMacroText(Lines, UseWordBasic, EngineMacros::Batch.MacroName), MacroTextPath);
        LastBatchLines = Lines;
        LastBatchWordBasic = UseWordBasic;
    }
    WriteScratchBytes(MacroTextFile, LastBatchBytes);
}

} // namespace

void RunMacroBatch(QStringList &Batch)
{
    if (Batch.isEmpty())
        return;
    UseMacroPaths();
    WriteBatchText(Batch);
    Batch.clear();
    RunMacro(EngineMacros::Go.MacroName, EngineMacros::Go.ModuleName);
    ::unlink(MacroTextFile.Native()); // what QFile::remove does, without a file object a batch
    ProcessMessages();
}

void RemoveAllMacros(QStringList &Batch)
{
    for (qsizetype i = 0; i < LoadedMacroNames.size(); ++i)
        Batch << DeleteMacroLines(UseWordBasic, LoadedMacroNames[i], LoadedModuleNames[i]);
    RunMacroBatch(Batch);
    if (UseWordBasic) {
        ToolsMacroDelete(EngineMacros::Go.MacroName);
        ToolsMacroDelete(EngineMacros::Load.MacroName);
    } else {
        RemoveComponent(EngineMacros::Go.ModuleName);
        RemoveComponent(EngineMacros::Load.ModuleName);
    }
}

void CloseWordIfStarted()
{
    if (!WordStartedHere)
        return;
    if (UseWordBasic)
        WinWord->Call("AppClose");
    else
        WinWord->Call("Quit", Named({{"SaveChanges", 0}}));
}

void ShowWord()
{
    if (UseWordBasic) {
        WinWord->Call("AppMaximize", Positional({1}));
    } else {
        WinWord->Set("Visible", true);
        WinWord->Set("WindowState", 1);
    }
}

void ShowReportDocument(TOutFileNum OutFileNumber, const QString &FileName)
{
    // With one document per record and none made (an empty query, or Stop before the first
    // record) there is nothing to open: the word processor is only shown.
    if (OutFileNumber == ManyOutFiles && !FileName.isEmpty()) {
        if (UseWordBasic)
            WinWord->Call("FileOpen", Named({{"name", FileName}}));
        else
            WinWord->Get("Documents").ToObject()->Call("Open", Named({{"FileName", FileName}}));
    }
    ShowWord();
}

void ResetMacroLists()
{
    MacroBatch.clear();
    LoadedMacroNames.clear();
    LoadedModuleNames.clear();
    LastBatchLines.clear();
    LastBatchBytes.clear();
}
