// The machinery under every report run: the engine's Word connection and the dialect it fixes,
// the loader and go macros, loading generated macros once per run, the macro batch, and the
// removal of every installed macro at the end of a run.
//
// All of it exists once per process and is shared by the three fill components. Macros reach
// the word processor through two files in the current folder: the macro text file
// "mervolt.txt" and the loader request file "mervoltd.mdt".
#pragma once

#include "AutoObject.h"
#include "FillTypes.h"
#include "MacroText.h"

#include <QStringList>

// The engine's Word connection; empty until the first connect.
extern TAutoObjectPtr WinWord;
// True: WinWord answers as "Word.Basic" and every line is WordBasic; false: VBA.
extern bool UseWordBasic;
// The last connect started the word processor instead of attaching to a running one.
extern bool WordStartedHere;
// Lines collected for the next RunMacroBatch.
extern QStringList MacroBatch;
// The macros loaded in this run that have no delete lines yet, and their modules, index for index.
extern QStringList LoadedMacroNames;
extern QStringList LoadedModuleNames;
extern QString MacroTextPath;
extern QString LoaderRequestPath;
extern QString FormDataPath;
extern QString TableDataPath;

// A file of the given name in the process's current folder.
QString CurrentFolderFile(const QString &name);
// Processes pending events, so that windows stay painted and "Stop" can be pressed.
void ProcessMessages();

// What the connect procedure found: the word processor's root object, whether it answers as
// "Word.Basic" (WordBasic) rather than "Word.Application" (VBA), and whether it was started.
struct TWordConnection {
    TAutoObjectPtr Object;
    bool WordBasic = false;
    bool Started = false;
};
// The connect procedure: attach to "Word.Application", start it, attach to "Word.Basic", start
// it; the first that answers wins. Raises the error of the last attempt.
TWordConnection AttachOrStartWord();
// The connect procedure into the engine's connection.
void ConnectWord();
// The connected word processor's answer whether it can read the file as a document: empty when
// it can, else its reason. No document is opened.
QString WordDocumentReadError(const QString &Path);
void InstallLoaderMacro();
void LoadGoMacro();
// Stores the macro in the word processor through the loader, at most once per name per run.
// Empty Lines or a name already loaded: nothing happens. Lines is wrapped and then cleared.
void LoadMacroModule(QStringList &Lines, const QString &MacroName, const QString &ModuleName);
void RunMacro(const QString &MacroName, const QString &ModuleName);
void AddRunMacroLine(QStringList &Lines, const TMacroIdentity &Macro);
void AddDeleteMacroLines(QStringList &Lines, const QString &MacroName, const QString &ModuleName);
// Executes and empties the batch through the go macro; an empty batch does nothing.
void RunMacroBatch(QStringList &Batch);
void RemoveAllMacros(QStringList &Batch);
void CloseWordIfStarted();
void ShowWord();
void ShowReportDocument(TOutFileNum OutFileNumber, const QString &FileName);

// The run's lists, created empty at the start of a run and freed at its end (also on error).
void ResetMacroLists();
