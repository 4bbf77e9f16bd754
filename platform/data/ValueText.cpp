/*
 * Turns decoded field values into display text and ISO text, and parses typed or stored dates and
 * times back into numbers. A date is a Julian day number and a time is milliseconds since
 * midnight. A date-time is the day multiplied by MsPerDay plus the milliseconds, and SplitStamp
 * undoes that packing for both ValueText and IsoText. Display dates try a numeric writer first and
 * fall back to QDate::toString. Parsing tries exact yyyy-MM-dd before the configured format, and
 * FromIsoText keeps any text it cannot read as text.
 */
#include "ValueText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <iterator>

QString FloatText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Infinities and NaN bypass the fixed format and take QString::number's default text.
    if (!std::isfinite(value))
        return QString::number(value);
    // 'f' with the shortest round-trip precision: no exponent, no trailing zeros, and a whole
    // number has no decimal point at all.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

namespace {

QString TimeText(qint64 ms, bool iso)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(ms));
    // Milliseconds show only in the ISO form and only when nonzero: 13:05:07.250 keeps them,
    // 13:05:07.000 prints as 13:05:07.
    return t.toString(iso && t.msec() ? "hh:mm:ss.zzz" : "hh:mm:ss");
}

QString BinaryText(TFieldType type)
{
    switch (type) {
    case ftGraphic: return QStringLiteral("(Graphic)");
    case ftBytes:
    case ftVarBytes: return QStringLiteral("(Bytes)");
    case ftFmtMemo: return QStringLiteral("(Formatted Memo)");
    case ftParadoxOle: return QStringLiteral("(Paradox Ole)");
    case ftDBaseOle: return QStringLiteral("(DBase Ole)");
    case ftTypedBinary: return QStringLiteral("(Binary)");
    // Any binary type not listed above shows as "(Blob)".
    default: return QStringLiteral("(Blob)");
    }
}

bool SplitStamp(qint64 stamp, qint64 &day, qint64 &ms)
{
    day = stamp / MsPerDay;
    ms = stamp % MsPerDay;
    // Division truncates toward zero, so a negative stamp leaves a negative remainder; stepping
    // one day back brings ms into 0..MsPerDay-1, e.g. stamp -1 gives day -1 and ms MsPerDay-1.
    if (ms < 0) {
        ms += MsPerDay;
        --day;
    }
    return true;
}

// The date in a format made of day, month and year numbers only (d, dd, M, MM, yy, yyyy between
// signs that stand for themselves) written straight from the numbers, as Qt writes them: Qt's own
// formatting parses the format and goes through the calendar and the locale for every date.
// False for any other format or date (names, quotes, other letters, years outside 1..9999):
// Qt writes those.
bool WriteNumericDate(QDate date, QStringView format, QString &text)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (format.isEmpty() || !date.isValid() || year < 1 || year > 9999)
        return false;
    // The check before each run keeps the writes inside these 64 code units; a format needing more
    // goes to Qt.
    char16_t out[64];
    qsizetype n = 0;
    // Writes at least `width` digits: width 1 gives 7 or 12, width 2 gives 07, and width 4 gives
    // 0987 for year 987.
    const auto put = [&](int value, int width) {
        if (width == 4) {
            out[n++] = char16_t(u'0' + value / 1000);
            out[n++] = char16_t(u'0' + value / 100 % 10);
        }
        if (width >= 2 || value >= 10)
            out[n++] = char16_t(u'0' + value / 10 % 10);
        out[n++] = char16_t(u'0' + value % 10);
    };
    for (qsizetype i = 0; i < format.size();) {
        const char16_t c = format[i].unicode();
        // Counts a run of one character, so "dd" is a single token of length 2 and "ddd" one of
        // length 3.
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // No run writes more than 4 code units per character, so 4*run bounds the worst case.
        if (n + 4 * run > qsizetype(std::size(out)))
            return false;
        // Only d, dd, M, MM, yy and yyyy are numeric; a run such as "MMM" asks for a name, reaches
        // the letter test and returns false.
        if (c == u'd' && run <= 2)
            put(day, int(run));
        else if (c == u'M' && run <= 2)
            put(month, int(run));
        else if (c == u'y' && (run == 2 || run == 4))
            put(run == 2 ? year % 100 : year, int(run));
        else if (c >= 0x80 || c == u'\'' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return false;
        else
            for (qsizetype k = 0; k < run; ++k)
                out[n++] = c;
        i += run;
    }
    // QChar holds exactly one UTF-16 code unit, so the buffer is read as n QChars.
    text = QString(reinterpret_cast<const QChar *>(out), n);
    return true;
}

QString DateText(QDate date, const QString &format)
{
    QString text;
    if (!WriteNumericDate(date, format, text))
        text = date.toString(format);
    return text;
}

} // namespace

QString ValueText(const TFieldValue &value, TFieldType type, const QString &dateFormat)
{
    if (value.IsNull())
        return QString();
    // Text values, memo text among them, come back whole before any type test.
    if (value.IsText())
        return value.ToText();
    if (value.IsBinary())
        return BinaryText(type);
    // Booleans are handled before the numeric cases, so a stored 1 prints as "True" whether it is
    // kept as an integer or a real.
    if (type == ftBoolean)
        return (value.IsInteger() ? value.ToInteger() != 0 : value.ToReal() != 0)
                   ? QStringLiteral("True") : QStringLiteral("False");
    // Any other real prints as a float, whatever the field's storage.
    if (value.IsReal())
        return FloatText(value.ToReal());
    const qint64 v = value.ToInteger();
    // The storage decides how the integer reads: as a Julian day, as ms of day or as a packed
    // stamp; any other storage prints the plain number.
    switch (StorageOf(type)) {
    case TStorage::Date: return DateText(QDate::fromJulianDay(v), dateFormat);
    // Display times drop milliseconds; only IsoText keeps them.
    case TStorage::Time: return TimeText(v, false);
    case TStorage::DateTime: {
        qint64 day, ms;
        SplitStamp(v, day, ms);
        return DateText(QDate::fromJulianDay(day), dateFormat) + ' ' + TimeText(ms, false);
    }
    default: return QString::number(v);
    }
}

QString IsoText(const TFieldValue &value, TStorage storage)
{
    // Here only integers are dates or times: text passes through, and null, real or binary values
    // give an empty string.
    if (!value.IsInteger())
        return value.IsText() ? value.ToText() : QString();
    const qint64 v = value.ToInteger();
    switch (storage) {
    case TStorage::Date: return QDate::fromJulianDay(v).toString(Qt::ISODate);
    case TStorage::Time: return TimeText(v, true);
    case TStorage::DateTime: {
        qint64 day, ms;
        SplitStamp(v, day, ms);
        return QDate::fromJulianDay(day).toString(Qt::ISODate) + ' ' + TimeText(ms, true);
    }
    default: return QString::number(v);
    }
}

bool ParseTimeText(const QString &text, qint64 &msOfDay)
{
    // The first format that yields a valid time wins, and missing seconds count as zero: "13:05"
    // gives 47,100,000 ms.
    for (const char *f : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid()) {
            msOfDay = t.msecsSinceStartOfDay();
            return true;
        }
    }
    return false;
}

namespace {

// yyyy-MM-dd exactly (Qt's own ISO reader ignores what follows a date).
bool ParseIsoDate(const QString &t, qint64 &day)
{
    // Length and dash positions are checked first, so the index reads below stay within the 10
    // characters.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    int part[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            part[p] = part[p] * 10 + (t[i].unicode() - '0');
        }
    // QDate rejects impossible days, so "2023-02-29" fails here.
    const QDate d(part[0], part[1], part[2]);
    if (!d.isValid())
        return false;
    day = d.toJulianDay();
    return true;
}

bool ParseDate(const QString &text, const QString &dateFormat, qint64 &day)
{
    // ISO is tried first, so "2024-02-29" reads as that date whatever dateFormat says.
    if (ParseIsoDate(text, day))
        return true;
    // With an empty format, as FromIsoText passes, only ISO is accepted.
    if (dateFormat.isEmpty())
        return false;
    const QDate d = QDate::fromString(text, dateFormat);
    if (!d.isValid())
        return false;
    day = d.toJulianDay();
    return true;
}

} // namespace

bool ParseDateText(const QString &text, const QString &dateFormat, qint64 &julianDay)
{
    return ParseDate(text.trimmed(), dateFormat, julianDay);
}

bool ParseDateTimeText(const QString &text, const QString &dateFormat, qint64 &stamp)
{
    const QString t = text.trimmed();
    qint64 day, ms = 0;
    // A bare date gives midnight of that day.
    if (ParseDate(t, dateFormat, day)) {
        stamp = day * MsPerDay;
        return true;
    }
    // The last blank or T separates date from time, so "2024-02-29 13:05" and "2024-02-29T13:05"
    // both parse; a cut at 0 or -1 leaves no date part.
    const qsizetype cut = t.lastIndexOf(QRegularExpression("[ T]"));
    if (cut <= 0 || !ParseDate(t.left(cut), dateFormat, day) || !ParseTimeText(t.mid(cut + 1), ms))
        return false;
    stamp = day * MsPerDay + ms;
    return true;
}

TFieldValue FromIsoText(const QString &text, TStorage storage)
{
    qint64 v = 0;
    bool ok = false;
    switch (storage) {
    case TStorage::Date: ok = ParseDate(text, QString(), v); break;
    case TStorage::Time: ok = ParseTimeText(text, v); break;
    case TStorage::DateTime: ok = ParseDateTimeText(text, QString(), v); break;
    default: break;
    }
    // Unreadable text, and every storage other than date, time or date-time, comes back as text.
    return ok ? TFieldValue::Integer(v) : TFieldValue::Text(text);
}
