/*
 * Runs host then model registration once per process, however often it is called.
 */
#include "Registrations.h"

#include <mutex>

void RegisterObjectMembers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterHostMembers();
        RegisterModelMembers();
    });
}
