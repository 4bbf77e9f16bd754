/*
 * Writes files in three ways, each failure raised as an EFileWriteError whose text comes from
 * UnableToWriteText. TKeptFile writes a regular or new file into a fresh temporary file beside its
 * target, given the old file's permission bits, and renames it over the target only at Commit, so
 * the target holds either its old or its whole new text; without Commit the destructor removes the
 * temporary. TScratchFile writes over the file in place and cuts it only when the old file was
 * longer. AppendToFile and TCappedAppendFile append, cutting a failed append back to the size
 * before it; TCappedAppendFile keeps its descriptor across calls and moves the file to a second
 * name when an append would pass its cap.
 */
#include "FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString Cause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all of `bytes`; returns 0 or the errno of the failure.
int WriteAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that takes none of a nonzero request would loop for ever; it is reported as EIO
        // instead.
        if (n == 0)
            return EIO;
        p += n;
        left -= n;
    }
    return 0;
}

// Closes `fd` (and sets it to -1); returns 0 or the errno of a failed close.
int CloseFd(int &fd)
{
    const int rc = ::close(fd);
    fd = -1;
    // EINTR from close counts as success, and fd is -1 whatever close returned, so no caller
    // closes it twice.
    return rc < 0 && errno != EINTR ? errno : 0;
}

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

bool IsReadOnlyNative(const char *native)
{
    struct stat st {};
    // Only a regular file without the owner's write bit counts; a missing file or a directory is
    // not read-only here.
    return ::stat(native, &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

// A name beside `target` that no other writer uses; opened new, with the mode that the umask
// gives a new file.
int OpenTemporary(const QString &target, QString *temp)
{
    const QFileInfo info(target);
    // The hidden name is in the target's own folder so that the later rename stays within one file
    // system: "/d/a.txt" gives "/d/.a.txt.<base 36>.tmp".
    const QString stem = info.absolutePath() + "/." + info.fileName() + ".";
    // O_EXCL makes a name already taken fail with EEXIST, which is tried again with a new random
    // name up to 100 times; any other error ends at once with errno as open left it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            stem + QString::number(QRandomGenerator::global()->generate() & 0xffffff, 36) + ".tmp";
        const int fd = ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temp = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString UnableToWriteText(const QString &path, const QString &cause)
{
    const QString text = QString("Unable to write to %1").arg(path);
    return cause.isEmpty() ? text : text + ": " + cause;
}

bool IsReadOnlyFile(const QString &path)
{
    // One stat (a link is followed): asked before every write of the report run's work files.
    return IsReadOnlyNative(Native(path).constData());
}

// ---- kept files

TKeptFile::TKeptFile(const QString &path) : FPath(path), FTarget(path)
{
    if (IsReadOnlyFile(path))
        throw EFileWriteError(UnableToWriteText(path));
    const QFileInfo info(path);
    // A link is replaced at the file it points to, so the rename leaves the link itself in place;
    // FPath stays the given name for messages.
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        FTarget = info.symLinkTarget();
    struct stat old {};
    const bool exists = ::stat(Native(FTarget).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        Fail(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe cannot be replaced; it is written as it stands.
        FFd = ::open(Native(FTarget).constData(), O_WRONLY | O_CLOEXEC);
        if (FFd < 0)
            Fail(errno);
        return;
    }
    FFd = OpenTemporary(FTarget, &FTemp);
    if (FFd < 0)
        Fail(errno);
    // The replacement takes the old file's permission bits; a new file keeps what 0666 and the
    // umask give.
    if (exists && ::fchmod(FFd, old.st_mode & 07777) < 0)
        Fail(errno);
}

TKeptFile::~TKeptFile()
{
    if (FFd >= 0)
        CloseFd(FFd);
    // A temporary still named here was never renamed by Commit, so removing it leaves the target
    // as it was.
    if (!FTemp.isEmpty())
        ::unlink(Native(FTemp).constData());
}

void TKeptFile::Fail(int error)
{
    if (FFd >= 0)
        CloseFd(FFd);
    if (!FTemp.isEmpty()) {
        ::unlink(Native(FTemp).constData());
        FTemp.clear();
    }
    throw EFileWriteError(UnableToWriteText(FPath, Cause(error)));
}

void TKeptFile::Write(const QByteArray &bytes)
{
    if (FFd < 0)
        Fail(EBADF);
    if (const int error = WriteAll(FFd, bytes))
        Fail(error);
}

void TKeptFile::Commit(TFileSync sync)
{
    if (FFd < 0)
        Fail(EBADF);
    // Only a replaced file is synced, so its data is on disk before the rename makes it the
    // target; a device or pipe is done once closed.
    if (sync == TFileSync::Synced && !FTemp.isEmpty() && ::fdatasync(FFd) < 0)
        Fail(errno);
    if (const int error = CloseFd(FFd))
        Fail(error);
    if (FTemp.isEmpty())
        return;
    if (::rename(Native(FTemp).constData(), Native(FTarget).constData()) < 0)
        Fail(errno);
    FTemp.clear();
}

void WriteKeptFile(const QString &path, const QByteArray &bytes, TFileSync sync)
{
    TKeptFile file(path);
    file.Write(bytes);
    file.Commit(sync);
}

// ---- scratch files

namespace {

TScratchTarget LookAtNative(const QByteArray &native)
{
    TScratchTarget target;
    target.Native = native;
    struct stat st {};
    if (::stat(target.Native.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        target.ReadOnly = !(st.st_mode & S_IWUSR);
        target.OldSize = qint64(st.st_size);
    }
    return target;
}

void WriteScratch(const QString &path, const TScratchTarget &target, const QByteArray &bytes)
{
    TScratchFile file(path, target);
    file.Write(bytes);
    file.Close();
}

} // namespace

TScratchTarget LookAtScratchFile(const QString &path)
{
    return LookAtNative(Native(path));
}

TScratchTarget LookAtScratchFile(const TFilePath &path)
{
    return LookAtNative(path.NativeBytes());
}

TScratchFile::TScratchFile(const QString &path, const TScratchTarget &target) : FPath(path), FOldSize(target.OldSize)
{
    if (target.ReadOnly)
        throw EFileWriteError(UnableToWriteText(path));
    // O_CREAT without O_TRUNC keeps the old bytes in place until Close cuts the file to what was
    // written.
    FFd = ::open(target.Native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (FFd < 0)
        Fail(errno);
}

TScratchFile::~TScratchFile()
{
    if (FFd >= 0)
        CloseFd(FFd);
}

void TScratchFile::Fail(int error)
{
    if (FFd >= 0)
        CloseFd(FFd);
    throw EFileWriteError(UnableToWriteText(FPath, Cause(error)));
}

void TScratchFile::Write(const QByteArray &bytes)
{
    if (FFd < 0)
        Fail(EBADF);
    if (const int error = WriteAll(FFd, bytes))
        Fail(error);
    FPos += bytes.size();
}

void TScratchFile::Close()
{
    if (FFd < 0)
        Fail(EBADF);
    // The file is ours while it is written: the old text reaches past the new one only when the
    // old file was longer.
    if (FOldSize > FPos && ::ftruncate(FFd, FPos) < 0)
        Fail(errno);
    if (const int error = CloseFd(FFd))
        Fail(error);
}

void WriteScratchFile(const QString &path, const QByteArray &bytes)
{
    WriteScratch(path, LookAtScratchFile(path), bytes);
}

void WriteScratchFile(const TFilePath &path, const QByteArray &bytes)
{
    WriteScratch(path.Path(), LookAtScratchFile(path), bytes);
}

// ---- appending

TFilePath::TFilePath(const QString &path) : FPath(path), FNative(QFile::encodeName(path))
{
}

namespace {

int OpenForAppend(const char *native)
{
    return ::open(native, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// Appends to the open file and closes it; a failed append is taken back (the error reported is
// the append's, whatever the cut does).
void AppendAndClose(int fd, const struct stat &st, const TFilePath &path, const QByteArray &bytes)
{
    // Only a regular file is cut back, to the size fstat gave after open and before the write;
    // when fstat failed st is all zero, not regular, and nothing is cut.
    const bool regular = S_ISREG(st.st_mode);
    int error = WriteAll(fd, bytes);
    if (error && regular) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
    }
    const int closeError = CloseFd(fd);
    if (!error && closeError) {
        error = closeError;
        // A failed close after a full write may mean the bytes never reached the file; the
        // descriptor is gone, so the cut is made by name.
        if (regular) {
            [[maybe_unused]] const int cut = ::truncate(path.Native(), st.st_size);
        }
    }
    if (error)
        throw EFileWriteError(UnableToWriteText(path.Path(), Cause(error)));
}

} // namespace

void AppendToFile(const QString &path, const QByteArray &bytes)
{
    const TFilePath file(path);
    if (IsReadOnlyNative(file.Native()))
        throw EFileWriteError(UnableToWriteText(path));
    const int fd = OpenForAppend(file.Native());
    if (fd < 0)
        throw EFileWriteError(UnableToWriteText(path, Cause(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        st = {};
    AppendAndClose(fd, st, file, bytes);
}

TCappedAppendFile::TCappedAppendFile(const QString &path, qint64 maxBytes, const QString &fullPath)
    : FPath(path), FFullPath(fullPath), FMaxBytes(maxBytes)
{
}

TCappedAppendFile::~TCappedAppendFile()
{
    Close();
}

// The moved-from object is left with -1, so its destructor closes nothing; assignment closes this
// object's own file first.
TCappedAppendFile::TCappedAppendFile(TCappedAppendFile &&other) noexcept
    : FPath(std::move(other.FPath)), FFullPath(std::move(other.FFullPath)), FMaxBytes(other.FMaxBytes),
      FFd(std::exchange(other.FFd, -1)), FDevice(other.FDevice), FInode(other.FInode)
{
}

TCappedAppendFile &TCappedAppendFile::operator=(TCappedAppendFile &&other) noexcept
{
    if (this != &other) {
        Close();
        FPath = std::move(other.FPath);
        FFullPath = std::move(other.FFullPath);
        FMaxBytes = other.FMaxBytes;
        FFd = std::exchange(other.FFd, -1);
        FDevice = other.FDevice;
        FInode = other.FInode;
    }
    return *this;
}

void TCappedAppendFile::Close()
{
    if (FFd >= 0)
        CloseFd(FFd);
}

void TCappedAppendFile::Append(const QByteArray &bytes)
{
    struct stat st {};
    const bool named = ::stat(FPath.Native(), &st) == 0;
    if (named && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        throw EFileWriteError(UnableToWriteText(FPath.Path()));
    // The open descriptor is kept only while the name still leads to the file it was opened on; a
    // file moved, removed or replaced meanwhile makes this append open the name again.
    if (FFd >= 0 && !(named && quint64(st.st_dev) == FDevice && quint64(st.st_ino) == FInode))
        Close();
    // A non-empty file this append would take past FMaxBytes is moved to FFullPath and a new file
    // begun; an empty one is never moved, so one oversized append still goes through. Cap 1000,
    // 900 held, 200 to add: the 900 move away and the 200 start a new file.
    if (named && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size + bytes.size() > FMaxBytes) {
        Close();
        if (::rename(FPath.Native(), FFullPath.Native()) < 0)
            throw EFileWriteError(UnableToWriteText(FPath.Path(), Cause(errno)));
    }
    if (FFd < 0) {
        FFd = OpenForAppend(FPath.Native());
        if (FFd < 0)
            throw EFileWriteError(UnableToWriteText(FPath.Path(), Cause(errno)));
        // st is taken again from the new descriptor, so the identity kept and a cut after a failed
        // write both use the file actually opened.
        if (::fstat(FFd, &st) != 0)
            st = {};
        FDevice = quint64(st.st_dev);
        FInode = quint64(st.st_ino);
    }
    if (const int error = WriteAll(FFd, bytes)) {
        if (S_ISREG(st.st_mode)) {
            [[maybe_unused]] const int cut = ::ftruncate(FFd, st.st_size);
        }
        throw EFileWriteError(UnableToWriteText(FPath.Path(), Cause(error)));
    }
}
