#include "RtfFileCache.h"

#include "DocumentErrors.h"
#include "RtfReader.h"

#include <QFile>

std::shared_ptr<const TDocumentContent> TRtfFileCache::Content(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ERtfError(QString("Cannot open file \"%1\"").arg(path));
    const QByteArray bytes = file.readAll();
    const auto found = FFiles.find(path);
    if (found != FFiles.end() && found->Bytes == bytes) {
        found->Used = ++FUses;
        return found->Content;
    }
    auto content = std::make_shared<const TDocumentContent>(ReadRtf(bytes, path, TCodePage::Current()));
    if (found == FFiles.end() && FFiles.size() >= MaxFiles) {
        auto oldest = FFiles.begin();
        for (auto it = FFiles.begin(); it != FFiles.end(); ++it)
            if (it->Used < oldest->Used)
                oldest = it;
        FFiles.erase(oldest);
    }
    FFiles.insert(path, TEntry{bytes, content, ++FUses});
    return content;
}
