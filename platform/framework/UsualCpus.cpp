#include "UsualCpus.h"

#include <optional>

namespace {

// The first TUsualCpus of a thread sets its usual CPUs; one made while it lives changes nothing,
// so they may end in any order.
struct TThreadUsual {
    const TUsualCpus *Owner = nullptr;
    cpu_set_t Cpus;
};
thread_local TThreadUsual Usual;

} // namespace

TUsualCpus::TUsualCpus(const cpu_set_t &cpus)
{
    if (Usual.Owner)
        return;
    Usual.Owner = this;
    Usual.Cpus = cpus;
}

TUsualCpus::~TUsualCpus()
{
    if (Usual.Owner == this)
        Usual.Owner = nullptr;
}

void GiveUsualCpus(qint64 pid)
{
    cpu_set_t now;
    if (Usual.Owner && pid > 0 && ::sched_getaffinity(0, sizeof now, &now) == 0 && !CPU_EQUAL(&now, &Usual.Cpus))
        ::sched_setaffinity(pid_t(pid), sizeof Usual.Cpus, &Usual.Cpus);
}
