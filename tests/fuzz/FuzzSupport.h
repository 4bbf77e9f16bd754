// Shared by the fuzz harnesses: the Qt application and settings folder every reader expects, a
// scratch folder for the files that readers open by name, and the input split into parts.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// Once per process; `gui` makes a QGuiApplication (offscreen) for the document model.
void FuzzInit(bool gui = false);

// A folder of this process (in memory where /dev/shm exists).
QString FuzzFolder();
void FuzzWriteFile(const QString &path, const QByteArray &bytes);

QByteArray FuzzBytes(const uint8_t *data, size_t size);
// The input cut at each "\n--8<--\n" into at most `parts` parts (the last takes the rest).
std::vector<QByteArray> FuzzParts(const QByteArray &input, int parts);

// Stops the run as a crash would: what the harness checks did not hold.
[[noreturn]] void FuzzFail(const char *what);
