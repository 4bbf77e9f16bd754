/*
 * Turns RTF picture groups kept as object characters into something a QTextDocument can show.
 * PictureSize reads the group's size words into twips. ObjectFormat stores the group on a
 * character format and, when the picture has a size, makes it an image whose name encodes that
 * size and a hash of the group. AddPictureImages later gives each such name an image from
 * PictureImage, which either decodes PNG or JPEG hex data or draws a crossed frame. Twips and Qt
 * pixels are converted at 15 to one.
 */
#include "RtfPictures.h"

#include "DocumentFormats.h"
#include "RtfShownWords.h"

#include <QPainter>
#include <cctype>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// There are 1440 twips to the inch, and 1440 / 96 = 15.
constexpr double TwipsPerPixel = 15.0; // at 96 dots per inch

// Returns -1 for any byte that is not a hex digit, so callers can skip blanks and line ends
// between digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The hex data of the first \pict group and the kind of picture it holds.
QByteArray PictureData(const QByteArray &rtf, QByteArray &kind)
{
    // The scan starts at \pict, inside the picture's own group, so depth counts only groups opened
    // after it. The brace that closes the picture's group takes depth below zero and ends the
    // scan.
    const qsizetype start = rtf.indexOf("\\pict");
    if (start < 0)
        return {};
    QByteArray data;
    int depth = 0;
    int nibble = -1;
    for (qsizetype i = start; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') { ++depth; continue; }
        if (c == '}') { if (--depth < 0) break; continue; }
        if (c == '\\') {
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            // Only words at the picture's own level name the kind, and a later one replaces an
            // earlier one.
            if (depth == 0 && (word.endsWith("blip") || word == "wmetafile" || word == "dibitmap"
                               || word == "wbitmap" || word == "macpict"))
                kind = word;
            // Skips the word's sign, its digits and one delimiting space, so that parameters such
            // as the digits of \picw2540 are not read as hex data.
            if (j < rtf.size() && rtf[j] == '-')
                ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            i = j - 1;
            continue;
        }
        // Bytes inside nested groups are not part of the picture data.
        if (depth != 0)
            continue;
        const int v = HexValue(c);
        if (v < 0)
            continue;
        // Two hex digits make one byte, high digit first, so "4" then "F" gives 0x4F. An odd digit
        // left at the end is dropped.
        if (nibble < 0) {
            nibble = v;
        } else {
            data.append(char(nibble * 16 + v));
            nibble = -1;
        }
    }
    return data;
}

} // namespace

void PictureSize(const QByteArray &rtf, int &width, int &height)
{
    width = height = 0;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    bool metafile = false, seen = false;
    // Words at all depths are read, because a group kept with its braces has none of its words at
    // depth 0.
    ForEachRtfWord(rtf, [&](QByteArrayView word, bool, int value) {
        if (word == "pict") seen = true;
        else if (word == "picw") picw = value;
        else if (word == "pich") pich = value;
        else if (word == "picwgoal") goalw = value;
        else if (word == "pichgoal") goalh = value;
        else if (word == "picscalex") scalex = value;
        else if (word == "picscaley") scaley = value;
        else if (word == "wmetafile" || word == "emfblip") metafile = true;
    }, true);
    if (!seen)
        return;
    // Without a goal size: a metafile's extent is in hundredths of a millimetre, a bitmap's in
    // pixels.
    const double w = goalw > 0 ? goalw : metafile ? picw * 1440.0 / 2540.0 : picw * TwipsPerPixel;
    const double h = goalh > 0 ? goalh : metafile ? pich * 1440.0 / 2540.0 : pich * TwipsPerPixel;
    // Scales are percentages of at least 1, so 1440 twips at \picscalex50 gives 720. Each result
    // is at least 1 once a \pict was seen.
    width = std::max(1, qRound(w * std::max(1, scalex) / 100.0));
    height = std::max(1, qRound(h * std::max(1, scaley) / 100.0));
}

QTextCharFormat ObjectFormat(QTextCharFormat base, const QByteArray &rtf, int width, int height)
{
    // The group is set on every object character, image or not, so IsObjectFormat and ObjectRtf
    // work for both.
    base.setProperty(WordProperty::ObjectRtf, rtf);
    if (width <= 0 || height <= 0)
        return base;
    QTextImageFormat image;
    // Merging carries the run's properties, including the group just set, over to the image
    // format.
    image.merge(base);
    image.setObjectType(QTextFormat::ImageObject);
    // Groups with the same content and size get the same name, so AddPictureImages registers one
    // resource for all of them.
    image.setName(QString("mervolt-picture:%1x%2-%3").arg(width).arg(height).arg(qHash(rtf), 0, 16));
    // Qt sizes the image in pixels, so 1440 twips / 15 gives 96.
    image.setWidth(width / TwipsPerPixel);
    image.setHeight(height / TwipsPerPixel);
    return image;
}

bool IsObjectFormat(const QTextFormat &format)
{
    return format.hasProperty(WordProperty::ObjectRtf);
}

QByteArray ObjectRtf(const QTextFormat &format)
{
    return format.property(WordProperty::ObjectRtf).toByteArray();
}

QImage PictureImage(const QByteArray &rtf, int width, int height)
{
    QByteArray kind;
    const QByteArray data = PictureData(rtf, kind);
    QImage image;
    // Only PNG and JPEG are decoded; any other kind, or data Qt cannot decode, falls through to
    // the frame.
    if (kind == "pngblip" || kind == "jpegblip")
        image = QImage::fromData(data);
    if (!image.isNull())
        return image;
    // The frame is at least 1 x 1 pixel; 1440 x 720 twips gives 96 x 48.
    const int w = std::max(1, qRound(width / TwipsPerPixel));
    const int h = std::max(1, qRound(height / TwipsPerPixel));
    QImage frame(w, h, QImage::Format_ARGB32);
    frame.fill(QColor(245, 245, 245));
    QPainter painter(&frame);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);
    return frame;
}

void AddPictureImages(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat() || !IsObjectFormat(f))
                continue;
            const QTextImageFormat image = f.toImageFormat();
            const QUrl name(image.name());
            // A name that is already registered is skipped, so pictures that share a group are
            // decoded once per document.
            if (!document.resource(QTextDocument::ImageResource, name).isNull())
                continue;
            // The twip size is rebuilt from the pixel size on the format, undoing the division
            // done in ObjectFormat.
            document.addResource(QTextDocument::ImageResource, name,
                                 PictureImage(ObjectRtf(f), qRound(image.width() * TwipsPerPixel),
                                              qRound(image.height() * TwipsPerPixel)));
        }
    }
}
