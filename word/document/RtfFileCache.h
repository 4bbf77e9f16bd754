// The content of RTF files that are read again and again unchanged (the blank of a report run
// starts every record's document). The file's bytes are read each time and compared with the
// bytes of the copy kept, so a file that changed in any way is read anew.
#pragma once

#include "DocumentContent.h"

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
        quint64 Used = 0;
    };
    QHash<QString, TEntry> FFiles;
    quint64 FUses = 0;
};
