#include "SharedCpu.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The CPUs this thread could use before its first connection kept it on one, and how many of
// its connections keep it there.
struct TThreadHolds {
    int Count = 0;
    cpu_set_t Allowed;
};
thread_local TThreadHolds Holds;

pid_t PeerPid(int socketDescriptor)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return 0;
    return peer.pid;
}

} // namespace

TSharedCpu::TSharedCpu(int socketDescriptor)
{
    const pid_t server = PeerPid(socketDescriptor);
    if (server <= 0 || server == ::getpid())
        return;
    const int cpu = ::sched_getcpu(); // a thread already held stays on its one CPU
    if (cpu < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (Holds.Count == 0
        && (::sched_getaffinity(0, sizeof Holds.Allowed, &Holds.Allowed) != 0
            || ::sched_setaffinity(0, sizeof one, &one) != 0))
        return;
    ++Holds.Count;
    FHeld = true;
    // the server's main thread (its id is the process's); one that may not use this CPU stays as it is
    ::sched_setaffinity(server, sizeof one, &one);
}

TSharedCpu::~TSharedCpu()
{
    if (FHeld && --Holds.Count == 0)
        ::sched_setaffinity(0, sizeof Holds.Allowed, &Holds.Allowed);
}

TServerCpus::TServerCpus()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        FAllowed = allowed;
}

void TServerCpus::Restore() const
{
    cpu_set_t now;
    if (FAllowed && ::sched_getaffinity(0, sizeof now, &now) == 0 && !CPU_EQUAL(&now, &*FAllowed))
        ::sched_setaffinity(0, sizeof *FAllowed, &*FAllowed);
}
