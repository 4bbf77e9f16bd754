// The messages between an automation client and a server process, over one local socket.
//
// Every message is a frame: a 32-bit big-endian length, then that many bytes of body. A body is
// written with QDataStream (version Qt_6_0, big-endian) and starts with its kind (quint8):
//
//   Root    1  client -> server  quint64 call id
//              asks for the root object of the ProgID whose socket the client connected to
//   Call    2  client -> server  quint64 call id, quint32 object id, QString name,
//                                quint8 invoke kind (TInvokeKind), arguments
//   Release 3  client -> server  quint32 object id, quint32 count
//              the client dropped its proxy, which had received the id `count` times
//   Result  4  server -> client  quint64 call id, value
//   Error   5  server -> client  quint64 call id, QString message, quint8 error kind (TOleErrorKind)
//   Interrupt 6 client -> server  nothing more
//              asks the server to interrupt the call it runs; it is not queued behind that call
//
//   arguments := quint32 n, n values (positional), quint32 m, m times (QString name, value)
//   value     := quint8 Variant::Type, then: Empty nothing; Boolean bool; Integer qint64;
//                Double double; String QString; Date QDateTime; Object quint32 id, QString class
//
// Object ids belong to the server's table of exported objects (per connection, from 1). A server
// sends its object with its class name; a client sends a proxy back with its id (class empty).
// The server counts how often it sent each id and forgets the object when the client has
// released as many, or when the connection ends. Calls are answered in the order they arrive;
// the call id lets a client that makes a second call while it waits match each answer.
#pragma once

#include "AutoObject.h"

#include <QByteArray>
#include <QDataStream>
#include <optional>

namespace Wire {

enum class TMessage : quint8 { Root = 1, Call = 2, Release = 3, Result = 4, Error = 5, Interrupt = 6 };

struct TObjectRef {
    quint32 Id = 0;
    QString ClassName;
};

// Turns object references into ids and back: the server exports its objects, the client
// hands out proxies. Both may throw EOleError (an object that cannot cross, an unknown id).
class TObjectCodec {
public:
    virtual ~TObjectCodec() = default;
    virtual TObjectRef Export(const TAutoObjectPtr &object) = 0;
    virtual TAutoObjectPtr Import(const TObjectRef &ref) = 0;
};

// A stream over a message body in the one version and byte order both sides use.
class TWriter {
public:
    explicit TWriter(TMessage kind);
    QDataStream &Out() { return FOut; }
    // The whole frame: length, then body.
    QByteArray Frame() const;

private:
    QByteArray FBody;
    QDataStream FOut;
};

class TReader {
public:
    explicit TReader(const QByteArray &body);
    QDataStream &In() { return FIn; }
    TMessage Kind() const { return FKind; }
    // Throws EOleError when the body was short or malformed.
    void Check() const;

private:
    QByteArray FBody;
    QDataStream FIn;
    TMessage FKind = TMessage::Root;
};

void WriteValue(QDataStream &out, const Variant &value, TObjectCodec &codec);
Variant ReadValue(QDataStream &in, TObjectCodec &codec);
void WriteArgs(QDataStream &out, const TCallArgs &args, TObjectCodec &codec);
TCallArgs ReadArgs(QDataStream &in, TObjectCodec &codec);

// The call id of a Result or Error body, without reading the rest.
std::optional<quint64> ReplyCallId(const QByteArray &body);

// Collects bytes from a socket and hands out whole message bodies.
class TFrameReader {
public:
    void Append(const QByteArray &bytes) { FBuffer.append(bytes); }
    void Append(QByteArrayView bytes) { FBuffer.append(bytes); }
    // The next whole body, if there is one. Throws EOleError on a length beyond MaxBody.
    std::optional<QByteArray> Next();

    // Far above any document text or macro that one call carries; a larger length can only
    // come from a corrupt stream and would otherwise make us allocate it.
    static constexpr quint32 MaxBody = 256u * 1024 * 1024;

private:
    QByteArray FBuffer;
};

} // namespace Wire
