#include "SqlTableNames.h"

#include "TableFile.h"

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// The index just past a quoted part that starts at i with `open`, closed by `close` (a doubled
// closing character stays inside), or the end of the text.
qsizetype SkipQuoted(const QString &s, qsizetype i, QChar close)
{
    for (++i; i < s.size(); ++i) {
        if (s[i] == close) {
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return s.size();
}

} // namespace

QString QuoteTableFileNames(const QString &sql, const QString &folder)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        qsizetype next = i + 1;
        if (c == '\'' || c == '"' || c == '`') {
            next = SkipQuoted(sql, i, c);
        } else if (c == '[') {
            next = SkipQuoted(sql, i, ']');
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            next = sql.indexOf('\n', i);
            next = next < 0 ? n : next;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            next = sql.indexOf("*/", i + 2);
            next = next < 0 ? n : next + 2;
        } else if (IsWordChar(c)) {
            while (next < n && IsWordChar(sql[next]))
                ++next;
            // name . ext, where ext is db or dbf and the whole names a file of the folder
            if (next + 1 < n && sql[next] == '.' && (i == 0 || sql[i - 1] != '.')) {
                qsizetype end = next + 1;
                while (end < n && IsWordChar(sql[end]))
                    ++end;
                const QString ext = sql.mid(next + 1, end - next - 1);
                const QString name = sql.mid(i, end - i);
                if ((ext.compare("db", Qt::CaseInsensitive) == 0 || ext.compare("dbf", Qt::CaseInsensitive) == 0)
                    && !FindTableFile(folder, name).isEmpty()) {
                    out += '"' + name + '"';
                    i = end;
                    continue;
                }
            }
        }
        out += sql.mid(i, next - i);
        i = next;
    }
    return out;
}
