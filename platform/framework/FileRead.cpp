#include "FileRead.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadWholeFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    // The size is a first guess only: a file that grows while it is read is read to its end.
    qsizetype size = 0;
    bytes.resize(ok && st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096);
    while (ok) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qsizetype wanted = bytes.size() - size;
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
        } else {
            size += n;
            // a regular file gives less than asked for only at its end
            if (n == 0 || (S_ISREG(st.st_mode) && n < wanted))
                break;
        }
    }
    ::close(fd);
    bytes.resize(ok ? size : 0);
    return ok;
}
