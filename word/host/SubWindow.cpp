/*
 * Ignores each close attempt and calls the owner's callback after the event returns; the owner
 * then removes the window.
 */
#include "SubWindow.h"

#include <QCloseEvent>
#include <QTimer>

TSubWindow::TSubWindow(QWidget *content, std::function<void()> closeRequested, QWidget *parent)
    : QMdiSubWindow(parent), FCloseRequested(std::move(closeRequested))
{
    setWidget(content);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TSubWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    QTimer::singleShot(0, this, [this] { FCloseRequested(); });
}
