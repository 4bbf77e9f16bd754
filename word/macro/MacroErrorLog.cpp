/*
 * Writes the macro error log as one tab-separated line per entry and reads it back. Append formats
 * an entry, encodes it in the current code page with "?" for characters the page lacks, and hands
 * the bytes to the capped file. A ring of the last four encoded lines spares that work when an
 * entry repeats. Read parses the old copy and then the log, and throws on any non-blank line that
 * is not a log line.
 */
#include "MacroErrorLog.h"

#include "CodePage.h"
#include "FileWrite.h"
#include "Settings.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Appends `text` as one field: its tabs and line ends become blanks.
void AppendField(QString &line, const QString &text)
{
    // Only the appended part is scanned, so the tab separators already in the line survive.
    const qsizetype from = line.size();
    line += text;
    for (QChar *c = line.data() + from, *end = line.data() + line.size(); c != end; ++c)
        if (*c == u'\t' || *c == u'\r' || *c == u'\n')
            *c = u' ';
}

// The code page's bytes, with "?" for a character it cannot hold: the log must always be
// written, even for a message that quotes such a character. Room is left for the line end.
QByteArray EncodeLenient(const QString &text)
{
    const TCodePage &page = TCodePage::Current();
    QByteArray bytes;
    // One byte per UTF-16 unit, plus two spare bytes so the CR LF that LineBytes adds fits without
    // growing the array.
    bytes.reserve(text.size() + 2);
    bytes.resize(text.size());
    char *d = bytes.data();
    for (const QChar c : text) {
        const int b = page.EncodeChar(c);
        *d++ = b < 0 ? '?' : char(b);
    }
    return bytes;
}

} // namespace

TMacroErrorLog::TMacroErrorLog(const QString &path)
    : FFile(path, MaxBytes, path.isEmpty() ? QString() : path + ".1")
{
}

QString TMacroErrorLog::DefaultPath()
{
    return TSettings::Instance().MacroErrorLog();
}

QString TMacroErrorLog::FormatLine(const TMacroErrorEntry &entry)
{
    const QString number = QString::number(entry.Line);
    const QString kind = MacroErrorKindName(entry.Kind);
    QString line;
    // The 3 is for the three tabs between the four fields.
    line.reserve(entry.Macro.size() + number.size() + kind.size() + entry.Message.size() + 3);
    AppendField(line, entry.Macro);
    line += u'\t';
    line += number;
    line += u'\t';
    line += kind;
    line += u'\t';
    AppendField(line, entry.Message);
    return line;
}

bool TMacroErrorLog::ParseLine(const QString &line, TMacroErrorEntry *entry)
{
    const QStringList fields = line.split('\t');
    if (fields.size() != 4)
        return false;
    bool ok = false;
    const int number = fields[1].toInt(&ok);
    TMacroErrorKind kind;
    if (!ok || !MacroErrorKindFromName(fields[2], &kind))
        return false;
    *entry = TMacroErrorEntry{fields[0], number, kind, fields[3]};
    return true;
}

QByteArray TMacroErrorLog::LineBytes(const TMacroErrorEntry &entry) const
{
    // A slot never filled has empty Bytes and is skipped. A filled slot matches only when all four
    // fields are equal.
    for (const TWrittenLine &written : FWritten)
        if (!written.Bytes.isEmpty() && written.Entry.Line == entry.Line && written.Entry.Kind == entry.Kind
            && written.Entry.Macro == entry.Macro && written.Entry.Message == entry.Message)
            return written.Bytes;
    QByteArray line = EncodeLenient(FormatLine(entry));
    line += "\r\n";
    FWritten[FNextWritten] = {entry, line};
    // The slots are overwritten in turn: after five different entries, the fifth sits in slot 0
    // where the first was.
    FNextWritten = (FNextWritten + 1) % WrittenLinesKept;
    return line;
}

void TMacroErrorLog::Append(const TMacroErrorEntry &entry) const
{
    if (Path().isEmpty())
        return;
    const QByteArray line = LineBytes(entry);
    try {
        FFile.Append(line);
    } catch (const EFileWriteError &e) {
        // The warning carries the line's text, so the entry is not lost along with the file.
        qWarning("%s: %s", qPrintable(e.Message()), qPrintable(FormatLine(entry)));
    }
}

void TMacroErrorLog::ReadFile(const QString &path, QList<TMacroErrorEntry> &entries) const
{
    if (!QFileInfo::exists(path))
        return;
    const QStringList lines = ReadTextLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted by i, so the number in the error (i + 1) is
        // the line's place in the file.
        if (lines[i].isEmpty())
            continue;
        TMacroErrorEntry entry;
        if (!ParseLine(lines[i], &entry))
            throw Exception(QString("Line %1 of the macro error log %2 is not a log line: %3")
                                .arg(i + 1)
                                .arg(path, lines[i]));
        entries.append(entry);
    }
}

QList<TMacroErrorEntry> TMacroErrorLog::Read() const
{
    QList<TMacroErrorEntry> entries;
    if (Path().isEmpty())
        return entries;
    // The old copy comes first: its lines were written before the log was moved and started again.
    ReadFile(OldPath(), entries);
    ReadFile(Path(), entries);
    return entries;
}

QList<TMacroErrorEntry> TMacroErrorLog::UnknownNamesAndSyntax() const
{
    QList<TMacroErrorEntry> found;
    for (const TMacroErrorEntry &e : Read())
        if (IsUnknownNameOrSyntax(e.Kind))
            found.append(e);
    return found;
}

void TMacroErrorLog::Clear() const
{
    if (Path().isEmpty())
        return;
    FFile.Close();
    QFile::remove(Path());
    QFile::remove(OldPath());
}
