/*
 * Encodes and decodes line-based text in a code page with CR LF line ends, and sends writes to
 * scratch or kept files, turning file write errors into ETextFileError. TTextFileWriter collects
 * encoded lines in a buffer and writes it out once it reaches 64 KiB. Commit then writes the rest
 * and closes or commits the file, after which the writer holds no file.
 */
#include "TextFile.h"

#include "FileRead.h"

// The reserve counts one byte per character plus two for CR LF, and it only reserves space: a
// multibyte page can grow beyond it. Every line ends in CR LF, including the last, so "a" and "b"
// give "a\r\nb\r\n".
QByteArray EncodeTextLines(const QStringList &lines, const QString &path, const TCodePage &page)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        page.AppendEncoded(bytes, line, path);
        bytes += "\r\n";
    }
    return bytes;
}

// CR, LF and CR LF each end one line. "a\r\n\r\nb" gives "a", "" and "b". A final line end adds no
// empty line, and empty text gives no lines.
QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// The whole file is decoded at once. A file that cannot be read throws ETextFileError.
QString ReadTextFile(const QString &path, const TCodePage &page)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes))
        throw ETextFileError(QString("Cannot open file \"%1\"").arg(path));
    return page.Decode(bytes);
}

QStringList ReadTextLines(const QString &path, const TCodePage &page)
{
    return SplitTextLines(ReadTextFile(path, page));
}

namespace {

// A failure to write is a text file error.
template <class TWrite>
void WriteAsTextFile(const TWrite &write)
{
    try {
        write();
    } catch (const EFileWriteError &e) {
        throw ETextFileError(e.Message());
    }
}

// A text file's bytes written as the kind says.
void WriteTextBytes(const QString &path, const QByteArray &bytes, TTextFileKind kind, TFileSync sync)
{
    // Both targets' EFileWriteError surfaces as ETextFileError.
    WriteAsTextFile([&] {
        if (kind == TTextFileKind::Scratch)
            WriteScratchFile(path, bytes);
        else
            WriteKeptFile(path, bytes, sync);
    });
}

} // namespace

// Lines written this way are always synced.
void WriteTextLines(const QString &path, const QStringList &lines, const TCodePage &page, TTextFileKind kind)
{
    WriteTextBytes(path, EncodeTextLines(lines, path, page), kind, TFileSync::Synced);
}

void WriteScratchBytes(const QString &path, const QByteArray &bytes)
{
    WriteTextBytes(path, bytes, TTextFileKind::Scratch, TFileSync::Synced);
}

// This overload passes no sync choice, unlike the QString one.
void WriteScratchBytes(const TFilePath &path, const QByteArray &bytes)
{
    WriteAsTextFile([&] { WriteScratchFile(path, bytes); });
}

// Replaces a kept file without syncing it to the disk.
void ReplaceFileBytes(const QString &path, const QByteArray &bytes)
{
    WriteTextBytes(path, bytes, TTextFileKind::Kept, TFileSync::Unsynced);
}

void WriteScratchTextLines(const QString &path, const QStringList &lines)
{
    WriteTextLines(path, lines, TCodePage::Current(), TTextFileKind::Scratch);
}

namespace {

// A writer's buffer has room for a small file's lines from the start: grown line by line it was
// made anew several times for a few hundred bytes.
constexpr qsizetype SmallFileBytes = 4096;

} // namespace

// For a scratch target, only its state is checked here, and the file is created at the first
// Flush. A kept file is refused when read-only and opened now inside Guarded, so an open failure
// becomes ETextFileError.
TTextFileWriter::TTextFileWriter(const QString &path, const TCodePage &page, TTextFileKind kind)
    : FPath(path), FPage(page), FKind(kind)
{
    FBuffer.reserve(SmallFileBytes);
    if (kind == TTextFileKind::Scratch) {
        FTarget = LookAtScratchFile(path);
        if (FTarget.ReadOnly)
            throw ETextFileError(UnableToWriteText(path));
        return;
    }
    if (IsReadOnlyFile(path))
        throw ETextFileError(UnableToWriteText(path));
    Guarded([&] { FFile = std::make_unique<TKeptFile>(path); });
}

TTextFileWriter::TTextFileWriter(const TFilePath &scratch, const TCodePage &page)
    : FPath(scratch.Path()), FPage(page), FKind(TTextFileKind::Scratch), FTarget(LookAtScratchFile(scratch))
{
    FBuffer.reserve(SmallFileBytes);
    if (FTarget.ReadOnly)
        throw ETextFileError(UnableToWriteText(FPath));
}

TTextFileWriter::~TTextFileWriter() = default;

// On failure both files are dropped, so the writer keeps no half-written file open.
void TTextFileWriter::Guarded(const std::function<void()> &write)
{
    try {
        write();
    } catch (const EFileWriteError &e) {
        FFile.reset();
        FScratch.reset();
        throw ETextFileError(e.Message());
    }
}

void TTextFileWriter::WriteLine(const QString &line, const QString &what)
{
    // An empty `what` names the file's path in an encoding error.
    FPage.AppendEncoded(FBuffer, line, what.isEmpty() ? FPath : what);
    EndLine();
}

void TTextFileWriter::WriteLine(QStringView line)
{
    FPage.AppendEncoded(FBuffer, line, FPath);
    EndLine();
}

void TTextFileWriter::WriteLine(const QString &line, const std::function<QString()> &what)
{
    // `what` is called only when AppendEncoded asks for a name, and an empty name falls back to
    // the path.
    FPage.AppendEncoded(FBuffer, line, [&] {
        const QString name = what();
        return name.isEmpty() ? FPath : name;
    });
    EndLine();
}

void TTextFileWriter::EndLine()
{
    // two bytes put in place (an append of a text measures and inserts it)
    const qsizetype end = FBuffer.size();
    FBuffer.resize(end + 2);
    char *const d = FBuffer.data() + end;
    d[0] = '\r';
    d[1] = '\n';
    // Writing out at 65536 bytes keeps memory bounded for large files, while a small file reaches
    // the target only at Commit.
    if (FBuffer.size() >= 1 << 16)
        Flush();
}

void TTextFileWriter::Flush()
{
    Guarded([&] {
        // The scratch file is created lazily, from the state looked at in the constructor.
        if (FKind == TTextFileKind::Scratch && !FScratch)
            FScratch = std::make_unique<TScratchFile>(FPath, FTarget);
        if (FScratch)
            FScratch->Write(FBuffer);
        else if (FFile)
            FFile->Write(FBuffer);
        else
            throw EFileWriteError(UnableToWriteText(FPath));
    });
    FBuffer.clear();
}

// Flush has to come first so the last buffered lines are in the file before it is closed or
// committed.
void TTextFileWriter::Commit()
{
    Flush();
    Guarded([&] {
        if (FScratch)
            FScratch->Close();
        else
            FFile->Commit();
    });
    FScratch.reset();
    FFile.reset();
}
