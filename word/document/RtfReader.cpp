/*
 * Reads RTF bytes, from a file or from memory, into document content. Bytes that do not start like
 * RTF are refused, and binary Word files are named as such in the message. Syntax faults found by
 * the tokenizer are rethrown as ERtfError naming the source.
 */
#include "RtfReader.h"

#include "FileRead.h"
#include "RtfBuilder.h"
#include "RtfTokenizer.h"

QByteArray ReadRtfFileBytes(const QString &path, TFileStamp *stamp)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, stamp))
        throw ERtfError(QString("Cannot open file \"%1\"").arg(path));
    return bytes;
}

bool LooksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    // Spaces, tabs and line ends may come before the opening brace. On short input mid returns
    // fewer than five bytes, which then fails the comparison.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r'
                                || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

bool LooksLikeBinaryWord(const QByteArray &bytes)
{
    // The compound file signature that every binary Word document begins with.
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return bytes.startsWith(signature);
}

TDocumentContent ReadRtf(const QByteArray &bytes, const QString &source,
                         const TCodePage &fallback)
{
    if (!LooksLikeRtf(bytes)) {
        if (LooksLikeBinaryWord(bytes))
            throw ERtfError(QString("The file \"%1\" is not an RTF document but a binary Word document "
                                    "(Word 97 and later): save it as RTF (Rich Text Format)")
                                .arg(source));
        throw ERtfError(QString("The file \"%1\" is not an RTF document").arg(source));
    }
    TRtfBuilder builder(fallback);
    try {
        TRtfTokenizer(bytes).Run(builder);
    } catch (const ERtfSyntaxError &e) {
        // The syntax error's message already carries the line and column; here it is wrapped with
        // the file's name.
        throw ERtfError(QString("The file \"%1\" is damaged: %2").arg(source, e.Message()));
    }
    return builder.Finish();
}
