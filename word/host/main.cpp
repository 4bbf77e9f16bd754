// The program wordhost: the word processor that answers "Word.Application" and "Word.Basic".
//
// Started through automation (`wordhost --automation <ProgID>`) it answers that ProgID and
// stays hidden until a caller shows it; started by hand it answers both (those that no other
// running word processor answers already), shows its window and opens the files named on its
// command line, or a new document. It ends on Application.Quit, AppClose or when the user
// closes its window.
#include "MainWindow.h"
#include "WordApp.h"

#include "AutoServer.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

// The command line's files: everything but the program and the automation ProgID.
QStringList FileArguments(const QStringList &arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--automation") {
            ++i;
            continue;
        }
        files << arguments[i];
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("wordhost");
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments();
    const QString startedFor = TAutoServer::StartedFor(arguments);

    TWordApp word;
    TMainWindow window(word);
    // After the call that asked has answered; exit, not quit, which would first ask the
    // windows to close.
    QObject::connect(&word, &TWordApp::QuitRequested, &qapp,
                     [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });

    const QStringList progIds = startedFor.isEmpty() ? QStringList{"Word.Application", "Word.Basic"}
                                                     : QStringList{startedFor};
    TAutoServer server(progIds, [&word](const QString &progId) { return word.RootFor(progId); });
    server.SetInterruptHandler([&word] { word.InterruptMacro(); });
    try {
        server.Listen();
    } catch (const EOleError &e) {
        std::fprintf(stderr, "wordhost: %s\n", qPrintable(e.Message()));
        if (!startedFor.isEmpty())
            return 2;
    }

    for (const QString &file : FileArguments(arguments)) {
        try {
            word.OpenDocument(file);
        } catch (const Exception &e) {
            std::fprintf(stderr, "wordhost: %s\n", qPrintable(e.Message()));
            if (startedFor.isEmpty())
                MessageBox(e.Message(), "wordhost", TMsgButtons::Ok, TMsgIcon::Stop);
        }
    }
    if (startedFor.isEmpty()) {
        if (word.Documents().isEmpty())
            word.NewDocument();
        word.SetVisible(true);
    }
    return qapp.exec();
}
