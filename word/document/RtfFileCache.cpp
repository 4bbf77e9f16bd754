#include "RtfFileCache.h"

#include "RtfReader.h"

std::shared_ptr<const TDocumentContent> TRtfFileCache::Content(const QString &path)
{
    const QByteArray bytes = ReadRtfFileBytes(path);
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
