#include "UsualCpus.h"

namespace {

thread_local const cpu_set_t *Usual = nullptr;

} // namespace

TUsualCpus::TUsualCpus(const cpu_set_t &cpus) : FCpus(cpus), FOuter(Usual)
{
    Usual = &FCpus;
}

TUsualCpus::~TUsualCpus()
{
    Usual = FOuter;
}

void GiveUsualCpus(qint64 pid)
{
    cpu_set_t now;
    if (Usual && pid > 0 && ::sched_getaffinity(0, sizeof now, &now) == 0 && !CPU_EQUAL(&now, Usual))
        ::sched_setaffinity(pid_t(pid), sizeof *Usual, Usual);
}
