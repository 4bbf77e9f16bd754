/*
 * Maps between Windows character sets, code page numbers and the names the code page machinery and
 * Qt know them by, and decodes RTF text bytes. TRtfDecoder caches one decoding per code page
 * number, built on first use by DecodingFor: an 8-bit TCodePage, or a Qt decoder name for the
 * double-byte pages. Until SetDocumentCodePage names a usable page, text in fonts without a set of
 * their own decodes in the fallback page.
 */
#include "RtfCodePages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

struct TCharsetPage {
    int Charset;
    int CodePage;
};

// Windows character sets and the code pages their text is in.
constexpr TCharsetPage CharsetPages[] = {
    {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
};

// Returned for a code page no listed set uses; Decode treats a font naming this set like one
// naming none.
constexpr int DefaultCharset = 1;

bool IsDoubleByte(int number)
{
    // These pages are decoded through Qt rather than TCodePage, and are never reported as the
    // document's 8-bit page.
    return number == 932 || number == 936 || number == 949 || number == 950 || number == 1361;
}

int CodePageOfCharset(int charset)
{
    for (const TCharsetPage &p : CharsetPages)
        if (p.Charset == charset)
            return p.CodePage;
    return 0;
}

} // namespace

int CodePageNumber(const QString &name)
{
    // The prefix is optional and case-insensitive: "windows-1251", "CP1251", "ms1251" and "1251"
    // all give 1251, while "utf-8" matches nothing and gives 0.
    static const QRegularExpression pattern(
        "^(?:windows-|cp|ibm|ms)?(\\d+)$", QRegularExpression::CaseInsensitiveOption);
    const QString n = name.trimmed();
    if (n.compare("macintosh", Qt::CaseInsensitive) == 0)
        return 10000;
    const QRegularExpressionMatch m = pattern.match(n);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString CodePageName(int number)
{
    switch (number) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437:
    case 850:
    case 852:
    // The DOS pages get names such as "IBM437"; any other number becomes "windows-N", so 1251
    // gives "windows-1251".
    case 866: return QString("IBM%1").arg(number);
    default: return QString("windows-%1").arg(number);
    }
}

int CodePageOfFontCharset(int charset)
{
    return CodePageOfCharset(charset);
}

int CharsetOfCodePage(int number)
{
    for (const TCharsetPage &p : CharsetPages)
        if (p.CodePage == number)
            return p.Charset;
    return DefaultCharset;
}

// One way of turning bytes into text: an 8-bit code page, or a double-byte one through Qt.
struct TRtfDecoder::TDecoding {
    std::optional<TCodePage> Page;
    QByteArray DoubleByteName;
};

TRtfDecoder::TRtfDecoder(const TCodePage &fallback) : FFallback(fallback) {}

TRtfDecoder::~TRtfDecoder() = default;

void TRtfDecoder::SetDocumentCodePage(int number)
{
    // A page that cannot be decoded leaves the number at 0, so text falls back.
    FDocumentNumber = DecodingFor(number) ? number : 0;
}

QString TRtfDecoder::DocumentCodePage() const
{
    // A double-byte document is still written in the fallback 8-bit page.
    if (FDocumentNumber == 0 || IsDoubleByte(FDocumentNumber))
        return FFallback.Name();
    const auto it = FDecodings.constFind(FDocumentNumber);
    return (it != FDecodings.constEnd() && *it && (*it)->Page) ? (*it)->Page->Name() : FFallback.Name();
}

std::shared_ptr<TRtfDecoder::TDecoding> TRtfDecoder::DecodingFor(int number)
{
    if (number <= 0)
        return nullptr;
    const auto it = FDecodings.constFind(number);
    if (it != FDecodings.constEnd())
        return *it;
    std::shared_ptr<TDecoding> d;
    const QString name = CodePageName(number);
    if (IsDoubleByte(number)) {
        // An invalid probe leaves d null, marking the page unusable.
        QStringDecoder probe(name.toLatin1().constData());
        if (probe.isValid()) {
            d = std::make_shared<TDecoding>();
            d->DoubleByteName = name.toLatin1();
        }
    } else {
        try {
            d = std::make_shared<TDecoding>();
            // TCodePage throws ECodePageError for a name it does not know; the page is then
            // recorded as unusable.
            d->Page.emplace(name);
        } catch (const ECodePageError &) {
            d.reset();
        }
    }
    // Failures are cached as null too, so an unknown page is tried only once.
    FDecodings.insert(number, d);
    return d;
}

const TCodePage &TRtfDecoder::EightBitPage()
{
    if (FDocumentNumber != 0 && !IsDoubleByte(FDocumentNumber)) {
        const std::shared_ptr<TDecoding> d = DecodingFor(FDocumentNumber);
        if (d && d->Page)
            return *d->Page;
    }
    return FFallback;
}

QString TRtfDecoder::Decode(const QByteArray &bytes, int fontCharset)
{
    // Symbol bytes are glyph numbers, so they stay byte for byte in the 8-bit page, never a
    // double-byte one.
    if (fontCharset == SymbolCharset)
        return EightBitPage().Decode(bytes);
    // A font that names its character set decodes in that set's code page (a Western font of a
    // Japanese document in windows-1252); a font that names none, or the default set, in the
    // document's.
    int number = FDocumentNumber;
    if (fontCharset >= 0 && fontCharset != DefaultCharset) {
        const int own = CodePageOfCharset(fontCharset);
        if (own != 0 && DecodingFor(own))
            number = own;
    }
    const std::shared_ptr<TDecoding> d = DecodingFor(number);
    // Number 0 (no usable \ansicpg and no usable font set) arrives here as null.
    if (!d)
        return FFallback.Decode(bytes);
    if (d->Page)
        return d->Page->Decode(bytes);
    // Stateless: each call decodes on its own, so a lead byte ending one call is not joined to the
    // next call's bytes.
    QStringDecoder decoder(d->DoubleByteName.constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}
