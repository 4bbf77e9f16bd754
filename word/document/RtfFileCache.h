// The content of RTF files that are read again and again unchanged (the blank of a report run
// starts every record's document). A file that changed in any way is read anew: while its
// stamp settles (TFileStamp; a file written just now could be written again without its times
// showing it) its bytes are read each time and compared with the bytes of the copy kept; once
// settled, one stat that finds the same stamp stands for the read.
#pragma once

#include "DocumentContent.h"
#include "FileRead.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class TRtfFileCache {
public:
    // Throws ERtfError when the file cannot be read or is not RTF.
    std::shared_ptr<const TDocumentContent> Content(const QString &path);

    // Files kept at most; the one used longest ago goes first.
    static constexpr int MaxFiles = 8;

private:
    struct TEntry {
        QByteArray Bytes;
        std::shared_ptr<const TDocumentContent> Content;
        TFileStamp Stamp;
        quint64 Used = 0;
    };
    QHash<QString, TEntry> FFiles;
    quint64 FUses = 0;
};
