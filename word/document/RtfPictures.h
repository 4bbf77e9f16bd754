// Pictures and other object characters of a document: an object character (U+FFFC) stands for an
// RTF group kept byte for byte (a \pict, a \shppict, a footnote with its reference). A picture
// shows in the view as the image when Qt can decode it (PNG, JPEG), else as a frame of its size
// (metafiles, bitmaps).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QTextCharFormat>

class QTextDocument;

// The picture's size on the page in twips, from the group's \picwgoal, \picscalex ... (0 x 0
// when the group holds no picture).
void PictureSize(const QByteArray &rtf, int &width, int &height);

// The format of an object character over the run's format `base`: an image of the given size
// (twips) when it has one, else a character that only carries the group.
QTextCharFormat ObjectFormat(QTextCharFormat base, const QByteArray &rtf, int width, int height);

// True for the format of an object character; its group.
bool IsObjectFormat(const QTextFormat &format);
QByteArray ObjectRtf(const QTextFormat &format);

// The image a picture group shows: decoded, or a frame when Qt cannot decode it.
QImage PictureImage(const QByteArray &rtf, int width, int height);

// Gives every picture of the document whose image the document lacks its image (a document
// filled by pasting, cloning or appending shares the groups, not the images).
void AddPictureImages(QTextDocument &document);
