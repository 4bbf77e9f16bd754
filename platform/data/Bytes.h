// Little- and big-endian numbers out of a byte buffer, always within its bounds: a read that
// would pass the end gives false instead of touching memory that is not there.
#pragma once

#include <QByteArray>
#include <cstdint>

class TBytes {
public:
    explicit TBytes(const QByteArray &data) : FData(data) {}
    qint64 Size() const { return FData.size(); }
    bool Has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
    }
    const char *At(qint64 offset) const { return FData.constData() + offset; }
    uint8_t U8(qint64 o) const { return uint8_t(FData[o]); }
    bool U16LE(qint64 o, uint32_t &v) const { return Get(o, 2, false, v); }
    bool U32LE(qint64 o, uint32_t &v) const { return Get(o, 4, false, v); }
    bool U16BE(qint64 o, uint32_t &v) const { return Get(o, 2, true, v); }
    bool U32BE(qint64 o, uint32_t &v) const { return Get(o, 4, true, v); }

private:
    const QByteArray &FData;
    bool Get(qint64 o, int n, bool big, uint32_t &v) const
    {
        if (!Has(o, n))
            return false;
        v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint32_t(U8(o + (big ? n - 1 - i : i))) << (8 * i);
        return true;
    }
};

inline uint32_t LE16(const char *p) { return uint8_t(p[0]) | uint32_t(uint8_t(p[1])) << 8; }
inline uint32_t LE32(const char *p) { return LE16(p) | LE16(p + 2) << 16; }
