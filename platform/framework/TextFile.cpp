#include "TextFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace {

QString UnableToWrite(const QString &path)
{
    return QString("Unable to write to %1").arg(path);
}

void OpenForWrite(QSaveFile &file, const QString &path)
{
    if (IsReadOnlyFile(path))
        throw ETextFileError(UnableToWrite(path));
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw ETextFileError(UnableToWrite(path));
}

// The old text is overwritten and the file then cut to the new length: cutting an existing
// file to nothing first costs the file system far more than the write.
void OpenScratch(QFile &file, const QString &path)
{
    // (QFile cuts a file opened for writing only; opened for reading too, it keeps it.)
    if (!file.open(QIODevice::ReadWrite))
        throw ETextFileError(UnableToWrite(path));
}

bool CloseScratch(QFile &file)
{
    const bool written = file.flush() && file.resize(file.pos());
    file.close();
    return written;
}

} // namespace

QByteArray EncodeTextLines(const QStringList &lines, const QString &what, const TCodePage &page)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += page.Encode(line, what);
        bytes += "\r\n";
    }
    return bytes;
}

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
}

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

QString ReadTextFile(const QString &path, const TCodePage &page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ETextFileError(QString("Cannot open file \"%1\"").arg(path));
    return page.Decode(file.readAll());
}

QStringList ReadTextLines(const QString &path, const TCodePage &page)
{
    return SplitTextLines(ReadTextFile(path, page));
}

void WriteTextLines(const QString &path, const QStringList &lines, const TCodePage &page, TTextFileKind kind)
{
    const QByteArray bytes = EncodeTextLines(lines, path, page);
    if (kind == TTextFileKind::Scratch) {
        WriteScratchFile(path, bytes);
        return;
    }
    QSaveFile file(path);
    OpenForWrite(file, path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ETextFileError(UnableToWrite(path));
}

void WriteScratchFile(const QString &path, const QByteArray &bytes)
{
    if (IsReadOnlyFile(path))
        throw ETextFileError(UnableToWrite(path));
    QFile file(path);
    OpenScratch(file, path);
    if (file.write(bytes) != bytes.size() || !CloseScratch(file))
        throw ETextFileError(UnableToWrite(path));
}

void WriteScratchTextLines(const QString &path, const QStringList &lines)
{
    WriteTextLines(path, lines, TCodePage::Current(), TTextFileKind::Scratch);
}

TTextFileWriter::TTextFileWriter(const QString &path, const TCodePage &page, TTextFileKind kind)
    : FPath(path), FPage(page)
{
    if (kind == TTextFileKind::Scratch) {
        FScratch = std::make_unique<QFile>(path);
        if (IsReadOnlyFile(path))
            throw ETextFileError(UnableToWrite(path));
        return;
    }
    FFile = std::make_unique<QSaveFile>(path);
    OpenForWrite(*FFile, path);
}

TTextFileWriter::~TTextFileWriter()
{
    if (FFile && FFile->isOpen())
        FFile->cancelWriting();
}

void TTextFileWriter::WriteLine(const QString &line, const QString &what)
{
    FBuffer += FPage.Encode(line, what.isEmpty() ? FPath : what);
    FBuffer += "\r\n";
    if (FBuffer.size() >= 1 << 16)
        Flush();
}

void TTextFileWriter::Flush()
{
    QFileDevice *out = FFile.get();
    if (FScratch) {
        if (!FScratch->isOpen())
            OpenScratch(*FScratch, FPath);
        out = FScratch.get();
    }
    if (out->write(FBuffer) != FBuffer.size())
        throw ETextFileError(UnableToWrite(FPath));
    FBuffer.clear();
}

void TTextFileWriter::Commit()
{
    Flush();
    if (!(FScratch ? CloseScratch(*FScratch) : FFile->commit()))
        throw ETextFileError(UnableToWrite(FPath));
}

void ReplaceFileBytes(const QString &path, const QByteArray &bytes)
{
    if (IsReadOnlyFile(path))
        throw ETextFileError(UnableToWrite(path));
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const QFileInfo old(target);
    QTemporaryFile temp(old.absolutePath() + "/." + old.fileName() + ".XXXXXX");
    if (!temp.open()) {
        // A folder that takes no new file: the file itself is written, as QSaveFile does.
        QSaveFile direct(target);
        OpenForWrite(direct, path);
        if (direct.write(bytes) != bytes.size() || !direct.commit())
            throw ETextFileError(UnableToWrite(path));
        return;
    }
    temp.setPermissions(old.exists() ? old.permissions()
                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
    if (temp.write(bytes) != bytes.size() || !temp.flush() || temp.size() != bytes.size())
        throw ETextFileError(UnableToWrite(path));
    temp.close();
    if (temp.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw ETextFileError(UnableToWrite(path));
    temp.setAutoRemove(false);
}
