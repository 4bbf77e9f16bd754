// What the program itself registers, class by class.
#include "Registrations.h"
#include "objects/ApplicationObject.h"
#include "objects/DocumentObjects.h"
#include "objects/RangeObject.h"
#include "objects/SelectionObject.h"
#include "objects/TemplateObjects.h"
#include "objects/WordBasicObject.h"

// Registers the WordBasic command groups in a fixed order: macro, edit, file and application
// commands, then hand commands.
void RegisterWordBasicMembers()
{
    RegisterWordBasicMacroCommands();
    RegisterWordBasicEditCommands();
    RegisterWordBasicFileCommands();
    RegisterWordBasicAppCommands();
    RegisterWordBasicHandCommands();
}

// Application members come first, then document, range and template members, and the WordBasic
// members last, through the function above.
void RegisterHostMembers()
{
    RegisterApplicationMembers();
    RegisterDocumentMembers();
    RegisterRangeMembers();
    RegisterTemplateMembers();
    RegisterWordBasicMembers();
}
