// What the designer's tests share: an application object titled as the program's, a responder
// that answers every box and dialog (and fails the test on one that nothing answered), the main
// window, and small helpers to find its commands and flush the windows' deferred releases.
#pragma once

#include "Application.h"
#include "Responder.h"
#include "TestSupport.h"
#include "main.h"
#include "uFp.h"

#include <QAction>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the main window with `params` as its command-line arguments, and shows it.
    TMainForm &MakeMain(const QStringList &params = QStringList());
    // "&New" on the main window; the window it made.
    TFp &NewWindow();
    QAction *Item(const char *name) const;
    // Handles pending events, the windows' deferred releases among them.
    static void Flush();
    // Runs `action` while `answer` answers the next modal window (the SQL editor, the About
    // box) as soon as it is shown.
    static void WithModal(const std::function<void(QWidget *)> &answer,
                          const std::function<void()> &action);
    QStringList PromptTexts() const;
    // For the next case of a table: drops the main window, and takes a new responder (what the
    // old one met unexpectedly fails the test) and a new application object.
    void StartAfresh();
    // Closes a window without its save question, and takes a new responder.
    void CloseUnsaved(TFp &window);

    std::unique_ptr<TApplication> App;
    std::unique_ptr<TScriptedResponder> Responder;
    std::unique_ptr<TMainForm> Main;
};

// Whether the widget shows when its window does.
inline bool Shown(const QWidget *widget)
{
    return widget->isVisibleTo(widget->window());
}

// Cells of grid row `r` from column 0 on, and the row's SQL lines (shown in column 3).
void SetRow(TFp &window, int r, const QStringList &cells);
void SetSql(TFp &window, int r, const QStringList &lines);

// Writes a small dBASE table `name` (.dbf) into `folder` with the given field names (all
// character fields) and no records.
void WriteTable(const QString &folder, const QString &name, const QStringList &fields);
// Writes aliases.ini of the test's settings folder.
void WriteAliases(const QList<QPair<QString, QString>> &aliases);
