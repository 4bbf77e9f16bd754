#include "FileRead.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

namespace {

qint64 Nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The step of the clock that stamped a time, told by its digits: a file system that keeps whole
// seconds may keep even ones only.
qint64 ClockStep(const timespec &t)
{
    if (t.tv_nsec == 0)
        return 2'000'000'000;
    qint64 step = 1;
    while (t.tv_nsec % (step * 10) == 0)
        step *= 10;
    return step;
}

TFileStamp Stamp(const struct stat &st)
{
    TFileStamp stamp;
    stamp.Device = quint64(st.st_dev);
    stamp.Inode = quint64(st.st_ino);
    stamp.Size = qint64(st.st_size);
    stamp.ModifiedNs = Nanoseconds(st.st_mtim);
    stamp.ChangedNs = Nanoseconds(st.st_ctim);
    return stamp;
}

// Whether the file system is one whose times this machine's kernel sets at every write: a
// network file system's come from the server's clock, and its stat may come from a cache.
bool KeepsItsTimesHere(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (fs.f_type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TFileStamp::SameAs(const TFileStamp &other) const
{
    return Device == other.Device && Inode == other.Inode && Size == other.Size && ModifiedNs == other.ModifiedNs
        && ChangedNs == other.ChangedNs;
}

std::optional<TFileStamp> StampFile(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Stamp(st);
}

bool ReadWholeFile(const QString &path, QByteArray &bytes, TFileStamp *stamp)
{
    bytes.clear();
    timespec now {};
    if (stamp && ::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        stamp = nullptr;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (ok && stamp) {
        *stamp = Stamp(st);
        // Every write sets the change time (which no program can set back) from the clock that
        // `now` was read from, cut to the file system's step: a change time a whole step before
        // `now` is older than any later write's.
        stamp->Settled = stamp->ChangedNs + ClockStep(st.st_ctim) <= Nanoseconds(now) && KeepsItsTimesHere(fd);
    }
    // The size is a first guess only: a file that grows while it is read is read to its end.
    qsizetype size = 0;
    bytes.resize(ok && st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096);
    while (ok) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qsizetype wanted = bytes.size() - size;
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
        } else {
            size += n;
            // a regular file gives less than asked for only at its end
            if (n == 0 || (S_ISREG(st.st_mode) && n < wanted))
                break;
        }
    }
    ::close(fd);
    bytes.resize(ok ? size : 0);
    return ok;
}
