#include "RtfReader.h"

#include "RtfBuilder.h"
#include "RtfTokenizer.h"

#include <QFile>

QByteArray ReadRtfFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ERtfError(QString("Cannot open file \"%1\"").arg(path));
    return file.readAll();
}

bool LooksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r'
                                || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

TDocumentContent ReadRtf(const QByteArray &bytes, const QString &source,
                         const TCodePage &fallback)
{
    if (!LooksLikeRtf(bytes))
        throw ERtfError(QString("The file \"%1\" is not an RTF document").arg(source));
    TRtfBuilder builder(fallback);
    try {
        TRtfTokenizer(bytes).Run(builder);
    } catch (const ERtfSyntaxError &e) {
        throw ERtfError(QString("The file \"%1\" is damaged: %2").arg(source, e.Message()));
    }
    return builder.Finish();
}
