// Encoding of the automation messages; the format is described in WireFormat.h.
#include "WireFormat.h"

#include <QIODevice>
#include <QtEndian>

namespace Wire {

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

void Prepare(QDataStream &s)
{
    s.setVersion(StreamVersion);
    s.setByteOrder(QDataStream::BigEndian);
}

[[noreturn]] void Malformed()
{
    throw EOleError("The automation message was malformed", TOleErrorKind::Failed);
}

} // namespace

TWriter::TWriter(TMessage kind) : FOut(&FBody, QIODevice::WriteOnly)
{
    Prepare(FOut);
    FOut << quint8(kind);
}

QByteArray TWriter::Frame() const
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(FBody.size()), frame.data());
    frame.append(FBody);
    return frame;
}

// FBody is declared before FIn, so it is constructed first and FIn reads this member. Swapping the
// two declarations would build the stream on an object that does not exist yet.
TReader::TReader(const QByteArray &body) : FBody(body), FIn(FBody)
{
    Prepare(FIn);
    quint8 kind = 0;
    FIn >> kind;
    // An empty body or a kind outside Root to Interrupt (1 to 6) is refused here, so Kind() only
    // ever returns a declared TMessage.
    if (FIn.status() != QDataStream::Ok || kind < quint8(TMessage::Root) || kind > quint8(TMessage::Interrupt))
        Malformed();
    FKind = TMessage(kind);
}

// QDataStream stops at the first short read and keeps a bad status. One Check after the last field
// read therefore covers every field before it.
void TReader::Check() const
{
    if (FIn.status() != QDataStream::Ok)
        Malformed();
}

// The type byte goes first, then that type's payload. Integer is widened to qint64, so its width
// on the wire never depends on ToInteger. An Object travels as the id and class name that the
// codec gives it.
void WriteValue(QDataStream &out, const Variant &value, TObjectCodec &codec)
{
    out << quint8(value.type());
    switch (value.type()) {
    case Variant::Type::Empty: break;
    case Variant::Type::Boolean: out << value.ToBool(); break;
    case Variant::Type::Integer: out << qint64(value.ToInteger()); break;
    case Variant::Type::Double: out << value.ToDouble(); break;
    case Variant::Type::String: out << value.ToString(); break;
    case Variant::Type::Date: out << value.ToDate(); break;
    case Variant::Type::Object: {
        const TObjectRef ref = codec.Export(value.ToObject());
        out << ref.Id << ref.ClassName;
        break;
    }
    }
}

// This mirrors WriteValue. A type byte that matches no case leaves the switch and reaches
// Malformed. For the other types a short read only spoils the status, which the caller's Check
// reports. Object checks at once, because the codec must not import a half-read reference.
Variant ReadValue(QDataStream &in, TObjectCodec &codec)
{
    quint8 type = 0;
    in >> type;
    switch (Variant::Type(type)) {
    case Variant::Type::Empty: return Variant();
    case Variant::Type::Boolean: { bool b = false; in >> b; return Variant(b); }
    case Variant::Type::Integer: { qint64 i = 0; in >> i; return Variant(i); }
    case Variant::Type::Double: { double d = 0; in >> d; return Variant(d); }
    case Variant::Type::String: { QString s; in >> s; return Variant(s); }
    case Variant::Type::Date: { QDateTime t; in >> t; return Variant(t); }
    case Variant::Type::Object: {
        TObjectRef ref;
        in >> ref.Id >> ref.ClassName;
        if (in.status() != QDataStream::Ok)
            Malformed();
        return Variant(codec.Import(ref));
    }
    }
    Malformed();
}

// Each list is preceded by its count, so the reader knows how many values follow. Each named value
// is preceded by its name.
void WriteArgs(QDataStream &out, const TCallArgs &args, TObjectCodec &codec)
{
    out << quint32(args.Positional.size());
    for (const Variant &v : args.Positional)
        WriteValue(out, v, codec);
    out << quint32(args.Named.size());
    for (const TNamedArg &a : args.Named) {
        out << a.Name;
        WriteValue(out, a.Value, codec);
    }
}

// Each loop stops at the first failed read. A corrupt count such as 4000000000 therefore does not
// spin through billions of empty reads, and the single status check at the end throws.
TCallArgs ReadArgs(QDataStream &in, TObjectCodec &codec)
{
    TCallArgs args;
    quint32 n = 0;
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i)
        args.Positional << ReadValue(in, codec);
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        TNamedArg a;
        in >> a.Name;
        a.Value = ReadValue(in, codec);
        args.Named << a;
    }
    if (in.status() != QDataStream::Ok)
        Malformed();
    return args;
}

// Peeks without a QDataStream. Byte 0 is the kind, and bytes 1 to 8 are the big-endian call id, so
// 9 bytes is the minimum. Shorter bodies and other kinds give nullopt.
std::optional<quint64> ReplyCallId(const QByteArray &body)
{
    if (body.size() < 9)
        return std::nullopt;
    const quint8 kind = quint8(body[0]);
    if (kind != quint8(TMessage::Result) && kind != quint8(TMessage::Error))
        return std::nullopt;
    return qFromBigEndian<quint64>(body.constData() + 1);
}

// Returns nothing until both the 4-byte length and the whole body have arrived, and keeps partial
// data for the next Append. The limit is checked first, so an absurd length throws instead of
// waiting for bytes that never come. Example: 10 bytes buffered with length 6 returns a 6-byte
// body and empties FBuffer.
std::optional<QByteArray> TFrameReader::Next()
{
    if (FBuffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(FBuffer.constData());
    if (length > MaxBody)
        throw EOleError(QString("An automation message of %1 bytes is beyond the limit").arg(length));
    if (quint64(FBuffer.size()) < 4 + quint64(length))
        return std::nullopt;
    QByteArray body = FBuffer.mid(4, length);
    FBuffer.remove(0, 4 + qsizetype(length));
    return body;
}

} // namespace Wire
