#include "DesignerResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterDesignerResources()
{
    Q_INIT_RESOURCE(designer);
}

void InitDesignerResources()
{
    static const bool registered = (RegisterDesignerResources(), true);
    Q_UNUSED(registered);
}
