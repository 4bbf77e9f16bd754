#include "CodePage.h"

#include "Settings.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

// windows-1252 is built in, so that the default never depends on the ICU data Qt was built with.
// Bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsWindows1252(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n == "windows-1252" || n == "cp1252" || n == "1252";
}

// The length of the run of bytes below 0x80 that `bytes` begins with.
qsizetype AsciiPrefix(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

TCodePage::TCodePage(const QString &name) : FName(name.trimmed())
{
    if (IsWindows1252(FName)) {
        for (int b = 0; b < 256; ++b)
            FToUnicode[b] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    } else {
        const QByteArray codec = FName.toLatin1();
        if (!QStringDecoder(codec.constData()).isValid())
            throw ECodePageError(QString("Unknown code page \"%1\"").arg(FName));
        // Each byte on its own, so that no byte's meaning leans on the one before. A byte that
        // gives nothing by itself begins a sequence of several (UTF-8, Shift-JIS, UTF-16...):
        // such a code page cannot be read a byte at a time.
        bool multiByte = false;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            QStringDecoder decoder(codec.constData());
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            multiByte = multiByte || s.isEmpty();
            FToUnicode[b] = (s.size() == 1 && s[0] != QChar::ReplacementCharacter) ? s[0] : QChar(0);
        }
        FToUnicode[0] = QChar(0);
        if (multiByte || FToUnicode['A'] != QChar('A'))
            throw ECodePageError(QString("Code page \"%1\" is not a single-byte code page").arg(FName));
    }
    FFromLatin1.fill(-1);
    for (int b = 0; b < 256; ++b) {
        if (b != 0 && FToUnicode[b] == QChar(0))
            continue;
        const char16_t c = FToUnicode[b].unicode();
        if (c < 256) {
            if (FFromLatin1[c] < 0)
                FFromLatin1[c] = short(b);
        } else {
            FFromOthers.emplace_back(c, static_cast<unsigned char>(b));
        }
    }
    // Stable, so that of two bytes for one character the first is found.
    std::stable_sort(FFromOthers.begin(), FFromOthers.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    FAsciiAsIs = true;
    for (int b = 0; b < 0x80; ++b)
        FAsciiAsIs = FAsciiAsIs && FToUnicode[b] == QChar(b);
}

const TCodePage &TCodePage::Current()
{
    static const TCodePage page(TSettings::Instance().CodePage());
    return page;
}

QString TCodePage::Decode(const QByteArray &bytes) const
{
    // Qt's widening is right for a run of ASCII; the table gives the bytes from the first other.
    // (Through the pointer, so that an empty array gives an empty text, not a null one.)
    QString out = QString::fromLatin1(bytes.constData(), bytes.size());
    QChar *d = out.data();
    for (qsizetype i = FAsciiAsIs ? AsciiPrefix(bytes) : 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const QChar u = FToUnicode[static_cast<unsigned char>(c)];
        // An undefined byte reads as the replacement character rather than vanishing.
        d[i] = (u.isNull() && c != 0) ? QChar(QChar::ReplacementCharacter) : u;
    }
    return out;
}

int TCodePage::EncodeChar(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 256)
        return FFromLatin1[u];
    const auto it = std::lower_bound(FFromOthers.begin(), FFromOthers.end(), u,
                                     [](const auto &entry, char16_t key) { return entry.first < key; });
    return it != FFromOthers.end() && it->first == u ? it->second : -1;
}

bool TCodePage::CanEncode(const QString &text) const
{
    for (QChar c : text)
        if (EncodeChar(c) < 0)
            return false;
    return true;
}

qsizetype TCodePage::TryAppendEncoded(QByteArray &out, QStringView text) const
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *d = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int b = u < 256 ? FFromLatin1[u] : EncodeChar(text[i]);
        if (b < 0) {
            out.truncate(start);
            return i;
        }
        d[i] = char(b);
    }
    return -1;
}

void TCodePage::ThrowUnencodable(QStringView text, qsizetype at, const QString &what) const
{
    uint cp = text[at].unicode();
    if (text[at].isHighSurrogate() && at + 1 < text.size())
        cp = QChar::surrogateToUcs4(text[at], text[at + 1]);
    QString msg =
        QString("The character U+%1 cannot be written in code page %2").arg(cp, 4, 16, QChar('0')).arg(FName);
    if (!what.isEmpty())
        msg += QString(" (%1)").arg(what);
    throw ECodePageError(msg);
}

void TCodePage::AppendEncoded(QByteArray &out, QStringView text, const QString &what) const
{
    const qsizetype bad = TryAppendEncoded(out, text);
    if (bad >= 0)
        ThrowUnencodable(text, bad, what);
}

void TCodePage::AppendEncoded(QByteArray &out, QStringView text, const std::function<QString()> &what) const
{
    const qsizetype bad = TryAppendEncoded(out, text);
    if (bad >= 0)
        ThrowUnencodable(text, bad, what());
}

QByteArray TCodePage::Encode(const QString &text, const QString &what) const
{
    QByteArray out;
    AppendEncoded(out, text, what);
    return out;
}
