// The macro lines that handle documents and the word processor's state during a report run:
// showing the word processor, the result document, a fresh copy of the blank per record, the
// options switched off while filling and set to fixed values before a save, the font lines of
// inserted values, appending a filled copy to the result, and the save and close lines.
//
// Every generator writes WordBasic when UseWordBasic is set and VBA otherwise. Names and values
// inside string literals go through MacroString. Decisions that depend on the file system or on
// what was appended before (opening an existing result, the page break between copies) are made
// when the lines are generated, never inside the word processor.
#pragma once

#include "FillTypes.h"
#include "Font.h"

#include <QStringList>

// Copy of the running component's ShowWinword: maximized during the run, else minimized.
extern bool WordVisible;
// The one result document already holds content, so the next appended copy starts a new page.
extern bool OutputHasContent;

// Word's colour index of a colour: 1..16 for the sixteen named colours, 0 for any other value.
int WordColorIndex(TColor color);

void AddFormatFontLines(const TFont &Font, QStringList &Lines);
void AddOptionsOffLines(QStringList &Lines);
// The REF field update, then the options' fixed values.
void AddOptionsRestoreLines(QStringList &Lines);
// Visits every REF field of the active document from its start and updates it.
void AddUpdateRefFieldsLines(QStringList &Lines);
void AddShowWordLines(QStringList &Lines);
// Opens OutName for appending when it exists and IfOutFileExist is ofAppend (and then marks the
// output as holding content); else a new document.
void AddOutputDocumentLines(QStringList &Lines, TIfOutFileExist IfOutFileExist, const QString &OutName);
// Copies the active filled copy to the end of the result document and closes the copy unsaved.
void AddAppendToOutputLines(QStringList &Lines);

// Saves the active document under Name; closes it without saving.
QString SaveDocumentLine(const QString &Name);
QString CloseDocumentLine();
// A new document made from Blank as its template.
QString NewFromBlankLine(const QString &Blank);

// The bodies of the intro, table intro and top macros, and the operations that load them.
QStringList IntroMacroBody(TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist, const QString &OutName);
QStringList TableIntroMacroBody(const QString &Blank, TIfOutFileExist IfOutFileExist, const QString &OutName);
QStringList TopMacroBody(const QString &Blank);
void LoadIntroMacro(TOutFileNum OutFileNumber, TIfOutFileExist IfOutFileExist, const QString &OutName);
void LoadTableIntroMacro(const QString &Blank, TIfOutFileExist IfOutFileExist, const QString &OutName);
void LoadTopMacro(const QString &Blank);

// Final lines of a form or master-detail run: with OneOutFile the options and the save of the
// result document; with ManyOutFiles nothing.
void AddFinishOneFileLines(QStringList &Batch, TOutFileNum OutFileNumber, const QString &OutName);
// Final lines of a columnar run: append the copy (or drop it when no table was found), set the
// options, save the result document.
void AddFinishTableReportLines(QStringList &Batch, bool TableFound, const QString &OutName);
