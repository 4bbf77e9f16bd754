// The object model's part of the automation objects' member tables: Selection, Range, Find,
// Bookmarks, Tables, Rows, Columns, Borders, Paragraphs, Fields, Font, Styles, Options, Dialogs,
// Window and View, and the WordBasic commands that edit documents. One registration function
// per file; RegisterModelObjects calls them all (from the program's RegisterModelMembers).
#pragma once

void RegisterModelObjects();

// WordBasic command groups.
void RegisterWordBasicMoveCommands();
void RegisterWordBasicTableCommands();
void RegisterWordBasicTypingCommands();
void RegisterWordBasicMarkCommands();
void RegisterWordBasicDocumentCommands();
void RegisterWordBasicOptionsCommands();

// VBA objects.
void RegisterSelectionModelMembers();
void RegisterRangeModelMembers();
void RegisterDocumentModelMembers();
void RegisterApplicationModelMembers();
void RegisterFindMembers();
void RegisterBookmarkMembers();
void RegisterTableMembers();
void RegisterFormatMembers();
void RegisterFieldsMembers();
void RegisterStyleMembers();
void RegisterOptionsMembers();
void RegisterDialogMembers();
