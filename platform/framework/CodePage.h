// One 8-bit code page for every text file the programs read and write.
//
// Inside the programs text is Unicode; on disk it is one byte a character in the code page named
// by settings.ini (windows-1252 unless set otherwise). A character the code page cannot hold is
// an error naming the code page, never a silently wrong byte.
#pragma once

#include <QByteArray>
#include <QString>

#include "Exception.h"
#include <array>
#include <functional>
#include <utility>
#include <vector>

class ECodePageError : public Exception {
public:
    using Exception::Exception;
};

class TCodePage {
public:
    // Throws ECodePageError when the name is not a single-byte code page we can build.
    explicit TCodePage(const QString &name);

    // The code page of settings.ini, built once per process.
    static const TCodePage &Current();

    QString Name() const { return FName; }
    QString Decode(const QByteArray &bytes) const;
    QChar DecodeByte(unsigned char b) const { return FToUnicode[b]; }

    // Throws ECodePageError naming the code page and the character. `what` names the value
    // being written (a field, a file) so that the message says where it came from.
    QByteArray Encode(const QString &text, const QString &what = QString()) const;
    // Encode's bytes appended to `out`; on the error `out` is as it was.
    void AppendEncoded(QByteArray &out, QStringView text, const QString &what = QString()) const;
    // The same, with `what` asked for only when a character cannot be written (a name put
    // together for each of many short values).
    void AppendEncoded(QByteArray &out, QStringView text, const std::function<QString()> &what) const;
    // The same without the error: the position of the first character the code page cannot
    // hold (`out` then as it was), or -1 when all of `text` was appended.
    qsizetype TryAppendEncoded(QByteArray &out, QStringView text) const;
    // Encode's error for the character of `text` at `at`.
    [[noreturn]] void ThrowUnencodable(QStringView text, qsizetype at, const QString &what) const;
    bool CanEncode(const QString &text) const;
    // The byte for one character, or -1 when the code page has none.
    int EncodeChar(QChar c) const;

private:
    QString FName;
    std::array<QChar, 256> FToUnicode{};
    // The byte of each character below U+0100 (-1: none), and of the others in character order.
    std::array<short, 256> FFromLatin1{};
    std::vector<std::pair<char16_t, unsigned char>> FFromOthers;
    // Bytes 0x00..0x7F are the same characters (as in every code page most files use).
    bool FAsciiAsIs = false;
};
