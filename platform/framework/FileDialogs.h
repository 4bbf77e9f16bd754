// The open and save dialogs of the class library: set Title, Filter, DefaultExt, InitialDir,
// FileName and FilterIndex, call Execute(); on OK FileName is the whole path of the choice.
//
// Both go through AskUser (Responder.h). As on Windows, a name typed without an extension gets
// the default extension, the open dialog accepts a name that does not exist (the caller reports
// a missing file), and the save dialog asks nothing about a file that exists.
#pragma once

#include "Responder.h"

#include <QString>

class TFileDialog {
public:
    virtual ~TFileDialog() = default;

    QString Title() const { return FTitle; }
    void SetTitle(const QString &title) { FTitle = title; }
    QString Filter() const { return FFilter; }
    void SetFilter(const QString &filter) { FFilter = filter; }
    QString DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString &ext) { FDefaultExt = ext; }
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &folder) { FInitialDir = folder; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }
    // 1-based; a value outside the filters offers the first.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int index) { FFilterIndex = index; }

    // True when the user chose a file; FileName and FilterIndex then hold the choice. Cancel
    // leaves both as they were.
    bool Execute();

protected:
    explicit TFileDialog(TPromptKind kind) : FKind(kind) {}

private:
    TPromptKind FKind;
    QString FTitle;
    QString FFilter;
    QString FDefaultExt;
    QString FInitialDir;
    QString FFileName;
    int FFilterIndex = 1;

    TPromptAnswer ShowWidget(const TPrompt &prompt, const QString &startFolder) const;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(TPromptKind::OpenDialog) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(TPromptKind::SaveDialog) {}
};
