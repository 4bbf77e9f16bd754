// Helpers shared by the test programs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// The folder that holds the built programs (wordhost, mervolt, start).
QString TestBinDir();
// The per-process settings folder ($MERVOLT_HOME) and current folder made by the test main.
QString TestHome();
QString TestWorkDir();

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);

// Readable gtest output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{";
    for (const QString &s : l) { PrintTo(s, os); *os << ","; }
    *os << "}";
}
