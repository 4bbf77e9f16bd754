// Writing files whose every failure is seen.
//
// A kept file (a result, an INI file, settings, a cache) is written to a temporary file in its
// own folder and renamed over the old one only when every write, the optional sync and the close
// have succeeded; any failure removes the temporary file, so the old file stays byte for byte,
// and raises EFileWriteError "Unable to write to <path>: <cause>". A scratch file is rewritten
// in place (its readers open it by name at once, and a rename per write costs more than the
// write); its errors are raised just the same.
#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QString>

class EFileWriteError : public Exception {
public:
    using Exception::Exception;
};

// Whether a kept file is on the disk before it replaces the old one. Unsynced still never
// shows half a file under the name when the program dies; only a system crash can lose it.
enum class TFileSync { Synced, Unsynced };

// True when the file exists and carries no write permission for its owner: the stand-in for
// the read-only attribute, which holds even for a user (root) that could write anyway.
bool IsReadOnlyFile(const QString &path);

// "Unable to write to <path>", with ": <cause>" when there is one.
QString UnableToWriteText(const QString &path, const QString &cause = QString());

class TKeptFile {
public:
    // Throws EFileWriteError when the temporary file cannot be made (or the file is read-only).
    explicit TKeptFile(const QString &path);
    // Abandons the write: the temporary file goes, the old file stays.
    ~TKeptFile();
    TKeptFile(const TKeptFile &) = delete;
    TKeptFile &operator=(const TKeptFile &) = delete;

    void Write(const QByteArray &bytes);
    void Commit(TFileSync sync = TFileSync::Synced);

    QString Path() const { return FPath; }

private:
    QString FPath;   // as given, for messages
    QString FTarget; // the file that is replaced (a symbolic link's target)
    QString FTemp;   // empty when the target is written directly (not a regular file)
    int FFd = -1;

    [[noreturn]] void Fail(int error);
};

void WriteKeptFile(const QString &path, const QByteArray &bytes, TFileSync sync = TFileSync::Synced);

// One look at a scratch file's name before it is written: its name in the file system's
// encoding, whether it is read-only, and the length of the regular file there (0 when there is
// none, or it is no regular file). One stat stands for the read-only test and for the length
// that tells whether the rewrite must be cut.
class TFilePath;

struct TScratchTarget {
    QByteArray Native;
    bool ReadOnly = false;
    qint64 OldSize = 0;
};

TScratchTarget LookAtScratchFile(const QString &path);
// The same for a path whose name in the file system's encoding is made already.
TScratchTarget LookAtScratchFile(const TFilePath &path);

// A file rewritten in place: opened without cutting, written, then cut to the new length when
// the old file was longer.
class TScratchFile {
public:
    // Opens the file that `target` looked at (read-only: "Unable to write to <path>").
    TScratchFile(const QString &path, const TScratchTarget &target);
    ~TScratchFile();
    TScratchFile(const TScratchFile &) = delete;
    TScratchFile &operator=(const TScratchFile &) = delete;

    void Write(const QByteArray &bytes);
    void Close();

private:
    QString FPath;
    int FFd = -1;
    qint64 FPos = 0;
    qint64 FOldSize = 0;

    [[noreturn]] void Fail(int error);
};

void WriteScratchFile(const QString &path, const QByteArray &bytes);
void WriteScratchFile(const TFilePath &path, const QByteArray &bytes);

// Appends to a file; a failed append cuts the file back to its old length.
void AppendToFile(const QString &path, const QByteArray &bytes);
// A path together with its name in the file system's encoding, made once for a file that is
// written again and again.
class TFilePath {
public:
    explicit TFilePath(const QString &path = QString());
    const QString &Path() const { return FPath; }
    const char *Native() const { return FNative.constData(); }
    const QByteArray &NativeBytes() const { return FNative; }

private:
    QString FPath;
    QByteArray FNative;
};

// A file appended to again and again that never grows past `maxBytes`: an append that would
// take it past them first moves the file to `fullPath` (replacing the file there) and starts it
// anew. A failed append cuts the file back to its old length. The file stays open between
// appends; before each, one stat of the name tells whether it is read-only, how long it is and
// whether the name still leads to the open file: a file removed, replaced or moved away by
// another program is opened (made) anew. Every append is in the file when Append returns.
class TCappedAppendFile {
public:
    TCappedAppendFile(const QString &path, qint64 maxBytes, const QString &fullPath);
    ~TCappedAppendFile();
    TCappedAppendFile(TCappedAppendFile &&other) noexcept;
    TCappedAppendFile &operator=(TCappedAppendFile &&other) noexcept;

    // Throws EFileWriteError "Unable to write to <path>", with the cause when there is one.
    void Append(const QByteArray &bytes);
    // Closes the file; the next append opens it again.
    void Close();

    const QString &Path() const { return FPath.Path(); }
    const QString &FullPath() const { return FFullPath.Path(); }

private:
    TFilePath FPath;
    TFilePath FFullPath;
    qint64 FMaxBytes = 0;
    int FFd = -1;
    // The open file, as the name's stat tells it.
    quint64 FDevice = 0;
    quint64 FInode = 0;
};
