// The wait for a scan macro's result file. The scan runs inside the word processor, which writes
// the file; the engine waits until it exists and can be opened, processing pending events so that
// the progress window stays painted and "Stop" can be pressed.
#pragma once

#include <QString>

// True once the file exists and opens for reading; false at once when Stop is pressed, or when
// the file vanishes while the wait retries its opening.
bool WaitForScanFile(const QString &Path);
