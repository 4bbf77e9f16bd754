/*
 * Gives the test programs their folders, whole-file reads and writes that throw on failure, and a
 * wait that keeps events flowing. It also provides TSmallDisk, a size-limited tmpfs that its
 * constructor mounts inside a mount namespace private to the process. Fill and Free take up and
 * give back its space, and the destructor unmounts it.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QFile>
#include <stdexcept>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

QString TestBinDir()
{
    return QString(MERVOLT_BIN_DIR);
}

QString TestHome()
{
    return qEnvironmentVariable("MERVOLT_HOME");
}

QString TestWorkDir()
{
    return QDir::currentPath();
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write also counts as a failure, and Truncate drops whatever the file held before.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

bool WaitFor(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    // done is checked before the deadline, so it is still called once when ms is 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Each round handles events for up to 10 ms and then sleeps 5 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// ---- a small disk

namespace {

// Once per process: a mount namespace of its own whose mounts do not spread back, so that a
// tmpfs mounted by a test goes with the process however it ends.
bool PrivateMounts()
{
    // The static local runs this once per process; the remount is tried only if unshare succeeded.
    static const bool done = ::unshare(CLONE_NEWNS) == 0
                             && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

} // namespace

TSmallDisk::TSmallDisk(int kilobytes)
{
    // Without root, FPath stays empty and FMounted stays false, so the destructor does nothing.
    if (::geteuid() != 0) {
        FWhy = "mounting a small tmpfs needs root; the full-disk test is skipped";
        return;
    }
    PrivateMounts();
    // The serial number gives each disk in the process its own folder: small-disk-1, small-disk-2,
    // and so on.
    static int serial = 0;
    FPath = QString("%1/small-disk-%2").arg(TestWorkDir()).arg(++serial);
    QDir().mkpath(FPath);
    // For example, 512 kilobytes give the options size=512k,mode=0755.
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(FPath).constData(), "tmpfs", 0, options.constData()) != 0) {
        FWhy = QString("cannot mount a tmpfs on %1: %2").arg(FPath, QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    FMounted = true;
}

TSmallDisk::~TSmallDisk()
{
    // MNT_DETACH unmounts even while files on the disk are open; rmdir then removes the empty
    // folder.
    if (FMounted && ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH) != 0)
        ADD_FAILURE() << "cannot unmount " << FPath.toStdString();
    if (!FPath.isEmpty())
        QDir().rmdir(FPath);
}

void TSmallDisk::Fill()
{
    const QByteArray name = QFile::encodeName(FPath + "/.filler");
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot make the filler on " + FPath.toStdString());
    const QByteArray block(4096, 'x');
    // Whole 4096-byte writes continue until one falls short. The size then halves, down to 1 byte,
    // so even space smaller than a block gets filled.
    for (int size = 4096; size > 0; size /= 2)
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    ::close(fd);
}

void TSmallDisk::Free()
{
    QFile::remove(FPath + "/.filler");
}
