#include "IniFile.h"

#include "TextFile.h"

#include <QFile>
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

// The form in which names are compared: trimmed, without regard to case.
QString Folded(const QString &name)
{
    return name.trimmed().toCaseFolded();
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

QString UnableToWrite(const QString &path)
{
    return QString("Unable to write to %1").arg(path);
}

// Puts `now` into the file that holds `before` where that can be done in place: the bytes that
// differ overwritten when the length stays, or the new end appended. False when the change
// needs a new file. On a failure the old bytes are put back and the error thrown.
bool WriteInPlace(const QString &path, const QByteArray &before, const QByteArray &now)
{
    qsizetype from = 0;
    const qsizetype common = std::min(before.size(), now.size());
    while (from < common && before[from] == now[from])
        ++from;
    const bool append = from == before.size();
    if (!append && now.size() != before.size())
        return false;
    qsizetype to = now.size(); // one past the last byte that differs
    while (!append && to > from && before[to - 1] == now[to - 1])
        --to;
    if (from == to)
        return true;
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    // (Opened for reading too, QFile keeps the old text instead of cutting it.)
    // Unbuffered, so that a failed write is seen at once and the old length can be put back.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.size() != before.size())
        return false;
    const QByteArray piece = now.mid(from, to - from);
    // A short write goes on with the rest, so that a failure is seen with its cause.
    qsizetype written = 0;
    if (file.seek(from))
        for (qint64 n = 0; written < piece.size(); written += n)
            if ((n = file.write(piece.constData() + written, piece.size() - written)) <= 0)
                break;
    if (written == piece.size())
        return true;
    const QString cause = file.errorString();
    if (append)
        file.resize(before.size());
    else if (file.seek(from))
        file.write(before.mid(from, to - from));
    file.close();
    if (!existed)
        QFile::remove(path);
    throw EIniFileError(UnableToWriteText(path, cause));
}

} // namespace

TIniFile::TIniFile(const QString &fileName, const TCodePage *page)
    : FFileName(fileName), FPage(page ? page : &TCodePage::Current())
{
}

void TIniFile::Refresh() const
{
    if (FInBatch)
        return;
    const QFileInfo info(FFileName);
    if (!info.exists()) {
        if (FSize != -1 || !FSections.empty() || !FLead.isEmpty()) {
            Parse(QStringList());
            FBytes.clear();
        }
        FSize = -1;
        FStamp = QDateTime();
        return;
    }
    if (info.size() == FSize && info.lastModified() == FStamp)
        return;
    QFile file(FFileName);
    FBytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An unreadable file reads as empty, as the profile reader does.
    Parse(SplitTextLines(FPage->Decode(FBytes)));
    FSize = info.size();
    FStamp = info.lastModified();
}

void TIniFile::Parse(const QStringList &lines) const
{
    FLead.clear();
    FSections.clear();
    FSectionIndex.clear();
    for (const QString &line : lines) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            if (!FSectionIndex.contains(Folded(name))) // a name given twice: the first counts
                FSectionIndex.insert(Folded(name), FSections.size());
            FSections.push_back(TSection{name, line, {}, {}});
            continue;
        }
        if (FSections.empty()) {
            FLead << line;
            continue;
        }
        TSection &section = FSections.back();
        const QString key = KeyOf(line);
        if (!key.isNull() && !section.Keys.contains(Folded(key)))
            section.Keys.insert(Folded(key), section.Lines.size());
        section.Lines << line;
    }
}

QStringList TIniFile::AllLines() const
{
    QStringList lines = FLead;
    for (const TSection &section : FSections)
        lines << section.Header << section.Lines;
    return lines;
}

const TIniFile::TSection *TIniFile::FindSection(const QString &section) const
{
    Refresh();
    const auto found = FSectionIndex.constFind(Folded(section));
    return found == FSectionIndex.cend() ? nullptr : &FSections[*found];
}

const QString *TIniFile::FindLine(const QString &section, const QString &ident) const
{
    const TSection *found = FindSection(section);
    if (!found)
        return nullptr;
    const auto line = found->Keys.constFind(Folded(ident));
    return line == found->Keys.cend() ? nullptr : &found->Lines[*line];
}

QString TIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    const QString *line = FindLine(section, ident);
    return line ? ValueOf(*line) : def;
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

void TIniFile::Change(const QString &section, const QString &ident, const QString &value)
{
    const QString entry = ident + "=" + value;
    const auto found = FSectionIndex.constFind(Folded(section));
    if (found == FSectionIndex.cend()) {
        FSectionIndex.insert(Folded(section), FSections.size());
        FSections.push_back(TSection{section.trimmed(), "[" + section + "]", {entry}, {{Folded(ident), 0}}});
        return;
    }
    TSection &target = FSections[*found];
    const auto key = target.Keys.constFind(Folded(ident));
    if (key != target.Keys.cend()) {
        QString &line = target.Lines[*key];
        line = line.left(line.indexOf('=') + 1) + value;
        return;
    }
    // After the section's last line that is not blank; only blank lines move.
    qsizetype at = target.Lines.size();
    while (at > 0 && target.Lines[at - 1].trimmed().isEmpty())
        --at;
    target.Lines.insert(at, entry);
    target.Keys.insert(Folded(ident), at);
}

void TIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    FPage->Encode(ident + value, FFileName); // a character the code page lacks changes nothing
    Refresh();
    Change(section, ident, value);
    if (FInBatch)
        return;
    try {
        WriteThrough(EncodeTextLines(AllLines(), FFileName, *FPage));
    } catch (...) {
        FSize = -2; // read the file again: it is as it was
        throw;
    }
}

void TIniFile::WriteThrough(const QByteArray &bytes)
{
    if (IsReadOnlyFile(FFileName))
        throw EIniFileError(UnableToWrite(FFileName));
    if (!WriteInPlace(FFileName, FBytes, bytes)) {
        try {
            ReplaceFileBytes(FFileName, bytes);
        } catch (const ETextFileError &e) {
            throw EIniFileError(e.Message());
        }
    }
    FBytes = bytes;
    Remember();
}

void TIniFile::Remember() const
{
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
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return FindLine(section, ident) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    Refresh();
    QStringList names;
    for (const TSection &section : FSections)
        if (FSectionIndex.value(Folded(section.Name)) == size_t(&section - FSections.data()))
            names << section.Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const TSection *found = FindSection(section))
        for (const QString &line : found->Lines)
            if (const QString key = KeyOf(line); !key.isNull())
                keys << key;
    return keys;
}

// --- batches ---

TIniFile::TBatch::TBatch(TIniFile &ini) : FIni(ini)
{
    FIni.Refresh();
    FIni.FInBatch = true;
}

TIniFile::TBatch::~TBatch()
{
    if (FOpen)
        FIni.CancelBatch();
}

void TIniFile::TBatch::Commit()
{
    FOpen = false;
    FIni.CommitBatch();
}

void TIniFile::CancelBatch()
{
    FInBatch = false;
    FSize = -2; // what was written in the batch is dropped: read the file again
}

void TIniFile::CommitBatch()
{
    FInBatch = false;
    const QStringList lines = AllLines();
    try {
        const QByteArray bytes = EncodeTextLines(lines, FFileName, *FPage);
        const QFileInfo info(FFileName);
        if (bytes == FBytes && info.exists() && info.size() == FSize && info.lastModified() == FStamp)
            return; // the file holds it all already
        try {
            WriteTextLines(FFileName, lines, *FPage);
        } catch (const ETextFileError &e) {
            throw EIniFileError(e.Message());
        }
        FBytes = bytes;
        Remember();
    } catch (...) {
        FSize = -2;
        throw;
    }
}
