// Reads an RTF file's bytes into document content: checks that they are RTF at all, then runs
// the tokenizer into the builder. Whatever the file's name or extension, only the bytes decide.
#pragma once

#include "CodePage.h"
#include "DocumentContent.h"
#include "FileRead.h"

#include <QByteArray>
#include <QString>

// The bytes of the file (and, when asked, its stamp); throws ERtfError "Cannot open file ..."
// when it cannot be read.
QByteArray ReadRtfFileBytes(const QString &path, TFileStamp *stamp = nullptr);

// True when the bytes begin (after blanks) with "{\rtf".
bool LooksLikeRtf(const QByteArray &bytes);
// True when the bytes begin with the signature of a binary Word document (a compound file).
bool LooksLikeBinaryWord(const QByteArray &bytes);

// Throws ERtfError naming `source` (the file) when the bytes are not RTF or are damaged.
// `fallback` is the code page of text in a file that names none.
TDocumentContent ReadRtf(const QByteArray &bytes, const QString &source,
                         const TCodePage &fallback);
