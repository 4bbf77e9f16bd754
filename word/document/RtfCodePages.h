// Code pages as RTF names them: \ansicpg numbers and the \fcharset of a font, and the decoding of
// a file's 8-bit (or, for East Asian files, double-byte) text into Unicode.
#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// The Windows code page number of a code page name ("windows-1251", "cp1251", "1251"), or 0.
int CodePageNumber(const QString &name);
// The name the code page machinery knows a Windows code page number by.
QString CodePageName(int number);
// The code page of a font's \fcharset (0 when the set has none, as the symbol set).
int CodePageOfFontCharset(int charset);
// The \fcharset of a font whose text is in the code page (0 for windows-1252).
int CharsetOfCodePage(int number);

// The symbol character set: bytes in such a font are glyph numbers, not text.
constexpr int SymbolCharset = 2;

// Decodes text bytes of an RTF file. The document's code page comes from \ansicpg (the settings
// code page when the file names none); a font with a character set of its own decodes in that
// one, a symbol font in the document's 8-bit code page (so WingDings' byte 0xFE reads back as
// the code page's character 0xFE).
class TRtfDecoder {
public:
    explicit TRtfDecoder(const TCodePage &fallback);
    ~TRtfDecoder();

    void SetDocumentCodePage(int number);
    // The 8-bit code page the document will be written in: its own when it is one, else the
    // fallback.
    QString DocumentCodePage() const;

    QString Decode(const QByteArray &bytes, int fontCharset);

private:
    struct TDecoding;
    const TCodePage &FFallback;
    int FDocumentNumber = 0;
    QHash<int, std::shared_ptr<TDecoding>> FDecodings;

    std::shared_ptr<TDecoding> DecodingFor(int number);
    const TCodePage &EightBitPage();
};
