#include "SharedCpu.h"

#include <sys/socket.h>
#include <unistd.h>

pid_t ServerProcess(int socketDescriptor)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0
        || peer.pid == ::getpid())
        return 0;
    return peer.pid;
}

std::optional<cpu_set_t> CpusOf(pid_t process)
{
    cpu_set_t cpus;
    if (::sched_getaffinity(process, sizeof cpus, &cpus) != 0)
        return std::nullopt;
    return cpus;
}

namespace {

// The holds of one thread: how many, the one CPU it is held on and its usual CPUs.
struct TThreadHolds {
    int Count = 0;
    cpu_set_t One;
    std::optional<cpu_set_t> Usual; // none when the thread was on that one CPU already
    std::optional<TUsualCpus> Given;
};
thread_local TThreadHolds Holds;

} // namespace

TOneCpuCall::TOneCpuCall(pid_t server) : FServer(server)
{
    if (server <= 0)
        return;
    if (Holds.Count == 0) {
        const int cpu = ::sched_getcpu();
        const std::optional<cpu_set_t> usual = CpusOf(0);
        if (cpu < 0 || !usual)
            return;
        CPU_ZERO(&Holds.One);
        CPU_SET(cpu, &Holds.One);
        if (!CPU_EQUAL(&Holds.One, &*usual)) {
            if (::sched_setaffinity(0, sizeof Holds.One, &Holds.One) != 0)
                return;
            Holds.Usual = usual;
            Holds.Given.emplace(*usual);
        }
    }
    ++Holds.Count;
    FHeld = true;
}

void TOneCpuCall::HoldServer()
{
    // the server's main thread (its id is the process's), which gives itself its usual CPUs back
    // whenever its calls pause; one that may not use this CPU stays as it is
    if (!FHeld)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (FServerHeldAt && now - *FServerHeldAt < std::chrono::milliseconds(RenewMs))
        return;
    ::sched_setaffinity(FServer, sizeof Holds.One, &Holds.One);
    FServerHeldAt = now;
}

TOneCpuCall::~TOneCpuCall()
{
    if (!FHeld || --Holds.Count > 0)
        return;
    if (Holds.Usual)
        ::sched_setaffinity(0, sizeof *Holds.Usual, &*Holds.Usual);
    Holds.Usual.reset();
    Holds.Given.reset();
}

TServerCpus::TServerCpus() : FAllowed(CpusOf(0))
{
    if (FAllowed)
        FUsual.emplace(*FAllowed);
}

void TServerCpus::Restore() const
{
    const std::optional<cpu_set_t> now = CpusOf(0);
    if (FAllowed && now && !CPU_EQUAL(&*now, &*FAllowed))
        ::sched_setaffinity(0, sizeof *FAllowed, &*FAllowed);
}
