// The parser and compiler shared by both dialects: macro text in, a TMacroModule out.
//
// The text holds one or more Subs ("Sub MAIN" ... "End Sub" for WordBasic; "Sub Name" ...
// "End Sub" for each procedure of a VBA module). Each line is parsed into instructions as it
// comes (a one-pass compiler: block statements leave their jumps open on a block stack and
// close them at End If, Wend, Next, End With); at End Sub the Goto targets and the names are
// resolved (see MacroProgram.h).
//
// Which syntax each dialect has:
// - Statements: assignment, Set, If ... Then ... [Else ...] End If, the one-line If ... Then
//   statement [Else statement], While ... Wend, For v = a To b [Step s] ... Next [v],
//   For Each v In collection ... Next [v], Goto label with "label:" lines, With ... End With
//   (nested), On Error Resume Next, DoEvents, calls with or without parentheses, and the file
//   statements Open, Close, Input #, Line Input #, Print #. A line beginning with another
//   keyword of the language (Dim, Select, Do, ...) is a syntax error: the language does not
//   know it.
// - WordBasic statements take dialog arguments (`.Name="x"`, a bare `.Run` meaning 1); in
//   VBA a leading "." names a member of the innermost With object. Both take named arguments
//   (`Unit:=wdCell`).
// - In a statement, "(" written right after the name belongs to the call (`CharLeft(1,1)`,
//   `.Add(1)`); after a blank it starts an argument (`.Remove (vbc)`). In an expression "("
//   always belongs to the name before it.
//
// Errors: EMacroError of kind Syntax, naming the macro and the line.
#pragma once

#include "MacroProgram.h"

TMacroModulePtr CompileMacroModule(TMacroDialect dialect, const QString &name, const QString &text);
