// The server: listeners per ProgID, a table of exported objects per connection, and one queue
// of incoming messages for all connections, run from the event loop while nothing is busy.
#include "AutoServer.h"

#include "ServerSocket.h"
#include "WireFormat.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>

// Per-client state, and the codec that turns this connection's server objects into ids and back.
// The socket is a QPointer, so a socket already deleted reads as null; Closed is set only by Drop,
// after which queued messages and replies for it are skipped.
struct TAutoServer::TConnection : Wire::TObjectCodec {
    QPointer<QLocalSocket> Socket;
    QString ProgId;
    Wire::TFrameReader Frames;
    bool Closed = false;

    // Count is how many times the object was handed to the client. The client's proxy counts each
    // arrival and releases with that sum, so the two counts stay equal.
    struct TExport {
        TAutoObjectPtr Object;
        quint32 Count = 0;
    };
    std::unordered_map<quint32, TExport> Exports;
    // The reverse map, keyed by the raw pointer, so an object handed out again keeps its first id
    // and the client gets back the proxy it already holds.
    std::unordered_map<const TAutoObject *, quint32> Ids;
    quint32 NextId = 1;

    // An object already exported only gains a count. For example, Documents returned twice gives
    // Count 2 on one id, and the proxy releasing with 2 removes it.
    Wire::TObjectRef Export(const TAutoObjectPtr &object) override
    {
        const auto known = Ids.find(object.get());
        if (known != Ids.end()) {
            ++Exports[known->second].Count;
            return {known->second, object->ClassName()};
        }
        // Ids start at 1 and grow for the connection's whole life; a released id is never given
        // out again.
        const quint32 id = NextId++;
        Exports[id] = {object, 1};
        Ids[object.get()] = id;
        return {id, object->ClassName()};
    }

    // Only ids this connection was given and has not released are accepted. Any other id throws
    // BadArgument, which Handle answers to the caller as an error.
    TAutoObjectPtr Import(const Wire::TObjectRef &ref) override
    {
        const auto it = Exports.find(ref.Id);
        if (it == Exports.end())
            throw EOleError(QString("An object passed to \"%1\" is no longer available").arg(ProgId),
                            TOleErrorKind::BadArgument);
        return it->second.Object;
    }

    // An unknown id is ignored, since it may arrive after Drop cleared the tables. Count 3
    // released by 2 leaves 1; a release of the whole count or more removes both entries and this
    // connection's reference to the object.
    void ReleaseExport(quint32 id, quint32 count)
    {
        const auto it = Exports.find(id);
        if (it == Exports.end())
            return;
        if (it->second.Count > count) {
            it->second.Count -= count;
            return;
        }
        Ids.erase(it->second.Object.get());
        Exports.erase(it);
    }

    // Answers to a closed connection or a deleted socket are dropped without error.
    void Reply(const Wire::TWriter &message)
    {
        if (Closed || !Socket)
            return;
        SendFrame(*Socket, message.Frame());
    }

    void ReplyError(quint64 callId, const QString &message, TOleErrorKind kind)
    {
        Wire::TWriter error(Wire::TMessage::Error);
        error.Out() << callId << message << quint8(kind);
        Reply(error);
    }
};

namespace {

// Counted by constructors and destructors. AnyInThisProcess reads it so that a client in the same
// process waits in an event loop, from which these servers answer, rather than on its socket.
std::atomic<int> ServersInProcess = 0;

} // namespace

TAutoServer::TAutoServer(const QStringList &progIds, TFactory factory, QObject *parent)
    : QObject(parent), FProgIds(progIds), FFactory(std::move(factory)), FCallsPaused(new QTimer(this))
{
    ++ServersInProcess;
    FCallsPaused->setSingleShot(true);
    FCallsPaused->setInterval(CallsPauseMs);
    // Fires CallsPauseMs after a queue pass that ended with nothing busy; ProcessQueue stops it
    // again at the next pass.
    connect(FCallsPaused, &QTimer::timeout, this, [this] { FCpus.Restore(); });
}

bool TAutoServer::AnyInThisProcess()
{
    return ServersInProcess > 0;
}

TAutoServer::~TAutoServer()
{
    --ServersInProcess;
    // Signals are cut so no Read or Drop runs on a server being destroyed; flush pushes out
    // answers already written.
    for (const TConnectionPtr &connection : FConnections)
        if (connection->Socket) {
            QObject::disconnect(connection->Socket, nullptr, this, nullptr);
            connection->Socket->flush();
        }
    for (const auto &[progId, listener] : FListeners)
        listener->close();
}

// A ProgID this server already listens on, or one whose socket has a live server behind it, is
// skipped. Listeners of this pass are collected apart so a failure deletes only them and keeps
// those from earlier calls.
QStringList TAutoServer::Listen()
{
    std::vector<std::pair<QString, QLocalServer *>> opened;
    try {
        for (const QString &progId : FProgIds) {
            const bool already = std::any_of(FListeners.begin(), FListeners.end(),
                                             [&](const auto &l) { return l.first == progId; });
            const QString path = AutomationSocketPath(progId);
            if (already || ProbeAndClean(path) == TSocketState::Live)
                continue;
            auto *listener = new QLocalServer(this);
            opened.emplace_back(progId, listener);
            listener->setSocketOptions(QLocalServer::UserAccessOption);
            if (!listener->listen(path))
                throw EOleError(QString("Cannot answer \"%1\" at %2: %3").arg(progId, path, listener->errorString()));
            connect(listener, &QLocalServer::newConnection, this,
                    [this, listener, progId] { Accept(listener, progId); });
        }
    } catch (...) {
        for (const auto &[progId, listener] : opened)
            delete listener;
        throw;
    }
    FListeners.insert(FListeners.end(), opened.begin(), opened.end());
    // All ProgIDs listened on, including those from earlier calls.
    return ListeningProgIds();
}

QStringList TAutoServer::ListeningProgIds() const
{
    QStringList ids;
    for (const auto &[progId, listener] : FListeners)
        ids << progId;
    return ids;
}

QString TAutoServer::StartedFor(const QStringList &arguments)
{
    // For example, {"prog", "--automation", "Word.Application"} gives "Word.Application"; an
    // absent flag, or one with nothing after it, gives an empty string.
    const qsizetype at = arguments.indexOf("--automation");
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

int TAutoServer::ExportedObjectCount() const
{
    int count = 0;
    for (const TConnectionPtr &connection : FConnections)
        count += int(connection->Exports.size());
    return count;
}

void TAutoServer::Accept(QLocalServer *listener, const QString &progId)
{
    // One signal may stand for several pending connections.
    while (QLocalSocket *socket = listener->nextPendingConnection()) {
        auto connection = std::make_shared<TConnection>();
        connection->Socket = socket;
        connection->ProgId = progId;
        FConnections.push_back(connection);
        // The handlers hold the connection weakly, so after Drop they do nothing and keep nothing
        // alive.
        const std::weak_ptr<TConnection> weak = connection;
        connect(socket, &QLocalSocket::readyRead, this, [this, weak] {
            if (const TConnectionPtr c = weak.lock())
                Read(c);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, weak] {
            if (const TConnectionPtr c = weak.lock())
                Drop(c);
        });
        // Bytes sent before the handlers were connected are read here.
        Read(connection);
    }
}

void TAutoServer::Read(const TConnectionPtr &connection)
{
    if (connection->Closed || !connection->Socket)
        return;
    connection->Frames.Append(connection->Socket->readAll());
    try {
        while (std::optional<QByteArray> body = connection->Frames.Next()) {
            // An interrupt is acted on at once, not queued, so it reaches the call running now.
            if (Wire::TReader(*body).Kind() == Wire::TMessage::Interrupt) {
                if (FInterrupt)
                    FInterrupt();
                continue;
            }
            FQueue.emplace_back(connection, std::move(*body));
        }
    } catch (const EOleError &) {
        // A broken frame stream cannot be followed, so the connection ends.
        Drop(connection);
        return;
    }
    // FBusy above zero means this runs from the events of a call under way; the queue then waits
    // until nothing is busy.
    if (FBusy == 0)
        AnswerFromSignal();
    else
        Schedule();
}

// Inside a socket's readyRead the socket takes in what arrives but does not signal it again
// until the handler returns; a call that processes events meanwhile would never see a request
// to interrupt it. A timer that runs only in those events reads every connection's input.
void TAutoServer::AnswerFromSignal()
{
    if (!FPickUp) {
        FPickUp = new QTimer(this);
        FPickUp->setInterval(PickUpMs);
        connect(FPickUp, &QTimer::timeout, this, [this] {
            // A copy, because Read may Drop a connection and so erase it from FConnections.
            const std::vector<TConnectionPtr> connections = FConnections;
            for (const TConnectionPtr &connection : connections)
                Read(connection);
        });
    }
    FPickUp->start();
    ProcessQueue();
    FPickUp->stop();
}

// The client is gone: forget its objects and whatever it still had queued.
void TAutoServer::Drop(const TConnectionPtr &connection)
{
    // Closed makes a second Drop do nothing. Clearing the tables releases every object the client
    // held; deleteLater because this may run inside the socket's own signal.
    if (connection->Closed)
        return;
    connection->Closed = true;
    connection->Ids.clear();
    connection->Exports.clear();
    std::erase(FConnections, connection);
    std::erase_if(FQueue, [&](const auto &entry) { return entry.first == connection; });
    if (connection->Socket) {
        QObject::disconnect(connection->Socket, nullptr, this, nullptr);
        connection->Socket->abort();
        connection->Socket->deleteLater();
    }
}

// A call that cannot run now runs from the event loop once nothing is busy.
void TAutoServer::Schedule()
{
    if (FScheduled)
        return;
    // Several requests before the event loop runs give one pass.
    FScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        FScheduled = false;
        ProcessQueue();
    }, Qt::QueuedConnection);
}

void TAutoServer::ProcessQueue()
{
    FCallsPaused->stop(); // not while a call runs (it processes events)
    // Entered from a call's events, FBusy is above zero and nothing is handled, so messages run
    // one at a time in arrival order.
    while (FBusy == 0 && !FQueue.empty()) {
        const auto [connection, body] = std::move(FQueue.front());
        FQueue.pop_front();
        if (!connection->Closed)
            Handle(connection, body);
    }
    // a client holds this thread on its CPU while its calls go on (SharedCpu.h); a pass made
    // while a call runs (from its events) leaves the timer to that call's own pass
    if (FBusy == 0)
        FCallsPaused->start();
}

void TAutoServer::EndBusy()
{
    // Scheduled rather than run here: the TBusy ending in Handle ends before the answer is
    // written, and handling the next message now would send its answer first.
    if (--FBusy == 0 && !FQueue.empty())
        Schedule();
}

// Busy ends in the destructor, so a call that throws still frees the queue.
TAutoServer::TBusy::TBusy(TAutoServer &server) : FServer(server)
{
    ++FServer.FBusy;
}

TAutoServer::TBusy::~TBusy()
{
    FServer.EndBusy();
}

void TAutoServer::Handle(const TConnectionPtr &connection, const QByteArray &body)
{
    // A message we cannot even read the head of: nothing could be answered, so end the connection.
    std::optional<Wire::TReader> in;
    quint64 callId = 0;
    try {
        in.emplace(body);
        // A release needs no answer.
        if (in->Kind() == Wire::TMessage::Release) {
            quint32 id = 0, count = 0;
            in->In() >> id >> count;
            in->Check();
            connection->ReleaseExport(id, count);
            return;
        }
        if (in->Kind() != Wire::TMessage::Root && in->Kind() != Wire::TMessage::Call)
            throw EOleError("Unexpected automation message");
        in->In() >> callId;
        in->Check();
    } catch (const EOleError &) {
        // Without a readable call id no error could be matched to its call.
        Drop(connection);
        return;
    }

    try {
        Variant result;
        {
            // Busy covers only the call itself, not the writing of its answer.
            const TBusy busy(*this);
            result = in->Kind() == Wire::TMessage::Root ? Root(*connection) : Invoke(*connection, in->In());
        }
        Wire::TWriter reply(Wire::TMessage::Result);
        reply.Out() << callId;
        Wire::WriteValue(reply.Out(), result, *connection);
        connection->Reply(reply);
    } catch (const EOleError &e) {
        connection->ReplyError(callId, e.Message(), e.Kind());
    } catch (const Exception &e) {
        connection->ReplyError(callId, e.Message(), TOleErrorKind::Failed);
    } catch (const std::exception &e) {
        connection->ReplyError(callId, QString::fromLocal8Bit(e.what()), TOleErrorKind::Failed);
    } catch (...) {
        connection->ReplyError(callId, "The call failed", TOleErrorKind::Failed);
    }
}

Variant TAutoServer::Root(TConnection &connection)
{
    // The factory is asked anew at each Root request, given the connection's ProgID.
    Variant root(FFactory(connection.ProgId));
    if (!root.IsObject())
        throw EOleError(QString("\"%1\" has no object to hand out").arg(connection.ProgId));
    return root;
}

Variant TAutoServer::Invoke(TConnection &connection, QDataStream &in)
{
    quint32 objectId = 0;
    QString name;
    quint8 kind = 0;
    in >> objectId >> name >> kind;
    // Object arguments are decoded through this connection, so only objects it exported can be
    // passed in.
    const TCallArgs args = Wire::ReadArgs(in, connection);
    // Kinds above Method are rejected, and so is any object id this connection does not hold.
    if (kind > quint8(TInvokeKind::Method))
        throw EOleError("Unexpected automation message");
    const TAutoObjectPtr target = connection.Import({objectId, QString()});
    return target->Invoke(name, TInvokeKind(kind), args);
}
