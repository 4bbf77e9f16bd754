// The automation wire as a server reads it: the input is the byte stream from a client, cut
// into frames; every body is read as the server reads it, and its values converted as a call
// would. A malformed stream gives an EOleError, nothing else.
#include "FuzzSupport.h"
#include "WireFormat.h"

namespace {

class TFakeObject : public TAutoObject {
public:
    QString ClassName() const override { return "Fake"; }
    Variant Invoke(const QString &, TInvokeKind, const TCallArgs &) override { return Variant(); }
};

// Ids below 100 name an object; others are unknown.
class TFakeCodec : public Wire::TObjectCodec {
public:
    Wire::TObjectRef Export(const TAutoObjectPtr &) override { return {1, "Fake"}; }
    TAutoObjectPtr Import(const Wire::TObjectRef &ref) override
    {
        if (ref.Id == 0 || ref.Id >= 100)
            throw EOleError("Unknown object");
        return std::make_shared<TFakeObject>();
    }
};

void Use(const Variant &v)
{
    for (const auto &convert : {+[](const Variant &x) { x.ToInteger(); }, +[](const Variant &x) { x.ToDouble(); },
                                +[](const Variant &x) { x.ToString(); }, +[](const Variant &x) { x.ToBool(); },
                                +[](const Variant &x) { x.ToDate(); }}) {
        try {
            convert(v);
        } catch (const EOleError &) {
        }
    }
}

void ReadBody(const QByteArray &body, TFakeCodec &codec)
{
    Wire::TReader in(body);
    QDataStream &s = in.In();
    quint64 callId = 0;
    switch (in.Kind()) {
    case Wire::TMessage::Release: {
        quint32 id = 0, count = 0;
        s >> id >> count;
        break;
    }
    case Wire::TMessage::Root: s >> callId; break;
    case Wire::TMessage::Call: {
        quint32 object = 0;
        QString name;
        quint8 kind = 0;
        s >> callId >> object >> name >> kind;
        const TCallArgs args = Wire::ReadArgs(s, codec);
        for (const Variant &v : args.Positional)
            Use(v);
        for (const TNamedArg &a : args.Named)
            Use(a.Value);
        break;
    }
    case Wire::TMessage::Result:
        s >> callId;
        Use(Wire::ReadValue(s, codec));
        break;
    case Wire::TMessage::Error: {
        QString message;
        quint8 kind = 0;
        s >> callId >> message >> kind;
        break;
    }
    default: throw EOleError("Unexpected automation message");
    }
    in.Check();
    Wire::ReplyCallId(body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    TFakeCodec codec;
    Wire::TFrameReader frames;
    // In pieces, as a socket delivers them.
    for (size_t at = 0; at < size; at += 7) {
        frames.Append(FuzzBytes(data + at, std::min<size_t>(7, size - at)));
        try {
            while (const auto body = frames.Next()) {
                try {
                    ReadBody(*body, codec);
                } catch (const EOleError &) {
                }
            }
        } catch (const EOleError &) {
            return 0;
        }
    }
    return 0;
}
