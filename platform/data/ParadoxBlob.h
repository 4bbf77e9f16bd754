// Memo text out of a Paradox .MB file, read by hand: only what a memo pointer in a record
// names is looked at, and every offset is checked against the file before it is used.
//
// A blob field ends in a 10-byte pointer (offset, length, modification number) behind its
// leader, which holds the first bytes of the value. A value no longer than the leader lives
// there alone; a longer one is in the .MB file: in a block of its own (offset's low byte 0xFF;
// the block's header gives the length, data from byte 9) or in a block shared by small values
// (low byte = slot in the block's table of 5-byte entries at byte 12: data offset / 16,
// length / 16 rounded up, modification number, length mod 16).
#pragma once

#include <QByteArray>
#include <QString>

class TParadoxBlobFile {
public:
    // `path` may be empty: the table has no .MB file, and only values that fit their leaders
    // can be read. `table` names the table in error texts.
    TParadoxBlobFile(const QString &path, const QString &table);

    // The value of a blob field whose bytes (leader and pointer) are `field`, `size` long.
    // Null (isNull) when its length is 0. Throws EDatabaseError when the pointer leads outside
    // the file, or the file is missing, naming the field and the record (1-based).
    QByteArray Read(const char *field, int size, bool &isNull, const QString &fieldName, int record);
    // Whether the value is null, without reading it.
    static bool IsNull(const char *field, int size);

private:
    QString FPath;
    QString FTable;
    QByteArray FData;
    bool FLoaded = false;
    [[noreturn]] void Fail(const QString &fieldName, int record, const QString &what) const;
};
