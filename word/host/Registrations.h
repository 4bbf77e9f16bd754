// Filling the member tables of the automation object classes, once per process, before the
// first object answers a call (TWordApp's constructor calls RegisterObjectMembers).
//
// RegisterHostMembers registers what the program itself answers (Application, Documents,
// Document, the Normal template's project, the WordBasic object's file, window and macro
// commands, Selection.TypeText and .Information). RegisterModelMembers, in
// ModelRegistrations.cpp, is where the object model adds its own registration calls; it runs
// second, so it may also replace a member registered before it.
#pragma once

void RegisterObjectMembers();

void RegisterHostMembers();
void RegisterModelMembers();
