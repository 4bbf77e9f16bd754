// 8-bit text files in the code page of settings.ini, with CR LF line ends.
//
// Reading accepts CR LF, LF or CR as line ends. A kept file (settings, parameters, caches) is
// written to a temporary file that replaces the old one, synced to disk, only when complete, so
// a failed write never leaves half a file behind. A scratch file (the work files of a report run,
// which another program reads at once and which are deleted again) is written in place and not
// synced: its text is checked against the code page before the old file is touched.
#pragma once

#include "CodePage.h"
#include "Exception.h"
#include "FileWrite.h"

#include <QStringList>
#include <functional>
#include <memory>

class ETextFileError : public Exception {
public:
    using Exception::Exception;
};

// Splits text on CR LF, LF or CR. A line end at the very end does not start another line.
QStringList SplitTextLines(const QString &text);

// Throws ETextFileError ("Cannot open file ...") when the file cannot be read.
QStringList ReadTextLines(const QString &path, const TCodePage &page = TCodePage::Current());
QString ReadTextFile(const QString &path, const TCodePage &page = TCodePage::Current());

enum class TTextFileKind { Kept, Scratch };

// Each line followed by CR LF. Throws ETextFileError "Unable to write to <path>" (with the
// cause, such as a full disk, when there is one) or
// ECodePageError for a character the code page cannot hold; the old file is then untouched.
void WriteTextLines(const QString &path, const QStringList &lines,
                    const TCodePage &page = TCodePage::Current(), TTextFileKind kind = TTextFileKind::Kept);
void WriteScratchTextLines(const QString &path, const QStringList &lines);

// Bytes already in the code page, written as a scratch file; throws ETextFileError.
void WriteScratchBytes(const QString &path, const QByteArray &bytes);
void WriteScratchBytes(const TFilePath &path, const QByteArray &bytes);
// The bytes of WriteTextLines; `what` names the file in a code page error.
QByteArray EncodeTextLines(const QStringList &lines, const QString &what,
                           const TCodePage &page = TCodePage::Current());
// Replaces a kept file by `bytes` without waiting for the disk: they go to a temporary file
// beside it, checked, which is then renamed over the old file. Throws ETextFileError "Unable to
// write to <path>" with the cause; the old file is then untouched.
void ReplaceFileBytes(const QString &path, const QByteArray &bytes);

// A line-by-line writer for long files (data files of a report run). Lines are checked against
// the code page as they come; Commit() makes the file appear under its name. A scratch file is
// opened when the first 64 kB are ready or at Commit(), so a code page error in a shorter text
// leaves the old file as it was.
class TTextFileWriter {
public:
    explicit TTextFileWriter(const QString &path, const TCodePage &page = TCodePage::Current(),
                             TTextFileKind kind = TTextFileKind::Kept);
    // A scratch file through a path whose name in the file system's encoding is made already.
    TTextFileWriter(const TFilePath &scratch, const TCodePage &page);
    ~TTextFileWriter();
    TTextFileWriter(const TTextFileWriter &) = delete;
    TTextFileWriter &operator=(const TTextFileWriter &) = delete;

    // `what` names the value in the code page error (a field name, for instance).
    void WriteLine(const QString &line, const QString &what = QString());
    void WriteLine(QStringView line);
    // The same, with the name made only for the error (a file of many short values).
    void WriteLine(const QString &line, const std::function<QString()> &what);
    void Commit();

private:
    QString FPath;
    const TCodePage &FPage;
    TTextFileKind FKind;
    std::unique_ptr<TKeptFile> FFile;
    std::unique_ptr<TScratchFile> FScratch;
    TScratchTarget FTarget; // a scratch file's name as looked at when the writer was made
    QByteArray FBuffer;
    void EndLine();
    void Flush();
    void Guarded(const std::function<void()> &write);
};
