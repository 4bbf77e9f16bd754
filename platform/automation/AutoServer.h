// The server side of automation: a program answers calls on its objects from other processes.
//
//     TAutoServer server({"Word.Application", "Word.Basic"}, [&](const QString &progId) {
//         return progId == "Word.Basic" ? wordBasic : application;   // TAutoObjectPtr
//     });
//     const QStringList answered = server.Listen();   // throws EOleError
//     ... app.exec();
//
// A started server is called as `<command> [arguments] --automation <ProgID>` (ServerStart.h);
// TAutoServer::StartedFor(app.arguments()) gives that ProgID, empty when the user started the
// program. The caller waits for the socket of that ProgID, so the server must Listen on it soon
// after it starts (before any long start-up work) and keep the event loop running.
//
// Listen() opens the socket <settings folder>/run/<ProgID> (user-only access, in a folder of
// mode 0700) for each ProgID, removing a socket that no server answers first. A ProgID that
// another running server already answers is left to it and is missing from the list returned.
// The factory gives the root object of a ProgID when a client connects to its socket.
//
// One call at a time: calls from all clients are queued and run one after another, answered
// from the socket's signal when nothing else runs. A call that arrives while a call runs waits,
// also when the running call processes events (a macro's DoEvents). A macro started from the program's own windows holds
// calls back the same way with a TAutoServer::TBusy for as long as it runs.
//
// An object stays in a client's table while that client holds a proxy of it, and leaves when
// the client drops it or disconnects. Ending: destroying the server (or the program) closes the
// sockets and removes them. A call that ends the program (Quit, AppClose) should let its answer
// go out first: quit through the event loop (QTimer::singleShot(0, qApp, &QCoreApplication::quit)),
// not exit() inside the call; otherwise the caller sees the call fail with kind Disconnected.
#pragma once

#include "AutoObject.h"
#include "SharedCpu.h"

#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDataStream;
class QLocalServer;
class QTimer;

class TAutoServer : public QObject {
    Q_OBJECT

public:
    using TFactory = std::function<TAutoObjectPtr(const QString &progId)>;

    TAutoServer(const QStringList &progIds, TFactory factory, QObject *parent = nullptr);
    ~TAutoServer() override;

    QStringList Listen();
    QStringList ListeningProgIds() const;

    // The ProgID after "--automation" in a program's arguments, else empty.
    static QString StartedFor(const QStringList &arguments);

    // While one lives, calls wait (nesting is allowed).
    class TBusy {
    public:
        explicit TBusy(TAutoServer &server);
        ~TBusy();
        TBusy(const TBusy &) = delete;
        TBusy &operator=(const TBusy &) = delete;

    private:
        TAutoServer &FServer;
    };

    bool IsBusy() const { return FBusy > 0; }
    // Called when a client asks to interrupt the running call; it runs when the server reads the
    // request, which is while the running call processes events.
    void SetInterruptHandler(std::function<void()> handler) { FInterrupt = std::move(handler); }
    // Objects held for clients, over all connections.
    int ExportedObjectCount() const;
    // Whether a server lives in this process: its clients there wait through the event loop.
    static bool AnyInThisProcess();

private:
    struct TConnection;
    using TConnectionPtr = std::shared_ptr<TConnection>;

    void Accept(QLocalServer *listener, const QString &progId);
    void Read(const TConnectionPtr &connection);
    void Drop(const TConnectionPtr &connection);
    void Schedule();
    void AnswerFromSignal();
    void ProcessQueue();
    void Handle(const TConnectionPtr &connection, const QByteArray &body);
    Variant Root(TConnection &connection);
    Variant Invoke(TConnection &connection, QDataStream &in);
    void EndBusy();

    QStringList FProgIds;
    TFactory FFactory;
    std::vector<std::pair<QString, QLocalServer *>> FListeners;
    std::vector<TConnectionPtr> FConnections;
    // The main thread's usual CPUs, given back when the calls pause (see SharedCpu.h).
    static constexpr int CallsPauseMs = 100;
    TServerCpus FCpus;
    QTimer *FCallsPaused;
    std::deque<std::pair<TConnectionPtr, QByteArray>> FQueue;
    int FBusy = 0;
    bool FScheduled = false;
    // While a call answered from a socket's signal processes events: how often every
    // connection's input is read (an interrupt request is taken at once when read).
    static constexpr int PickUpMs = 20;
    QTimer *FPickUp = nullptr;
    std::function<void()> FInterrupt;
};
