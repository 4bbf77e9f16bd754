// Reading a whole file with as few system calls as the system allows: the word processor reads
// a blank, a batch of macro lines and a data file for every record of a report.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What one stat tells of a file: which file it is, its length and its times to the nanosecond.
// A file written or replaced since has another stamp, unless it was written within the same
// step of the file system's clock as the stamp's own times: Settled tells that this can no
// longer happen, as the file had last changed a whole step before it was stamped, on a local
// file system (a network file system's times come from another clock, its stat from a cache).
struct TFileStamp {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    qint64 ChangedNs = 0;
    bool Settled = false;

    // The same file, unchanged as far as its stat tells (Settled aside).
    bool SameAs(const TFileStamp &other) const;
};

// One stat of the file (a link is followed); none when there is no such file.
std::optional<TFileStamp> StampFile(const QString &path);

// The file's bytes; false (and no bytes) when it cannot be opened or read. `stamp`, when given,
// is the stamp of the file read, taken before its bytes.
bool ReadWholeFile(const QString &path, QByteArray &bytes, TFileStamp *stamp = nullptr);
