// A client and the local server it calls never run at once: a call hands the CPU over to the
// server and its answer hands it back. Woken on another CPU, each side first pays for the wake-up
// there (an idle CPU brought back; in a virtual machine, a call into its host) and then runs with
// cold caches, which together cost more than a small call's own work. So while a client holds a
// connection, its thread and the server's main thread are kept on the one CPU the client was on
// when it connected, and the server's main thread gets back the CPUs it had once its last client
// has gone. A hint to the scheduler only: where a CPU cannot be set (a server in the same process,
// one of another user, a CPU the server may not use), both run where the system puts them.
#pragma once

#include <optional>
#include <sched.h>

// Held by a client for its connection's life.
class TSharedCpu {
public:
    explicit TSharedCpu(int socketDescriptor);
    ~TSharedCpu(); // this thread may use its CPUs again when the last of its connections goes
    TSharedCpu(const TSharedCpu &) = delete;
    TSharedCpu &operator=(const TSharedCpu &) = delete;

private:
    bool FHeld = false;
};

// Held by a server, made on its main thread: the CPUs that thread may use when the server starts.
class TServerCpus {
public:
    TServerCpus();
    // Gives the calling (main) thread those CPUs again, when a client has changed them.
    void Restore() const;

private:
    std::optional<cpu_set_t> FAllowed;
};
