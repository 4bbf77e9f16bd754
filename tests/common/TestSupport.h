// Helpers shared by the test programs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// The folder that holds the built programs (wordhost, mervolt, start).
QString TestBinDir();
// The per-process settings folder ($MERVOLT_HOME) and current folder made by the test main.
QString TestHome();
QString TestWorkDir();

QByteArray ReadBytes(const QString &path);

// Processes events until `done` is true or `ms` have passed; returns `done()`.
bool WaitFor(const std::function<bool()> &done, int ms = 10000);

// The error of a call that must fail; a call that does not fail fails the test.
template <class E>
E ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const E &e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail";
    return E("(no error)");
}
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

// A small file system of its own (tmpfs) mounted on a fresh folder for one test, so that a test
// can fill it and watch writers meet a full disk. Mounting needs root; without it the disk is
// not mounted and `Why()` says so (the test then skips). It is unmounted when the object goes,
// and the mount lives in a mount namespace of the test process only, so not even a crash leaves
// it behind.
class TSmallDisk {
public:
    explicit TSmallDisk(int kilobytes = 512);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk &) = delete;
    TSmallDisk &operator=(const TSmallDisk &) = delete;

    bool Mounted() const { return FMounted; }
    QString Why() const { return FWhy; }
    QString Path() const { return FPath; }
    // Takes up every free byte with a filler file; Free() removes it again.
    void Fill();
    void Free();

private:
    QString FPath;
    QString FWhy;
    bool FMounted = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    if (!(disk).Mounted())                                                                         \
    GTEST_SKIP() << (disk).Why().toStdString()
