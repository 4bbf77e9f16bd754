// A compiled macro: the expression trees and the flat instruction lists of its Subs.
//
// Every Sub compiles to one list of instructions with jumps, as classic BASIC interpreters
// keep their programs: block statements (If, While, For, With) become jumps and loop
// instructions, so that `Goto` may leave or enter any block. Loops and With blocks keep their
// state in numbered slots of the running Sub, not on a stack, for the same reason.
//
// Expressions stay trees. Names are resolved once, when the Sub is compiled: a variable to its
// slot, a Word constant to its value, a built-in function to its number, everything else to a
// call on the word processor's root object (the WordBasic object, or VBA's Application).
#pragma once

#include "Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

enum class TMacroDialect { WordBasic, Vba };

enum class TMacroUnaryOp { Negate, Plus, Not };
enum class TMacroBinaryOp {
    Add, Subtract, Multiply, Divide, IntDivide, Mod, Power, Concat,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    And, Or
};

struct TMacroExpr;
using TMacroExprPtr = std::unique_ptr<TMacroExpr>;

// One argument of a call: positional (no name), named (`Unit:=wdCell`) or a WordBasic dialog
// argument (`.Name="x"`; a bare `.Run` has no value and passes 1).
struct TMacroArg {
    QString Name;
    TMacroExprPtr Value;
};

// One member of a call chain: `.Name`, `.Item(1)`, `.Remove (vbc)`.
struct TMacroLink {
    QString Name;
    bool Parens = false; // written with an argument list in parentheses
    std::vector<TMacroArg> Args;
};

enum class TMacroExprKind {
    Literal,         // Value
    Variable,        // Slot
    UnknownConstant, // Name: a wd... name that is no Word constant; fails when evaluated
    Unary,           // Unary, Operands[0]
    Binary,          // Binary, Operands[0..1]
    Builtin,         // Builtin, Operands: the arguments
    Chain            // Base, then Links
};

// Where a call chain starts.
enum class TMacroChainBase {
    Name,     // not yet resolved: Head is the first name (compiler only)
    Root,     // the root object; Links[0] is a global name when RootName
    Variable, // Slot
    With      // Slot: the object of the enclosing With block (a leading ".")
};

struct TMacroExpr {
    TMacroExprKind Kind = TMacroExprKind::Literal;
    Variant Value;
    QString Name;
    int Slot = -1;
    TMacroUnaryOp Unary = TMacroUnaryOp::Negate;
    TMacroBinaryOp Binary = TMacroBinaryOp::Add;
    int Builtin = -1;
    std::vector<TMacroExprPtr> Operands;
    TMacroChainBase Base = TMacroChainBase::Name;
    TMacroLink Head;
    std::vector<TMacroLink> Links;
    bool RootName = false; // Links[0] is a name of the root object
};

enum class TMacroOp {
    Call,        // Expr: a chain whose last member is called as a method
    Assign,      // Expr = Expr2 (a variable, or a property put)
    SetAssign,   // Set Expr = Expr2 (the value must be an object)
    Jump,        // to Jump
    JumpIfFalse, // Expr false: to Jump
    ForInit,     // Var = Expr; the loop in Slot ends at Expr2, steps by Expr3 (null: 1)
    ForTest,     // Var past the end of the loop in Slot: to Jump
    ForNext,     // Var += step of the loop in Slot, then to Jump (its ForTest)
    ForEachInit, // the items of collection Expr into the loop in Slot
    ForEachNext, // next item of the loop in Slot into Var, none left: to Jump
    WithEnter,   // With slot Slot := Expr
    WithLeave,   // With slot Slot emptied
    ResumeNext,  // On Error Resume Next
    DoEvents,
    Open,        // Open Expr For Mode As #Expr2
    Close,       // Close #Items (none: every file)
    Input,       // Input #Expr, Items (variables)
    LineInput,   // Line Input #Expr, Items[0]
    Print        // Print #Expr, Items with Separators
};

enum class TMacroFileMode { Input, Output, Append };

struct TMacroInstr {
    TMacroOp Op = TMacroOp::Jump;
    int Line = 0;  // line of the macro text, from 1
    int Jump = -1; // instruction index
    int Slot = -1; // loop or With slot
    int Var = -1;  // loop variable
    TMacroFileMode Mode = TMacroFileMode::Input;
    TMacroExprPtr Expr, Expr2, Expr3;
    std::vector<TMacroExprPtr> Items;
    std::vector<char> Separators; // Print: ',' ';' or 0 after each item
};

struct TMacroSub {
    QString Name;
    int Line = 0;
    std::vector<TMacroInstr> Code;
    std::vector<QString> VariableNames; // by slot; a name ending in "$" is a string variable
    int WithSlots = 0;
    int ForSlots = 0;
    int ForEachSlots = 0;
};

class TMacroModule {
public:
    TMacroModule(TMacroDialect dialect, const QString &name) : FDialect(dialect), FName(name) {}

    TMacroDialect Dialect() const { return FDialect; }
    // The macro's name (WordBasic) or the module's name (VBA), as given to Compile.
    QString Name() const { return FName; }
    // Names match without case; null when there is none.
    const TMacroSub *FindSub(const QString &name) const;
    QStringList SubNames() const;
    const std::vector<TMacroSub> &Subs() const { return FSubs; }

    void AddSub(TMacroSub sub) { FSubs.push_back(std::move(sub)); }

private:
    TMacroDialect FDialect;
    QString FName;
    std::vector<TMacroSub> FSubs;
};

using TMacroModulePtr = std::shared_ptr<const TMacroModule>;
