// The client side of automation: attach to or start the server of a ProgID and call its objects.
//
//     Variant word = CreateOleObject("Word.Application");   // attach, or start and wait
//     Variant docs = word.ToObject()->Get("Documents");
//     TCallArgs args;
//     args.Named << TNamedArg{"FileName", "/tmp/out.doc"};
//     docs.ToObject()->Call("Open", args);
//
//     Variant basic = GetActiveOleObject("Word.Basic");     // a running server only
//
// Every object the server hands out arrives as a proxy (a TAutoObject whose Invoke goes over the
// socket); a proxy may be passed back to the same server as an argument. A server object that
// arrives twice gives the same proxy while the first is still held. Each CreateOleObject or
// GetActiveOleObject makes a connection of its own, which lasts while any of its proxies lives;
// the server forgets an object when the client drops its last proxy of it, and everything when
// the connection ends. Dropping proxies never ends the server.
//
// Calls are synchronous. A call waits on its socket; while the answer is out, the caller's own
// events are processed every few milliseconds (with a server in the same process, by a local
// event loop, from which that server answers), so its windows stay alive and it may even make
// further calls; each answer finds its call. Errors arrive as EOleError with the server's message and kind; a server that ends during
// a call, or before it, gives kind Disconnected at once.
//
// Release every proxy before the QApplication ends (they hold a socket).
#pragma once

#include "AutoObject.h"
#include "SharedCpu.h"
#include "WireFormat.h"

#include <QElapsedTimer>
#include <QObject>
#include <map>
#include <optional>
#include <unordered_map>

class QLocalSocket;
class QTimer;
class TAutoProxy;

// The root object of a running server of the ProgID. Throws EOleError naming the ProgID when the
// class is unknown or switched off in the registry, or no server of it runs.
Variant GetActiveOleObject(const QString &progId);

// The root object of the ProgID's server: a running one, else one started through the registry's
// command (a socket with no server behind it is removed first). Throws EOleError naming the
// ProgID when the class is unknown or switched off, or its server cannot be started in time.
Variant CreateOleObject(const QString &progId);

// Asks the server of the object (a proxy) to interrupt the call it runs, for instance a macro
// that does not end; the call then fails. False when the object is not a connected proxy.
bool InterruptServerCall(const TAutoObjectPtr &object);

// One connection to one server's ProgID; proxies share it.
class TAutoClient : public QObject, public std::enable_shared_from_this<TAutoClient>, private Wire::TObjectCodec {
    Q_OBJECT

public:
    // A word processor starts in a second or two; thirty leave room for a loaded machine
    // without letting a server that never listens keep the caller waiting for ever.
    static constexpr int DefaultStartTimeoutMs = 30000;

    static Variant GetActive(const QString &progId);
    static Variant Create(const QString &progId, int startTimeoutMs = DefaultStartTimeoutMs);

    ~TAutoClient() override;

    QString ProgId() const { return FProgId; }
    bool IsConnected() const;

    // For proxies: a call on the server's object `objectId`, and the release of a proxy that
    // received its id `count` times.
    Variant Invoke(quint32 objectId, const QString &name, TInvokeKind kind, const TCallArgs &args);
    void Release(quint32 objectId, quint32 count);
    // Sends the server the request to interrupt its running call.
    void Interrupt();

signals:
    // An answer arrived or the connection ended.
    void Changed();

private:
    explicit TAutoClient(const QString &progId);

    Variant Root();
    Variant Call(Wire::TWriter &request, quint64 callId, const QString &what);
    QByteArray WaitForReply(quint64 callId, const QString &what);
    bool WaitOnSocket(int timeoutMs);
    bool ReceiveAvailable(int fd);
    void ReadAvailable();
    void TakeReplies();
    void Break();
    [[noreturn]] void Ended(const QString &what, bool during) const;

    Wire::TObjectRef Export(const TAutoObjectPtr &object) override;
    TAutoObjectPtr Import(const Wire::TObjectRef &ref) override;

    QString FProgId;
    QLocalSocket *FSocket;
    Wire::TFrameReader FFrames;
    std::map<quint64, QByteArray> FReplies;
    quint64 FNextCall = 0;
    bool FBroken = false;
    std::unordered_map<quint32, std::weak_ptr<TAutoProxy>> FProxies;
    // The server's process, told at the first call. A run of calls keeps this thread and the
    // server on one CPU (SharedCpu.h) until the calls pause: no call for CallsPauseMs. The timer
    // is not started anew at every call: when it fires it looks how long ago the last call ended.
    static constexpr int CallsPauseMs = 50;
    void LookWhetherCallsPaused();
    bool FServerKnown = false;
    pid_t FServer = 0;
    std::optional<TOneCpuCall> FOneCpu;
    QTimer *FCallsPaused;
    QElapsedTimer FSinceCallsOut;
    int FCallsOut = 0;
};
