/*
 * Fills the automation objects' member tables by calling each registration function once. The
 * WordBasic command groups are registered first, then the VBA objects' members.
 */
#include "ModelMembers.h"

void RegisterModelObjects()
{
    RegisterWordBasicMoveCommands();
    RegisterWordBasicTableCommands();
    RegisterWordBasicTypingCommands();
    RegisterWordBasicMarkCommands();
    RegisterWordBasicDocumentCommands();
    RegisterWordBasicOptionsCommands();

    RegisterSelectionModelMembers();
    RegisterRangeModelMembers();
    RegisterDocumentModelMembers();
    RegisterApplicationModelMembers();
    RegisterFindMembers();
    RegisterBookmarkMembers();
    RegisterTableMembers();
    RegisterFormatMembers();
    RegisterFieldsMembers();
    RegisterStyleMembers();
    RegisterOptionsMembers();
    RegisterDialogMembers();
}
