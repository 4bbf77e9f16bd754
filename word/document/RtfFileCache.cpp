/*
 * Keeps the parsed content of up to MaxFiles RTF files by path, and parses a file again only when
 * its bytes differ from the copy it keeps.
 */
#include "RtfFileCache.h"

#include "RtfReader.h"

std::shared_ptr<const TDocumentContent> TRtfFileCache::Content(const QString &path)
{
    const auto found = FFiles.find(path);
    if (found != FFiles.end() && found->Stamp.Settled) {
        const std::optional<TFileStamp> now = StampFile(path);
        if (now && now->SameAs(found->Stamp)) {
            found->Used = ++FUses;
            return found->Content;
        }
    }
    TFileStamp stamp;
    const QByteArray bytes = ReadRtfFileBytes(path, &stamp);
    // The bytes are unchanged but the stamp is new, so the parsed content is kept and only the
    // stamp and the use count are refreshed.
    if (found != FFiles.end() && found->Bytes == bytes) {
        found->Stamp = stamp;
        found->Used = ++FUses;
        return found->Content;
    }
    auto content = std::make_shared<const TDocumentContent>(ReadRtf(bytes, path, TCodePage::Current()));
    // Only a new path can overflow the table, because insert overwrites a path that is already
    // present.
    if (found == FFiles.end() && FFiles.size() >= MaxFiles) {
        auto oldest = FFiles.begin();
        for (auto it = FFiles.begin(); it != FFiles.end(); ++it)
            if (it->Used < oldest->Used)
                oldest = it;
        FFiles.erase(oldest);
    }
    FFiles.insert(path, TEntry{bytes, content, stamp, ++FUses});
    return content;
}
