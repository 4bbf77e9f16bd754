#include "MacroErrorLog.h"

#include "CodePage.h"
#include "Settings.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString OneField(QString text)
{
    for (QChar &c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The code page's bytes, with "?" for a character it cannot hold: the log must always be
// written, even for a message that quotes such a character.
QByteArray EncodeLenient(const QString &text)
{
    const TCodePage &page = TCodePage::Current();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = page.EncodeChar(c);
        bytes += b < 0 ? '?' : char(b);
    }
    return bytes;
}

} // namespace

TMacroErrorLog::TMacroErrorLog(const QString &path) : FPath(path)
{
}

QString TMacroErrorLog::DefaultPath()
{
    return TSettings::Instance().MacroErrorLog();
}

QString TMacroErrorLog::FormatLine(const TMacroErrorEntry &entry)
{
    return QString("%1\t%2\t%3\t%4")
        .arg(OneField(entry.Macro))
        .arg(entry.Line)
        .arg(MacroErrorKindName(entry.Kind), OneField(entry.Message));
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

void TMacroErrorLog::Append(const TMacroErrorEntry &entry) const
{
    if (FPath.isEmpty())
        return;
    QFile file(FPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(EncodeLenient(FormatLine(entry)) + "\r\n") < 0)
        qWarning("Unable to write to the macro error log %s: %s", qPrintable(FPath),
                 qPrintable(FormatLine(entry)));
}

QList<TMacroErrorEntry> TMacroErrorLog::Read() const
{
    QList<TMacroErrorEntry> entries;
    if (FPath.isEmpty() || !QFileInfo::exists(FPath))
        return entries;
    const QStringList lines = ReadTextLines(FPath);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        TMacroErrorEntry entry;
        if (!ParseLine(lines[i], &entry))
            throw Exception(QString("Line %1 of the macro error log %2 is not a log line: %3")
                                .arg(i + 1)
                                .arg(FPath, lines[i]));
        entries.append(entry);
    }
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
    if (!FPath.isEmpty())
        QFile::remove(FPath);
}
