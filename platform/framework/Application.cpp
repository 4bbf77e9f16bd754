// The message loop is Qt's; the terminated flag is ours, set by Terminate() and by the close of
// the last window, so that loops of our own that keep processing messages see it.
#include "Application.h"

#include "Exception.h"
#include "Help.h"
#include "MessageBoxes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

TApplication *Application = nullptr;

TApplication::TApplication()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw Exception("The application object needs a QApplication");
    if (Application)
        throw Exception("There is already an application object");
    Application = this;
    // Closing the last window ends the loop, as closing the main window does; the flag must
    // follow, or a handler that keeps processing messages would wait on for ever.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (QGuiApplication::quitOnLastWindowClosed())
            Terminate();
    });
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

QString TApplication::Title() const
{
    return FTitle.isEmpty() ? QCoreApplication::applicationName() : FTitle;
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage()
{
    if (!FTerminated)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

int TApplication::Run()
{
    int code = 0;
    if (!FTerminated) {
        FRunning = true;
        code = QApplication::exec();
        FRunning = false;
    }
    FTerminated = true;
    return code;
}

void TApplication::Terminate()
{
    FTerminated = true;
    // Only a running loop is told to end: told with none running, Qt would end every loop
    // started later at once, modal dialogs among them. Run() sees the flag instead.
    if (FRunning)
        QCoreApplication::exit(0);
    // A HandleMessage waiting for events must come back and see the flag.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool TApplication::HelpContext(int context)
{
    return ShowHelp(HelpContextAnchor(context));
}

bool TApplication::HelpJump(const QString &topic)
{
    return ShowHelp(topic);
}

bool TApplication::ShowHelp(const QString &anchor)
{
    const QUrl source = HelpSource(FHelpFile);
    if (source.isEmpty())
        return false;
    if (!FHelpWindow)
        FHelpWindow = std::make_unique<THelpWindow>();
    FHelpWindow->setWindowTitle(Title() + " Help");
    return FHelpWindow->ShowTopic(source, anchor);
}

void TApplication::ShowException(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    QString text = own ? own->Message() : QString::fromLocal8Bit(error.what());
    if (!text.isEmpty() && text.back() > QChar('.'))
        text += '.';
    MessageBox(text, Title(), TMsgButtons::Ok, TMsgIcon::Stop);
}

QString ApplicationTitle()
{
    return Application ? Application->Title() : QCoreApplication::applicationName();
}
