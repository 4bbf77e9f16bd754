// The CPUs a thread runs on when nothing keeps it on one for a while (see the automation
// layer's SharedCpu.h, which keeps a client and its server on one CPU during a call). A process
// started from a thread held on one CPU would inherit that one CPU for its whole life, so the
// programs this system starts are given the thread's usual CPUs back.
#pragma once

#include <QtGlobal>
#include <sched.h>

// While it lives, `cpus` are the calling thread's usual CPUs (made and ended on that thread);
// while one lives, another made on the thread changes nothing.
class TUsualCpus {
public:
    explicit TUsualCpus(const cpu_set_t &cpus);
    ~TUsualCpus();
    TUsualCpus(const TUsualCpus &) = delete;
    TUsualCpus &operator=(const TUsualCpus &) = delete;
};

// Gives a process just started by the calling thread that thread's usual CPUs, when the thread
// is held on others now.
void GiveUsualCpus(qint64 pid);
