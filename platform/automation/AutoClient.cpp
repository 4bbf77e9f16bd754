// Client connections and their proxies. Answers are split off the socket as they arrive and
// kept by call id; a waiting call decodes its own answer, so proxies in it are made in the
// caller's order and a nested call never takes another call's answer.
#include "AutoClient.h"

#include "AutoServer.h"
#include "ClassRegistry.h"
#include "ServerSocket.h"
#include "ServerStart.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTimer>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {

// A call waits on its socket, so a quick answer costs no pass of the event loop; while the
// answer is out, the caller's events are processed every this many ms ("Stop", painting, timers).
constexpr int EventSliceMs = 10;

} // namespace

class TAutoProxy final : public TAutoObject {
public:
    TAutoProxy(std::shared_ptr<TAutoClient> client, quint32 id, const QString &className)
        : FClient(std::move(client)), FId(id), FClassName(className) {}
    ~TAutoProxy() override { FClient->Release(FId, FReceived); }

    QString ClassName() const override { return FClassName; }
    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        return FClient->Invoke(FId, name, kind, args);
    }

    const TAutoClient *Client() const { return FClient.get(); }
    TAutoClient *Client() { return FClient.get(); }
    quint32 Id() const { return FId; }
    void Received() { ++FReceived; }

private:
    std::shared_ptr<TAutoClient> FClient;
    quint32 FId;
    QString FClassName;
    quint32 FReceived = 1;
};

Variant GetActiveOleObject(const QString &progId)
{
    return TAutoClient::GetActive(progId);
}

Variant CreateOleObject(const QString &progId)
{
    return TAutoClient::Create(progId);
}

TAutoClient::TAutoClient(const QString &progId)
    : FProgId(progId), FSocket(new QLocalSocket(this)), FCallsPaused(new QTimer(this))
{
    FCallsPaused->setSingleShot(true);
    connect(FCallsPaused, &QTimer::timeout, this, &TAutoClient::LookWhetherCallsPaused);
    connect(FSocket, &QLocalSocket::readyRead, this, &TAutoClient::ReadAvailable);
    connect(FSocket, &QLocalSocket::disconnected, this, &TAutoClient::Changed);
    connect(FSocket, &QLocalSocket::errorOccurred, this, &TAutoClient::Changed);
}

TAutoClient::~TAutoClient()
{
    QObject::disconnect(FSocket, nullptr, this, nullptr);
    FSocket->abort();
}

Variant TAutoClient::GetActive(const QString &progId)
{
    CheckProgId(progId);
    TClassRegistry().Find(progId);
    const QString path = AutomationSocketPath(progId);
    std::shared_ptr<TAutoClient> client(new TAutoClient(progId));
    if (ConnectSocket(*client->FSocket, path) != TSocketState::Live)
        throw EOleError(QString("The automation server \"%1\" is not running").arg(progId));
    return client->Root();
}

Variant TAutoClient::Create(const QString &progId, int startTimeoutMs)
{
    CheckProgId(progId);
    const TClassEntry entry = TClassRegistry().Find(progId);
    const QString path = AutomationSocketPath(progId);
    std::shared_ptr<TAutoClient> client(new TAutoClient(progId));
    switch (ConnectSocket(*client->FSocket, path)) {
    case TSocketState::Live:
        break;
    case TSocketState::Stale:
        QLocalServer::removeServer(path);
        [[fallthrough]];
    case TSocketState::Missing:
        StartServer(entry, path, *client->FSocket, startTimeoutMs);
        break;
    case TSocketState::Unusable:
        throw EOleError(QString("The automation server \"%1\" cannot be reached at %2: %3")
                            .arg(progId, path, client->FSocket->errorString()));
    }
    return client->Root();
}

bool TAutoClient::IsConnected() const
{
    return !FBroken && FSocket->state() == QLocalSocket::ConnectedState;
}

Variant TAutoClient::Root()
{
    const quint64 callId = ++FNextCall;
    Wire::TWriter request(Wire::TMessage::Root);
    request.Out() << callId;
    return Call(request, callId, FProgId);
}

Variant TAutoClient::Invoke(quint32 objectId, const QString &name, TInvokeKind kind, const TCallArgs &args)
{
    if (!IsConnected())
        Ended(name, false);
    const quint64 callId = ++FNextCall;
    Wire::TWriter request(Wire::TMessage::Call);
    request.Out() << callId << objectId << name << quint8(kind);
    Wire::WriteArgs(request.Out(), args, *this);
    return Call(request, callId, name);
}

Variant TAutoClient::Call(Wire::TWriter &request, quint64 callId, const QString &what)
{
    // A proxy may go while its call waits (the caller's events run meanwhile): keep the
    // connection until the answer is in.
    const std::shared_ptr<TAutoClient> keep = shared_from_this();
    if (!FServerKnown) {
        FServerKnown = true;
        FServer = ServerProcess(int(FSocket->socketDescriptor()));
    }
    if (!FOneCpu)
        FOneCpu.emplace(FServer);
    FOneCpu->HoldServer();
    ++FCallsOut;
    const auto pause = qScopeGuard([this] {
        if (--FCallsOut > 0)
            return;
        FSinceCallsOut.start();
        if (!FCallsPaused->isActive())
            FCallsPaused->start(CallsPauseMs);
    });
    SendFrame(*FSocket, request.Frame());
    Wire::TReader reply(WaitForReply(callId, what));
    quint64 id = 0;
    reply.In() >> id;
    if (reply.Kind() == Wire::TMessage::Error) {
        QString message;
        quint8 kind = 0;
        reply.In() >> message >> kind;
        reply.Check();
        if (kind > quint8(TOleErrorKind::Disconnected))
            kind = quint8(TOleErrorKind::Failed);
        throw EOleError(message, TOleErrorKind(kind));
    }
    const Variant result = Wire::ReadValue(reply.In(), *this);
    reply.Check();
    return result;
}

// A call under way starts the timer again when it ends.
void TAutoClient::LookWhetherCallsPaused()
{
    if (FCallsOut > 0)
        return;
    const qint64 left = CallsPauseMs - FSinceCallsOut.elapsed();
    if (left > 0)
        FCallsPaused->start(int(left));
    else
        FOneCpu.reset();
}

QByteArray TAutoClient::WaitForReply(quint64 callId, const QString &what)
{
    for (;;) {
        ReadAvailable();
        const auto it = FReplies.find(callId);
        if (it != FReplies.end()) {
            QByteArray body = it->second;
            FReplies.erase(it);
            return body;
        }
        if (!IsConnected()) {
            FBroken = true;
            Ended(what, true);
        }
        if (TAutoServer::AnyInThisProcess()) {
            // A server of this process answers only from its event loop.
            QEventLoop loop;
            connect(this, &TAutoClient::Changed, &loop, &QEventLoop::quit);
            loop.exec();
        } else if (!WaitOnSocket(EventSliceMs)) {
            QCoreApplication::processEvents();
        }
    }
}

// Waits for the answer on the socket itself and takes the bytes straight from it: the way
// through Qt's socket (its buffer, the ioctl that sizes a read, the readyRead signal) costs
// more than the call's own work. What only Qt's socket can tell (the end of the connection, an
// error) is left to it: it then looks at the socket at once. So is a request the socket has not
// taken whole yet (Qt's wait writes the rest as the socket takes it).
bool TAutoClient::WaitOnSocket(int timeoutMs)
{
    const int fd = int(FSocket->socketDescriptor());
    if (fd < 0 || FSocket->bytesAvailable() > 0 || FSocket->bytesToWrite() > 0)
        return FSocket->waitForReadyRead(timeoutMs);
    pollfd watch{fd, POLLIN, 0};
    if (::poll(&watch, 1, timeoutMs) <= 0)
        return false; // nothing in time (or a signal): the caller's events, then again
    if (!(watch.revents & POLLIN) || !ReceiveAvailable(fd))
        return FSocket->waitForReadyRead(0);
    return true;
}

// What the socket holds, read without waiting and taken apart into answers; false when it held
// nothing (the server closed the connection) or the read failed.
bool TAutoClient::ReceiveAvailable(int fd)
{
    bool received = false;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        FFrames.Append(QByteArrayView(chunk, n));
        received = true;
        if (size_t(n) < sizeof chunk)
            break;
    }
    if (received)
        TakeReplies();
    return received;
}

void TAutoClient::ReadAvailable()
{
    if (FBroken)
        return;
    if (FSocket->bytesAvailable() > 0)
        FFrames.Append(FSocket->readAll());
    TakeReplies();
}

void TAutoClient::TakeReplies()
{
    if (FBroken)
        return;
    bool arrived = false;
    try {
        while (const std::optional<QByteArray> body = FFrames.Next()) {
            const std::optional<quint64> id = Wire::ReplyCallId(*body);
            if (!id) {
                Break();
                return;
            }
            FReplies[*id] = *body;
            arrived = true;
        }
    } catch (const EOleError &) {
        Break();
        return;
    }
    if (arrived)
        emit Changed();
}

// A stream we cannot follow: nothing after this could be matched to its call.
void TAutoClient::Break()
{
    FBroken = true;
    FSocket->abort();
    emit Changed();
}

void TAutoClient::Ended(const QString &what, bool during) const
{
    const QString message = during
        ? QString("The automation server \"%1\" ended during the call of \"%2\"")
        : QString("The automation server \"%1\" has ended (call of \"%2\")");
    throw EOleError(message.arg(FProgId, what), TOleErrorKind::Disconnected);
}

void TAutoClient::Interrupt()
{
    if (!IsConnected())
        return;
    Wire::TWriter message(Wire::TMessage::Interrupt);
    SendFrame(*FSocket, message.Frame());
}

bool InterruptServerCall(const TAutoObjectPtr &object)
{
    const auto proxy = std::dynamic_pointer_cast<TAutoProxy>(object);
    if (!proxy || !proxy->Client()->IsConnected())
        return false;
    proxy->Client()->Interrupt();
    return true;
}

void TAutoClient::Release(quint32 objectId, quint32 count)
{
    const auto it = FProxies.find(objectId);
    if (it != FProxies.end() && it->second.expired())
        FProxies.erase(it);
    if (!IsConnected())
        return;
    Wire::TWriter message(Wire::TMessage::Release);
    message.Out() << objectId << count;
    SendFrame(*FSocket, message.Frame());
}

Wire::TObjectRef TAutoClient::Export(const TAutoObjectPtr &object)
{
    const auto *proxy = dynamic_cast<const TAutoProxy *>(object.get());
    if (!proxy || proxy->Client() != this)
        throw EOleError(QString("Only objects that came from this connection to \"%1\" can be passed to it").arg(FProgId),
                        TOleErrorKind::BadArgument);
    return {proxy->Id(), QString()};
}

TAutoObjectPtr TAutoClient::Import(const Wire::TObjectRef &ref)
{
    std::weak_ptr<TAutoProxy> &slot = FProxies[ref.Id];
    if (const std::shared_ptr<TAutoProxy> proxy = slot.lock()) {
        proxy->Received();
        return proxy;
    }
    const auto proxy = std::make_shared<TAutoProxy>(shared_from_this(), ref.Id, ref.ClassName);
    slot = proxy;
    return proxy;
}
