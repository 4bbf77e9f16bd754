// A window inside the main window's document area (a document's or the macro window). Closing
// it by hand does not close it by itself: it asks its owner, after the event, to close what
// it shows; the owner removes the window when that is done.
#pragma once

#include <QMdiSubWindow>
#include <functional>

class TSubWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    TSubWindow(QWidget *content, std::function<void()> closeRequested, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> FCloseRequested;
};
