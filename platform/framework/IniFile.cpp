#include "IniFile.h"

#include "TextFile.h"

#include <QFileInfo>

namespace {

// The name of a section header line, or a null string when the line is not one.
QString SectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith('['))
        return QString();
    const qsizetype close = t.indexOf(']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Key of a value line, or a null string when the line holds none.
QString KeyOf(const QString &line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return QString();
    const QString key = line.left(eq).trimmed();
    if (key.startsWith(';'))
        return QString();
    return key.isNull() ? QString("") : key;
}

QString ValueOf(const QString &line)
{
    QString v = line.mid(line.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(TIniFile::MaxValueLength);
}

} // namespace

TIniFile::TIniFile(const QString &fileName, const TCodePage *page)
    : FFileName(fileName), FPage(page ? page : &TCodePage::Current())
{
}

const QStringList &TIniFile::Lines() const
{
    const QFileInfo info(FFileName);
    if (!info.exists()) {
        FLines.clear();
        FSize = -1;
        FStamp = QDateTime();
        return FLines;
    }
    if (info.size() != FSize || info.lastModified() != FStamp) {
        try {
            FLines = ReadTextLines(FFileName, *FPage);
        } catch (const ETextFileError &) {
            FLines.clear(); // an unreadable file reads as empty, as the profile reader does
        }
        FSize = info.size();
        FStamp = info.lastModified();
    }
    return FLines;
}

qsizetype TIniFile::FindSection(const QString &section) const
{
    const QStringList &lines = Lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = SectionName(lines[i]);
        if (!name.isNull() && SameName(name, section.trimmed()))
            return i;
    }
    return -1;
}

qsizetype TIniFile::SectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < FLines.size() && SectionName(FLines[i]).isNull())
        ++i;
    return i;
}

qsizetype TIniFile::FindKey(qsizetype header, const QString &ident) const
{
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString key = KeyOf(FLines[i]);
        if (!key.isNull() && SameName(key, ident.trimmed()))
            return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    const qsizetype header = FindSection(section);
    if (header < 0)
        return def;
    const qsizetype line = FindKey(header, ident);
    return line < 0 ? def : ValueOf(FLines[line]);
}

int TIniFile::ParseInteger(const QString &text, int def)
{
    const QString s = text.trimmed();
    bool ok = false;
    if (s.size() > 2 && (s.startsWith("0x") || s.startsWith("0X"))) {
        const QString digits = s.mid(2);
        if (digits.startsWith('+') || digits.startsWith('-'))
            return def;
        const uint v = digits.toUInt(&ok, 16);
        return ok ? static_cast<int>(v) : def;
    }
    const int v = s.toInt(&ok, 10);
    return ok ? v : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &ident, int def) const
{
    return ParseInteger(ReadString(section, ident, QString()), def);
}

bool TIniFile::ReadBool(const QString &section, const QString &ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    QStringList lines = Lines();
    const QString entry = ident + "=" + value;
    const qsizetype header = FindSection(section);
    if (header < 0) {
        lines << "[" + section + "]" << entry;
    } else {
        const qsizetype line = FindKey(header, ident);
        if (line >= 0) {
            lines[line] = entry;
        } else {
            // After the section's last line that is not blank.
            qsizetype at = SectionEnd(header);
            while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    try {
        WriteTextLines(FFileName, lines, *FPage);
    } catch (const ETextFileError &e) {
        throw EIniFileError(e.Message());
    }
    FLines = lines;
    const QFileInfo info(FFileName);
    FSize = info.size();
    FStamp = info.lastModified();
}

void TIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &ident) const
{
    const qsizetype header = FindSection(section);
    return header >= 0 && FindKey(header, ident) >= 0;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const QString &line : Lines()) {
        const QString name = SectionName(line);
        if (!name.isNull() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const qsizetype header = FindSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString key = KeyOf(FLines[i]);
        if (!key.isNull())
            keys << key;
    }
    return keys;
}
