// The designer's side of the word processor: its own connection (WordObj and IsWordBasic,
// declared with the main window), made anew at every blank build and never closed, and the
// one-shot macro runner of the insert windows.
#pragma once

#include "AutoObject.h"

#include <QString>
#include <QStringList>

// Attaches to or starts the word processor into WordObj and IsWordBasic: a running
// "Word.Application", a new one, a running "Word.Basic", a new one. Raises the error of the
// last attempt when none answers; WordObj and IsWordBasic then stay as they were.
void ConnectWordObj();

// The object of WordObj; raises EOleError when there is none yet.
TAutoObjectPtr WordObject();

// Shows the word processor maximized.
void ShowWordMaximized();

// Opens the document `Name` in the word processor.
void OpenWordDocument(const QString &Name);
// Makes a new empty document and saves it as `Name`.
void MakeWordDocument(const QString &Name);

// Types `Text` at the word processor's insertion point.
void TypeIntoWord(const QString &Text);

// True when the word processor's insertion point stands in a table.
bool WordCursorInTable();

// Wraps `Lines` (in the dialect of IsWordBasic) into the temporary macro "mervolt", installs it,
// runs it once and removes it, then handles pending events. `Lines` receives the wrapper lines.
// An automation error ends it at that call and passes on.
void RunWordMacro(QStringList &Lines);
