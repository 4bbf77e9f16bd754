// Registration through Q_INIT_RESOURCE, which names the symbol of mervolt.qrc and so keeps it
// in the link.
#include "Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterMervoltResources()
{
    Q_INIT_RESOURCE(mervolt);
}

void InitMervoltResources()
{
    static const bool registered = (RegisterMervoltResources(), true);
    Q_UNUSED(registered);
}
