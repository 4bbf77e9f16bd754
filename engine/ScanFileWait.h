// The look for a scan macro's result file. The scan runs inside the word processor, which writes
// the file during the batch; the engine's call returns only when the batch has run, so the file
// is there by then or will never come. Pending events are processed first, so that a "Stop"
// pressed during the batch is seen.
#pragma once

#include <QString>

// True when the file is there and opens for reading; false when Stop has been pressed. Throws
// Exception naming the file when it is missing or is not a readable file.
bool WaitForScanFile(const QString &Path);
