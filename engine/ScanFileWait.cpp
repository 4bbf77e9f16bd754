#include "ScanFileWait.h"

#include "MacroMachinery.h"
#include "QelMessg.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// How long a wait sleeps between two looks, so that it does not spin.
constexpr unsigned long ScanWaitPauseMs = 2;

void PauseForScanFile()
{
    ProcessMessages();
    QThread::msleep(ScanWaitPauseMs);
}

} // namespace

bool WaitForScanFile(const QString &Path)
{
    while (!QFileInfo::exists(Path)) {
        PauseForScanFile();
        if (StopFlag)
            return false;
    }
    for (;;) {
        QFile probe(Path);
        if (probe.open(QIODevice::ReadOnly))
            return true;
        if (!QFileInfo::exists(Path))
            return false;
        PauseForScanFile();
        if (StopFlag)
            return false;
    }
}
