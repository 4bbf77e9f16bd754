// The object model's registrations (Selection, Range, Find, Tables, Options, Dialogs, the
// WordBasic editing commands ...): one call per file of the object model.
#include "ModelMembers.h"
#include "Registrations.h"

void RegisterModelMembers()
{
    RegisterModelObjects();
}
