// Reading a whole file with as few system calls as the system allows: the word processor reads
// a blank, a batch of macro lines and a data file for every record of a report.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; false (and no bytes) when it cannot be opened or read.
bool ReadWholeFile(const QString &path, QByteArray &bytes);
