// A client and the local server it calls never run at once: a call hands the CPU over to the
// server and its answer hands it back. Woken on another CPU, each side first pays for the wake-up
// there (an idle CPU brought back; in a virtual machine, a call into its host) and then runs with
// cold caches, which together cost more than a small call's own work. So while a client's calls
// go on, its thread and the server's main thread are kept on the one CPU the client is on; each
// gives itself its usual CPUs back when its calls pause, and between runs of calls the system
// places them as it likes. A hint to the scheduler only: where a CPU cannot be set (a server in
// the same process, one of another user, a CPU the server may not use), both run where the
// system puts them. Programs started meanwhile get the usual CPUs (UsualCpus.h); threads made
// meanwhile keep the one CPU.
#pragma once

#include "UsualCpus.h"

#include <chrono>
#include <optional>
#include <sched.h>
#include <sys/types.h>

// The server process at the other end of a connected local socket; 0 when it is this process or
// cannot be told.
pid_t ServerProcess(int socketDescriptor);
// The CPUs a process's main thread may use (none when they cannot be read).
std::optional<cpu_set_t> CpusOf(pid_t process);

// Made by a client for a run of calls to `server`: this thread is held on the CPU it is on, and
// HoldServer, at every call, puts the server's main thread there too. Holds of one thread share
// that CPU; the thread gets its usual CPUs back with the last hold, the server when its own calls
// pause (it may have paused while this thread worked between two calls). A server put there less
// than RenewMs ago has had a call since and is still there (it lets go only after a pause far
// longer), so it is put there again only after that time (one system call every RenewMs instead
// of one a call; another client may have moved it meanwhile, which costs speed only).
class TOneCpuCall {
public:
    explicit TOneCpuCall(pid_t server);
    ~TOneCpuCall();
    TOneCpuCall(const TOneCpuCall &) = delete;
    TOneCpuCall &operator=(const TOneCpuCall &) = delete;
    void HoldServer();

    static constexpr int RenewMs = 20;

private:
    pid_t FServer = 0;
    bool FHeld = false;
    std::optional<std::chrono::steady_clock::time_point> FServerHeldAt;
};

// Held by a server, made on its main thread: the CPUs that thread may use when the server starts,
// which are also its usual ones; Restore gives them back when its calls pause.
class TServerCpus {
public:
    TServerCpus();
    void Restore() const;

private:
    std::optional<cpu_set_t> FAllowed;
    std::optional<TUsualCpus> FUsual;
};
