/*
 * Compiles the text of a macro module into Subs of flat instructions. CompileMacroModule splits
 * the text into logical lines and tokenizes each one. It finds the Sub and End Sub lines and hands
 * every line between them to a TSubCompiler. That compiler parses each statement by recursive
 * descent and emits instructions, patching their jumps through a stack of open blocks; Goto
 * targets wait until Finish. Expressions are parsed into trees whose names stay unresolved until
 * Finish, after the last line, so a VBA name assigned as a variable anywhere in the Sub counts as
 * a variable at every use. Every error is an EMacroError of kind Syntax carrying the macro name
 * and the line.
 */
#include "MacroCompiler.h"

#include "MacroBuiltins.h"
#include "MacroConstants.h"
#include "MacroError.h"
#include "MacroLexer.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {

using TTok = TMacroTokenType;

// Words that begin statements of the language. A line may not start a command, a variable or
// a label with one of them.
const QSet<QString> &StatementWords()
{
    // The entries are lower case because every caller lowers the token text before the lookup.
    static const QSet<QString> words{"if", "else", "end", "while", "wend", "for", "next",
                                     "goto", "with", "set", "on", "open", "close", "input",
                                     "print", "sub", "doevents", "rem"};
    return words;
}

// Keywords of BASIC that this language does not have: a line that starts with one is an error,
// never a call of a command of that name.
const QSet<QString> &UnsupportedWords()
{
    static const QSet<QString> words{"call", "case", "const", "declare", "dim", "do", "elseif",
                                     "exit", "function", "let", "loop", "option", "private",
                                     "public", "redim", "resume", "return", "select",
                                     "static", "stop", "type", "until"};
    return words;
}

// Words that can never stand where an expression's value is expected.
const QSet<QString> &NonValueWords()
{
    static const QSet<QString> words{"then", "to", "step", "in", "as", "and", "or", "mod",
                                     "if", "else", "end", "while", "wend", "for", "next",
                                     "goto", "with", "set", "sub", "each"};
    return words;
}

// Only identifier tokens can match, so a string literal such as "if" is never taken for a keyword;
// the comparison ignores case.
bool Is(const TMacroToken &t, const char *keyword)
{
    return t.Type == TTok::Identifier && t.Text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Operators have no case, so the token text must equal the given text exactly.
bool IsOp(const TMacroToken &t, const char *op)
{
    return t.Type == TTok::Operator && t.Text == QLatin1String(op);
}

TMacroExprPtr NewExpr(TMacroExprKind kind)
{
    auto e = std::make_unique<TMacroExpr>();
    e->Kind = kind;
    return e;
}

TMacroExprPtr Literal(const Variant &v)
{
    auto e = NewExpr(TMacroExprKind::Literal);
    e->Value = v;
    return e;
}

// The order of these values matters: each value indexes the openers and closers arrays in
// OpenBlock and the names array in Finish, which list their entries in this same order.
enum class TBlockKind { If, While, For, ForEach, With };

// One open block on FBlocks, from its opening statement to its closer, holding what the closer
// needs to patch jumps.
struct TBlock {
    TBlockKind Kind = TBlockKind::If;
    int Line = 0;
    int Jump = -1;           // If: its JumpIfFalse; While: its JumpIfFalse; loops: the test
    int Top = -1;            // While: the condition
    std::vector<int> EndJumps; // If: the jumps from the ends of its branches
    bool HasElse = false;
    // The slot of the loop variable; VarName keeps its spelling so Next can check a name given
    // after it.
    int Var = -1;
    QString VarName;
    // For a For loop, its counter slot; for For Each, its iteration slot; for With, the nesting
    // depth of the block.
    int Slot = -1;
};

// A Goto whose label may only be defined further down; Instr is the Jump to patch in Finish and
// Line is where an undefined label is reported.
struct TPendingGoto {
    int Instr;
    QString Label;
    int Line;
};

// Compiles the lines of one Sub.
class TSubCompiler {
public:
    TSubCompiler(TMacroDialect dialect, const QString &macro, const QString &subName, int line)
        : FDialect(dialect), FMacro(macro)
    {
        FSub.Name = subName;
        FSub.Line = line;
    }

    void Line(const QList<TMacroToken> &tokens, int line);
    TMacroSub Finish();
    int StartLine() const { return FSub.Line; }

private:
    TMacroDialect FDialect;
    QString FMacro;
    TMacroSub FSub;
    // Points at the caller's token list for the current line only; it is set again at the start of
    // each Line call.
    const QList<TMacroToken> *FToks = nullptr;
    int FPos = 0;
    int FLine = 0;
    std::vector<TBlock> FBlocks;
    // The number of With blocks open right now; a name with a leading dot binds to the innermost
    // one, slot FWithDepth - 1.
    int FWithDepth = 0;
    // Lower-cased label mapped to the index of the instruction that follows it.
    QHash<QString, int> FLabels;
    std::vector<TPendingGoto> FGotos;
    // Lower-cased variable name mapped to its slot in FSub.VariableNames, which keeps the first
    // spelling seen.
    QHash<QString, int> FVars;
    // Brackets, calls, signs and Not within one another while an expression is parsed, each a
    // few calls deep on the stack; and the depth of a finished expression, where every operator
    // of a run such as a & b & c stands one level below the next (each level is one call deep
    // when the expression is resolved and run).
    static constexpr int MaxNesting = 200;
    static constexpr int MaxDepth = 2000;
    // How many TNested guards are alive; Expression measures the finished tree only when this is
    // 1.
    int FNesting = 0;

    // Counts one nesting level for its lifetime. When the count goes past MaxNesting the
    // constructor throws, which ends the compile of the whole module.
    struct TNested {
        TSubCompiler &C;
        explicit TNested(TSubCompiler &c) : C(c)
        {
            if (++C.FNesting > MaxNesting)
                C.Fail("expression nested too deeply");
        }
        ~TNested() { --C.FNesting; }
    };

    [[noreturn]] void Fail(const QString &text) const { Fail(FLine, text); }
    [[noreturn]] void Fail(int line, const QString &text) const
    {
        throw EMacroError(FMacro, line, TMacroErrorKind::Syntax, text);
    }

    // Reading past the end returns the last token of the line instead of leaving the list, so
    // lookahead such as Tok(2) stays in range.
    const TMacroToken &Tok(int ahead = 0) const
    {
        const int i = FPos + ahead;
        return i < FToks->size() ? (*FToks)[i] : FToks->last();
    }
    bool AtEnd() const { return Tok().Type == TTok::End; }
    QString Shown(const TMacroToken &t) const
    {
        return t.Type == TTok::End ? QString("the end of the line") : QString("\"%1\"").arg(t.Text);
    }
    void Expect(TTok type, const char *what)
    {
        if (Tok().Type != type)
            Fail(QString("Expected %1 instead of %2").arg(QLatin1String(what), Shown(Tok())));
        ++FPos;
    }
    void ExpectKeyword(const char *keyword)
    {
        if (!Is(Tok(), keyword))
            Fail(QString("Expected \"%1\" instead of %2").arg(QLatin1String(keyword), Shown(Tok())));
        ++FPos;
    }
    QString ExpectName(const char *what)
    {
        if (Tok().Type != TTok::Identifier)
            Fail(QString("Expected %1 instead of %2").arg(QLatin1String(what), Shown(Tok())));
        return (*FToks)[FPos++].Text;
    }

    // Tags the new instruction with the current line and returns its index, so the caller can fill
    // Expr, Jump or Slot through At afterwards.
    int Emit(TMacroOp op)
    {
        TMacroInstr in;
        in.Op = op;
        in.Line = FLine;
        FSub.Code.push_back(std::move(in));
        return int(FSub.Code.size()) - 1;
    }
    TMacroInstr &At(int index) { return FSub.Code[size_t(index)]; }
    // The index the next emitted instruction will get, used as a jump target meaning "just after
    // everything emitted so far".
    int Here() const { return int(FSub.Code.size()); }

    // Looks the name up without case and adds a slot on first use. For example, "Count" and later
    // "COUNT" both give slot 0, and VariableNames keeps "Count".
    int VarSlot(const QString &name)
    {
        const QString key = name.toLower();
        const auto it = FVars.constFind(key);
        if (it != FVars.constEnd())
            return it.value();
        const int slot = int(FSub.VariableNames.size());
        FSub.VariableNames.push_back(name);
        FVars.insert(key, slot);
        return slot;
    }
    TMacroExprPtr VariableExpr(const QString &name)
    {
        auto e = NewExpr(TMacroExprKind::Variable);
        e->Slot = VarSlot(name);
        e->Name = name;
        return e;
    }
    // Reads a name that must be a variable and refuses statement words and non-value words. This
    // keeps For, For Each and Input from taking "then" or "next" as their variable.
    TMacroExprPtr VariableTarget()
    {
        const QString name = ExpectName("a variable");
        if (StatementWords().contains(name.toLower()) || NonValueWords().contains(name.toLower()))
            Fail(QString("\"%1\" cannot be a variable").arg(name));
        return VariableExpr(name);
    }

    // Statements
    void Statement(bool oneLineIf);
    void IfStatement(bool oneLineIf);
    void ElseStatement();
    void EndStatement();
    void WhileStatement();
    void WendStatement();
    void ForStatement();
    void NextStatement();
    void WithStatement();
    void GotoStatement();
    void OnStatement();
    void OpenStatement();
    void CloseStatement();
    void InputStatement(bool line);
    void PrintStatement();
    void SimpleStatement(bool isSet);
    TBlock &OpenBlock(TBlockKind kind, const char *closer);
    void FileNumber(TMacroInstr &in);

    // Expressions
    TMacroExprPtr Expression();
    TMacroExprPtr Level(size_t level);
    TMacroExprPtr NotExpr();
    TMacroExprPtr UnaryExpr();
    TMacroExprPtr PowerExpr();
    TMacroExprPtr Primary();
    TMacroExprPtr Chain(bool statement);
    void ParenArgs(TMacroLink &link);
    TMacroArg Arg(bool statement);
    void ArgList(std::vector<TMacroArg> &args, bool statement);
    static TMacroExprPtr MakeBinary(TMacroBinaryOp op, TMacroExprPtr a, TMacroExprPtr b)
    {
        auto e = NewExpr(TMacroExprKind::Binary);
        e->Binary = op;
        e->Operands.push_back(std::move(a));
        e->Operands.push_back(std::move(b));
        return e;
    }

    // Names
    void Resolve(TMacroExpr &e, int line, bool callTarget);
    void ResolveArgs(TMacroLink &link, int line);
    static void ToRoot(TMacroExpr &e);
};

// Compiles one line of the Sub's body. A leading "name:" is a label pointing at Here(), so a Goto
// lands on the first instruction of the statement after it. A label alone on its line points at
// whatever the next line emits. Labels are only seen at the start of a line.
void TSubCompiler::Line(const QList<TMacroToken> &tokens, int line)
{
    FToks = &tokens;
    FPos = 0;
    FLine = line;
    if (Tok().Type == TTok::Identifier && Tok(1).Type == TTok::Colon) {
        const QString label = Tok().Text;
        if (StatementWords().contains(label.toLower()))
            Fail(QString("\"%1\" cannot be a label").arg(label));
        if (FLabels.contains(label.toLower()))
            Fail(QString("Label \"%1\" is defined twice").arg(label));
        FLabels.insert(label.toLower(), Here());
        FPos += 2;
        if (AtEnd())
            return;
    }
    Statement(false);
    // Every statement must use up the whole line; anything left over, as in "x = 1 2", is an error
    // here.
    if (!AtEnd())
        Fail(QString("Expected the end of the statement instead of %1").arg(Shown(Tok())));
}

// Dispatches on the first word; a leading dot starts a call of, or an assignment to, a member of
// the innermost With object. oneLineIf is true for the statements after Then and Else of a
// one-line If, where statements that open or close blocks are refused.
void TSubCompiler::Statement(bool oneLineIf)
{
    const TMacroToken &t = Tok();
    if (t.Type == TTok::Dot) {
        SimpleStatement(false);
        return;
    }
    if (t.Type != TTok::Identifier)
        Fail(QString("Expected a statement instead of %1").arg(Shown(t)));
    const QString word = t.Text.toLower();
    if (UnsupportedWords().contains(word))
        Fail(QString("Unknown statement \"%1\"").arg(t.Text));
    if (oneLineIf && (word == "while" || word == "wend" || word == "for" || word == "next"
                      || word == "with" || word == "end" || word == "else"))
        Fail(QString("\"%1\" cannot stand in a one-line If").arg(t.Text));
    if (word == "rem") {
        // Rem jumps to the last token, so the rest of the line is ignored.
        FPos = int(FToks->size()) - 1;
    } else if (word == "if") {
        IfStatement(oneLineIf);
    } else if (word == "else") {
        ElseStatement();
    } else if (word == "end") {
        EndStatement();
    } else if (word == "while") {
        WhileStatement();
    } else if (word == "wend") {
        // Wend is consumed here because WendStatement does not skip the word itself.
        ++FPos;
        WendStatement();
    } else if (word == "for") {
        ForStatement();
    } else if (word == "next") {
        NextStatement();
    } else if (word == "with") {
        WithStatement();
    } else if (word == "goto") {
        GotoStatement();
    } else if (word == "on") {
        OnStatement();
    } else if (word == "open") {
        OpenStatement();
    } else if (word == "close") {
        CloseStatement();
    } else if (word == "input") {
        InputStatement(false);
    } else if (word == "line" && Is(Tok(1), "input")) {
        ++FPos;
        InputStatement(true);
    } else if (word == "print") {
        PrintStatement();
    } else if (word == "doevents") {
        ++FPos;
        Emit(TMacroOp::DoEvents);
    } else if (word == "set") {
        ++FPos;
        SimpleStatement(true);
    } else if (word == "sub") {
        Fail("Sub inside a Sub");
    } else {
        SimpleStatement(false);
    }
}

TBlock &TSubCompiler::OpenBlock(TBlockKind kind, const char *closer)
{
    static const char *const openers[] = {"If", "While", "For", "For Each", "With"};
    // Blocks must close in the reverse order of their opening; a closer never reaches past an
    // inner open block.
    if (FBlocks.empty() || FBlocks.back().Kind != kind) {
        if (FBlocks.empty())
            Fail(QString("%1 without %2").arg(QLatin1String(closer), QLatin1String(openers[int(kind)])));
        static const char *const closers[] = {"End If", "Wend", "Next", "Next", "End With"};
        const TBlock &open = FBlocks.back();
        Fail(QString("%1 inside the %2 of line %3, which has no %4")
                 .arg(QLatin1String(closer), QLatin1String(openers[int(open.Kind)]))
                 .arg(open.Line)
                 .arg(QLatin1String(closers[int(open.Kind)])));
    }
    return FBlocks.back();
}

// Emits the JumpIfFalse before its target is known. When Then ends the line, a block is pushed and
// Else or End If patches the jump later. The one-line form lays out: test, Then statement, Jump
// skip, Else statement. The test targets the Else statement and skip targets what follows. In "If
// a Then If b Then x Else y" the inner If reaches Else first, so Else belongs to the innermost If.
void TSubCompiler::IfStatement(bool oneLineIf)
{
    ++FPos;
    TMacroExprPtr condition = Expression();
    ExpectKeyword("Then");
    const int test = Emit(TMacroOp::JumpIfFalse);
    At(test).Expr = std::move(condition);
    if (AtEnd()) {
        if (oneLineIf)
            Fail("A block If cannot stand in a one-line If");
        TBlock block;
        block.Kind = TBlockKind::If;
        block.Line = FLine;
        block.Jump = test;
        FBlocks.push_back(std::move(block));
        return;
    }
    Statement(true);
    if (Is(Tok(), "else")) {
        ++FPos;
        const int skip = Emit(TMacroOp::Jump);
        // Here() is now the first instruction of the Else statement, where a false condition must
        // land.
        At(test).Jump = Here();
        Statement(true);
        At(skip).Jump = Here();
    } else {
        At(test).Jump = Here();
    }
}

// Emits a Jump that ends the Then branch, then points the If's test at the Else branch. A
// statement after Else on the same line becomes the first statement of that branch. HasElse
// refuses a second Else.
void TSubCompiler::ElseStatement()
{
    ++FPos;
    TBlock &block = OpenBlock(TBlockKind::If, "Else");
    if (block.HasElse)
        Fail(QString("A second Else for the If of line %1").arg(block.Line));
    block.EndJumps.push_back(Emit(TMacroOp::Jump));
    At(block.Jump).Jump = Here();
    block.HasElse = true;
    if (!AtEnd())
        Statement(false);
}

// End If points the test at the instruction after the block only when there was no Else, because
// Else already set that target. It also points every branch-ending Jump there. End With emits
// WithLeave with the slot its WithEnter used and lowers the depth, so the next With reuses that
// slot.
void TSubCompiler::EndStatement()
{
    ++FPos;
    if (Is(Tok(), "if")) {
        ++FPos;
        TBlock &block = OpenBlock(TBlockKind::If, "End If");
        if (!block.HasElse)
            At(block.Jump).Jump = Here();
        for (const int j : block.EndJumps)
            At(j).Jump = Here();
        FBlocks.pop_back();
    } else if (Is(Tok(), "with")) {
        ++FPos;
        TBlock &block = OpenBlock(TBlockKind::With, "End With");
        const int leave = Emit(TMacroOp::WithLeave);
        At(leave).Slot = block.Slot;
        --FWithDepth;
        FBlocks.pop_back();
    } else {
        Fail(QString("Unknown statement \"End %1\"").arg(Tok().Text));
    }
}

// Top is taken before the condition is parsed, and parsing emits nothing, so Top is the
// JumpIfFalse itself, which evaluates the condition. Layout: JumpIfFalse cond, then the body, then
// Jump back to Top, which tests the condition again.
void TSubCompiler::WhileStatement()
{
    ++FPos;
    TBlock block;
    block.Kind = TBlockKind::While;
    block.Line = FLine;
    block.Top = Here();
    TMacroExprPtr condition = Expression();
    block.Jump = Emit(TMacroOp::JumpIfFalse);
    At(block.Jump).Expr = std::move(condition);
    FBlocks.push_back(std::move(block));
}

void TSubCompiler::WendStatement()
{
    TBlock &block = OpenBlock(TBlockKind::While, "Wend");
    const int back = Emit(TMacroOp::Jump);
    At(back).Jump = block.Top;
    At(block.Jump).Jump = Here();
    FBlocks.pop_back();
}

// For Each emits ForEachInit, which gets the collection expression, and then ForEachNext, which
// gets the variable's slot; Next patches ForEachNext's Jump to the instruction after the loop. A
// counted For emits ForInit with start, limit and step (Expr3 is null without Step), then ForTest,
// whose Jump Next patches the same way. Each loop gets a new slot counted upward through the Sub,
// so nested loops never share one.
void TSubCompiler::ForStatement()
{
    ++FPos;
    if (Is(Tok(), "each")) {
        ++FPos;
        TMacroExprPtr var = VariableTarget();
        ExpectKeyword("In");
        TMacroExprPtr collection = Expression();
        TBlock block;
        block.Kind = TBlockKind::ForEach;
        block.Line = FLine;
        block.Var = var->Slot;
        block.VarName = var->Name;
        block.Slot = FSub.ForEachSlots++;
        const int init = Emit(TMacroOp::ForEachInit);
        At(init).Slot = block.Slot;
        At(init).Expr = std::move(collection);
        block.Jump = Emit(TMacroOp::ForEachNext);
        At(block.Jump).Slot = block.Slot;
        At(block.Jump).Var = block.Var;
        FBlocks.push_back(std::move(block));
        return;
    }
    TMacroExprPtr var = VariableTarget();
    // Here "=" arrives as an operator token and must be checked by hand, since Expression would
    // otherwise read "i = 1" as a comparison.
    if (!IsOp(Tok(), "="))
        Fail(QString("Expected \"=\" instead of %1").arg(Shown(Tok())));
    ++FPos;
    TMacroExprPtr start = Expression();
    ExpectKeyword("To");
    TMacroExprPtr limit = Expression();
    TMacroExprPtr step;
    if (Is(Tok(), "step")) {
        ++FPos;
        step = Expression();
    }
    TBlock block;
    block.Kind = TBlockKind::For;
    block.Line = FLine;
    block.Var = var->Slot;
    block.VarName = var->Name;
    block.Slot = FSub.ForSlots++;
    const int init = Emit(TMacroOp::ForInit);
    TMacroInstr &in = At(init);
    in.Var = block.Var;
    in.Slot = block.Slot;
    in.Expr = std::move(start);
    in.Expr2 = std::move(limit);
    in.Expr3 = std::move(step);
    block.Jump = Emit(TMacroOp::ForTest);
    At(block.Jump).Var = block.Var;
    At(block.Jump).Slot = block.Slot;
    FBlocks.push_back(std::move(block));
}

// Both loop kinds close with Next, so the kind is taken from the innermost block. A name after
// Next must equal the loop variable, ignoring case. For emits ForNext carrying the ForTest's index
// as its Jump; For Each emits a plain Jump back to ForEachNext. The loop test's exit then points
// just past these.
void TSubCompiler::NextStatement()
{
    ++FPos;
    const TBlockKind kind = !FBlocks.empty() && FBlocks.back().Kind == TBlockKind::ForEach
        ? TBlockKind::ForEach
        : TBlockKind::For;
    TBlock &block = OpenBlock(kind, "Next");
    if (Tok().Type == TTok::Identifier) {
        const QString name = ExpectName("a variable");
        if (name.compare(block.VarName, Qt::CaseInsensitive) != 0)
            Fail(QString("Next %1 does not match the For %2 of line %3")
                     .arg(name, block.VarName)
                     .arg(block.Line));
    }
    if (kind == TBlockKind::For) {
        const int next = Emit(TMacroOp::ForNext);
        At(next).Var = block.Var;
        At(next).Slot = block.Slot;
        At(next).Jump = block.Jump;
    } else {
        const int back = Emit(TMacroOp::Jump);
        At(back).Jump = block.Jump;
    }
    At(block.Jump).Jump = Here();
    FBlocks.pop_back();
}

// The slot is the nesting depth, so two With blocks one after another both use slot 0. WithSlots
// keeps the deepest nesting, which is how many slots the Sub needs.
void TSubCompiler::WithStatement()
{
    ++FPos;
    TMacroExprPtr object = Expression();
    TBlock block;
    block.Kind = TBlockKind::With;
    block.Line = FLine;
    block.Slot = FWithDepth++;
    FSub.WithSlots = std::max(FSub.WithSlots, FWithDepth);
    const int enter = Emit(TMacroOp::WithEnter);
    At(enter).Slot = block.Slot;
    At(enter).Expr = std::move(object);
    FBlocks.push_back(std::move(block));
}

// The Jump's target is filled in Finish, so a Goto may name a label defined on a later line.
void TSubCompiler::GotoStatement()
{
    ++FPos;
    const QString label = ExpectName("a label");
    FGotos.push_back({Emit(TMacroOp::Jump), label, FLine});
}

// Of the On statements, only On Error Resume Next is accepted; it becomes one ResumeNext
// instruction.
void TSubCompiler::OnStatement()
{
    ++FPos;
    if (!(Is(Tok(), "error") && Is(Tok(1), "resume") && Is(Tok(2), "next")))
        Fail("Unknown statement: only \"On Error Resume Next\" is known");
    FPos += 3;
    Emit(TMacroOp::ResumeNext);
}

// The "#" before a file number is optional here; the number expression goes into Expr2.
void TSubCompiler::FileNumber(TMacroInstr &in)
{
    if (Tok().Type == TTok::Hash)
        ++FPos;
    in.Expr2 = Expression();
}

// Parses "Open path For mode As [#]n". Fail never returns, so mode is always set before it is
// used.
void TSubCompiler::OpenStatement()
{
    ++FPos;
    TMacroExprPtr path = Expression();
    ExpectKeyword("For");
    TMacroFileMode mode;
    if (Is(Tok(), "input"))
        mode = TMacroFileMode::Input;
    else if (Is(Tok(), "output"))
        mode = TMacroFileMode::Output;
    else if (Is(Tok(), "append"))
        mode = TMacroFileMode::Append;
    else
        Fail(QString("Expected Input, Output or Append instead of %1").arg(Shown(Tok())));
    ++FPos;
    ExpectKeyword("As");
    const int open = Emit(TMacroOp::Open);
    At(open).Mode = mode;
    At(open).Expr = std::move(path);
    FileNumber(At(open));
}

// A bare Close leaves Items empty. Items are separated by commas and each may carry a "#". The
// loop also stops at Else so a Close can stand before the Else of a one-line If.
void TSubCompiler::CloseStatement()
{
    ++FPos;
    const int close = Emit(TMacroOp::Close);
    while (!AtEnd() && !Is(Tok(), "else")) {
        if (Tok().Type == TTok::Hash)
            ++FPos;
        At(close).Items.push_back(Expression());
        if (Tok().Type != TTok::Comma)
            break;
        ++FPos;
    }
}

// Here the "#" is required. Line Input takes exactly one variable, while Input takes a
// comma-separated list of them.
void TSubCompiler::InputStatement(bool line)
{
    ++FPos;
    Expect(TTok::Hash, "\"#\"");
    TMacroExprPtr number = Expression();
    Expect(TTok::Comma, "\",\"");
    const int in = Emit(line ? TMacroOp::LineInput : TMacroOp::Input);
    At(in).Expr = std::move(number);
    At(in).Items.push_back(VariableTarget());
    while (!line && Tok().Type == TTok::Comma) {
        ++FPos;
        At(in).Items.push_back(VariableTarget());
    }
}

// Separators runs in parallel with Items, holding ',' or ';' after each item, or 0 when none
// follows. For "Print #1, a; b," the items are a and b and the separators are ';' and ',', so the
// trailing separator is kept. "Print #1, a" gives one item and separator 0.
void TSubCompiler::PrintStatement()
{
    ++FPos;
    Expect(TTok::Hash, "\"#\"");
    TMacroExprPtr number = Expression();
    const int print = Emit(TMacroOp::Print);
    At(print).Expr = std::move(number);
    if (AtEnd() || Is(Tok(), "else"))
        return;
    Expect(TTok::Comma, "\",\"");
    while (!AtEnd() && !Is(Tok(), "else")) {
        At(print).Items.push_back(Expression());
        char separator = 0;
        if (Tok().Type == TTok::Comma)
            separator = ',';
        else if (Tok().Type == TTok::Semicolon)
            separator = ';';
        At(print).Separators.push_back(separator);
        if (!separator)
            break;
        ++FPos;
    }
}

// Parses a chain that is either the target of "=" or a command call. Set requires "=". For a call,
// arguments without brackets may follow the name. If the last link already took a bracketed list,
// nothing more may follow it.
void TSubCompiler::SimpleStatement(bool isSet)
{
    if (Tok().Type == TTok::Identifier && StatementWords().contains(Tok().Text.toLower()))
        Fail(QString("\"%1\" cannot stand here").arg(Tok().Text));
    TMacroExprPtr target = Chain(true);
    // A plain name, as in "x = 1", becomes a variable here, so its slot exists before Finish
    // resolves other uses of it. "x(1) = 2" or "a.b = 2" stay chains.
    const bool bareName = target->Base == TMacroChainBase::Name && target->Links.empty()
        && !target->Head.Parens;
    if (IsOp(Tok(), "=")) {
        ++FPos;
        TMacroExprPtr value = Expression();
        if (bareName)
            target = VariableExpr(target->Head.Name);
        const int assign = Emit(isSet ? TMacroOp::SetAssign : TMacroOp::Assign);
        At(assign).Expr = std::move(target);
        At(assign).Expr2 = std::move(value);
        return;
    }
    if (isSet)
        Fail(QString("Expected \"=\" instead of %1").arg(Shown(Tok())));
    // Unbracketed arguments attach to the last link of the chain, such as the second name of "a.b
    // 1, 2".
    TMacroLink &last = target->Links.empty() ? target->Head : target->Links.back();
    if (!AtEnd() && !Is(Tok(), "else")) {
        if (last.Parens)
            Fail(QString("Expected the end of the statement instead of %1").arg(Shown(Tok())));
        ArgList(last.Args, true);
    }
    const int call = Emit(TMacroOp::Call);
    At(call).Expr = std::move(target);
}

// The binary operators from the lowest precedence to the highest. Not stands between And
// and the comparisons; unary minus and "^" bind tighter than all of these.
struct TBinaryOpText {
    const char *Text;
    bool Keyword; // And, Or, Mod are words; the others are operator tokens
    TMacroBinaryOp Op;
};

// Each inner list is one precedence level, and every level groups left to right. The empty level
// only marks where Not is parsed.
const std::vector<std::vector<TBinaryOpText>> &BinaryLevels()
{
    static const std::vector<std::vector<TBinaryOpText>> levels{
        {{"or", true, TMacroBinaryOp::Or}},
        {{"and", true, TMacroBinaryOp::And}},
        {}, // Not
        {{"=", false, TMacroBinaryOp::Equal}, {"<>", false, TMacroBinaryOp::NotEqual},
         {"<", false, TMacroBinaryOp::Less}, {">", false, TMacroBinaryOp::Greater},
         {"<=", false, TMacroBinaryOp::LessEqual}, {">=", false, TMacroBinaryOp::GreaterEqual}},
        {{"&", false, TMacroBinaryOp::Concat}},
        {{"+", false, TMacroBinaryOp::Add}, {"-", false, TMacroBinaryOp::Subtract}},
        {{"mod", true, TMacroBinaryOp::Mod}},
        {{"\\", false, TMacroBinaryOp::IntDivide}},
        {{"*", false, TMacroBinaryOp::Multiply}, {"/", false, TMacroBinaryOp::Divide}},
    };
    return levels;
}

constexpr size_t NotLevel = 2;

// Parses the next higher level, then keeps taking operators of this level, so "a - b - c" becomes
// (a - b) - c. In "1 + 2 * 3" the right operand of + is parsed at the higher levels and becomes 2
// * 3. Past the last level, parsing goes on to the unary signs.
TMacroExprPtr TSubCompiler::Level(size_t level)
{
    const auto &levels = BinaryLevels();
    if (level == levels.size())
        return UnaryExpr();
    if (level == NotLevel)
        return NotExpr();
    TMacroExprPtr e = Level(level + 1);
    for (;;) {
        const TBinaryOpText *found = nullptr;
        for (const TBinaryOpText &op : levels[level])
            if (op.Keyword ? Is(Tok(), op.Text) : IsOp(Tok(), op.Text))
                found = &op;
        if (!found)
            return e;
        ++FPos;
        e = MakeBinary(found->Op, std::move(e), Level(level + 1));
    }
}

// The levels of the tree under `root`, counted without recursion.
int ExpressionDepth(const TMacroExpr &root)
{
    int deepest = 0;
    std::vector<std::pair<const TMacroExpr *, int>> pending{{&root, 1}};
    const auto pushArgs = [&pending](const TMacroLink &link, int depth) {
        for (const TMacroArg &arg : link.Args)
            if (arg.Value)
                pending.emplace_back(arg.Value.get(), depth);
    };
    while (!pending.empty()) {
        const auto [e, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const TMacroExprPtr &operand : e->Operands)
            pending.emplace_back(operand.get(), depth + 1);
        pushArgs(e->Head, depth + 1);
        for (const TMacroLink &link : e->Links)
            pushArgs(link, depth + 1);
    }
    return deepest;
}

// Counts one nesting level. The depth check runs only for the outermost expression, so a tree is
// measured once, not again for each bracketed part inside it.
TMacroExprPtr TSubCompiler::Expression()
{
    const TNested nested(*this);
    TMacroExprPtr e = Level(0);
    if (FNesting == 1 && ExpressionDepth(*e) > MaxDepth)
        Fail("expression nested too deeply");
    return e;
}

// Not binds looser than comparisons, so "Not a = b" is Not (a = b); "Not Not a" recurses into
// itself.
TMacroExprPtr TSubCompiler::NotExpr()
{
    if (!Is(Tok(), "not"))
        return Level(NotLevel + 1);
    const TNested nested(*this);
    ++FPos;
    auto e = NewExpr(TMacroExprKind::Unary);
    e->Unary = TMacroUnaryOp::Not;
    e->Operands.push_back(NotExpr());
    return e;
}

// Signs bind looser than "^", so "-2 ^ 2" parses as -(2 ^ 2).
TMacroExprPtr TSubCompiler::UnaryExpr()
{
    if (IsOp(Tok(), "-") || IsOp(Tok(), "+")) {
        const bool negate = IsOp(Tok(), "-");
        const TNested nested(*this);
        ++FPos;
        auto e = NewExpr(TMacroExprKind::Unary);
        e->Unary = negate ? TMacroUnaryOp::Negate : TMacroUnaryOp::Plus;
        e->Operands.push_back(UnaryExpr());
        return e;
    }
    return PowerExpr();
}

// "^" groups left to right: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2. An exponent may carry a sign, and a signed
// exponent takes a power of its own: "2 ^ -3 ^ 2" gives the exponent -(3 ^ 2).
TMacroExprPtr TSubCompiler::PowerExpr()
{
    TMacroExprPtr e = Primary();
    while (IsOp(Tok(), "^")) {
        ++FPos;
        TMacroExprPtr exponent;
        if (IsOp(Tok(), "-") || IsOp(Tok(), "+"))
            exponent = UnaryExpr();
        else
            exponent = Primary();
        e = MakeBinary(TMacroBinaryOp::Power, std::move(e), std::move(exponent));
    }
    return e;
}

// Brackets add no node to the tree; they only change grouping. A Not reached here, as in "a + Not
// b = c", parses the rest at comparison level, giving a + Not (b = c).
TMacroExprPtr TSubCompiler::Primary()
{
    const TMacroToken &t = Tok();
    switch (t.Type) {
    case TTok::Number:
    case TTok::String:
        ++FPos;
        return Literal(t.Value);
    case TTok::LParen: {
        ++FPos;
        TMacroExprPtr e = Expression();
        Expect(TTok::RParen, "\")\"");
        return e;
    }
    case TTok::Identifier:
        if (Is(t, "not"))
            return NotExpr();
        if (NonValueWords().contains(t.Text.toLower()) || StatementWords().contains(t.Text.toLower()))
            Fail(QString("Expected a value instead of %1").arg(Shown(t)));
        return Chain(false);
    case TTok::Dot:
        return Chain(false);
    default:
        Fail(QString("Expected a value instead of %1").arg(Shown(t)));
    }
}

// Builds a name chain. Head holds a plain first name; for ".x" the Base is With, using the
// innermost With slot, and the name goes into Links. Further ".name" links and one bracketed list
// per link follow, so "f(1)(2)" fails. In a statement, "(" after a space starts the arguments
// instead of bracketing the name. A dot after a space ends the chain, so a following ".Arg" can
// begin an argument.
TMacroExprPtr TSubCompiler::Chain(bool statement)
{
    auto e = NewExpr(TMacroExprKind::Chain);
    if (Tok().Type == TTok::Dot) {
        if (Tok(1).Type != TTok::Identifier)
            Fail(QString("Expected a name after \".\" instead of %1").arg(Shown(Tok(1))));
        if (FWithDepth == 0)
            Fail(QString("\".%1\" stands outside a With block").arg(Tok(1).Text));
        e->Base = TMacroChainBase::With;
        e->Slot = FWithDepth - 1;
        ++FPos;
        e->Links.push_back(TMacroLink{ExpectName("a name"), false, {}});
    } else {
        e->Base = TMacroChainBase::Name;
        e->Head.Name = ExpectName("a name");
    }
    for (;;) {
        TMacroLink &current = e->Links.empty() ? e->Head : e->Links.back();
        if (Tok().Type == TTok::LParen && !(statement && Tok().SpaceBefore)) {
            if (current.Parens)
                Fail("Unexpected \"(\"");
            ++FPos;
            ParenArgs(current);
        } else if (Tok().Type == TTok::Dot && !Tok().SpaceBefore && Tok(1).Type == TTok::Identifier) {
            ++FPos;
            e->Links.push_back(TMacroLink{ExpectName("a name"), false, {}});
        } else {
            return e;
        }
    }
}

// Even an empty "()" sets Parens, which keeps Resolve from treating the name as a variable.
void TSubCompiler::ParenArgs(TMacroLink &link)
{
    link.Parens = true;
    if (Tok().Type == TTok::RParen) {
        ++FPos;
        return;
    }
    ArgList(link.Args, false);
    Expect(TTok::RParen, "\")\"");
}

// Reads at least one argument, then one more after each comma.
void TSubCompiler::ArgList(std::vector<TMacroArg> &args, bool statement)
{
    for (;;) {
        args.push_back(Arg(statement));
        if (Tok().Type != TTok::Comma)
            return;
        ++FPos;
    }
}

// A name followed by a NamedAssign token gives a named argument. In a WordBasic statement ".Name =
// value" is also named, and a bare ".Name" is a named argument with no Value. Anything else is a
// positional expression.
TMacroArg TSubCompiler::Arg(bool statement)
{
    TMacroArg arg;
    if (Tok().Type == TTok::Identifier && Tok(1).Type == TTok::NamedAssign) {
        arg.Name = Tok().Text;
        FPos += 2;
        arg.Value = Expression();
    } else if (statement && FDialect == TMacroDialect::WordBasic && Tok().Type == TTok::Dot
               && Tok(1).Type == TTok::Identifier) {
        arg.Name = Tok(1).Text;
        FPos += 2;
        if (IsOp(Tok(), "=")) {
            ++FPos;
            arg.Value = Expression();
        }
    } else {
        arg.Value = Expression();
    }
    return arg;
}

// Makes the chain start at the root object. The head moves to the first link, so "Selection.Text"
// becomes Root with the links Selection and Text.
void TSubCompiler::ToRoot(TMacroExpr &e)
{
    e.Base = TMacroChainBase::Root;
    e.Links.insert(e.Links.begin(), std::move(e.Head));
    e.Head = TMacroLink();
    e.RootName = true;
}

void TSubCompiler::ResolveArgs(TMacroLink &link, int line)
{
    for (TMacroArg &arg : link.Args)
        if (arg.Value)
            Resolve(*arg.Value, line, false);
}

// Decides what each plain first name means, after the whole Sub is read. Arguments are resolved
// first. A name with no brackets and no arguments becomes a variable or a chain based on one, or a
// VBA constant, value or zero-argument built-in, or a root member. A name with arguments becomes a
// built-in call when the name is a built-in and nothing follows it; otherwise it is a root call.
void TSubCompiler::Resolve(TMacroExpr &e, int line, bool callTarget)
{
    if (e.Kind != TMacroExprKind::Chain) {
        for (TMacroExprPtr &operand : e.Operands)
            Resolve(*operand, line, false);
        return;
    }
    ResolveArgs(e.Head, line);
    for (TMacroLink &link : e.Links)
        ResolveArgs(link, line);
    if (e.Base != TMacroChainBase::Name)
        return;
    const QString name = e.Head.Name;
    const QString key = name.toLower();
    const bool vba = FDialect == TMacroDialect::Vba;
    // A statement's own name is always a command of the word processor.
    if (callTarget && e.Links.empty()) {
        ToRoot(e);
        return;
    }
    // In WordBasic any plain name with no links becomes a variable, created here on first sight,
    // even one never assigned. In VBA only names already in FVars do, and other names are looked
    // up further.
    if (!e.Head.Parens && e.Head.Args.empty()) {
        const auto var = FVars.constFind(key);
        const bool known = var != FVars.constEnd();
        if (known || (!vba && e.Links.empty())) {
            const int slot = known ? var.value() : VarSlot(name);
            if (e.Links.empty()) {
                // The whole chain is replaced by a Variable node; assigning e discards its old
                // contents.
                e = TMacroExpr();
                e.Kind = TMacroExprKind::Variable;
                e.Slot = slot;
                e.Name = name;
            } else {
                e.Base = TMacroChainBase::Variable;
                e.Slot = slot;
                e.Head = TMacroLink();
            }
            return;
        }
        // Application names the root itself, so its head is dropped and "Application.X" starts
        // from the root like "X" does.
        if (vba && key == "application") {
            e.Base = TMacroChainBase::Root;
            e.Head = TMacroLink();
            return;
        }
        if (vba && e.Links.empty()) {
            qint64 value = 0;
            TMacroBuiltinInfo builtin;
            if (key == "true" || key == "false") {
                e = TMacroExpr();
                e.Value = Variant(key == "true");
            } else if (key == "empty" || key == "nothing") {
                e = TMacroExpr();
            } else if (FindWordConstant(name, &value)) {
                e = TMacroExpr();
                e.Value = Variant(value);
            } else if (FindMacroBuiltin(name, &builtin) && builtin.MinArgs == 0) {
                e = TMacroExpr();
                e.Kind = TMacroExprKind::Builtin;
                e.Builtin = builtin.Id;
            } else if (LooksLikeWordConstant(name)) {
                e = TMacroExpr();
                e.Kind = TMacroExprKind::UnknownConstant;
                e.Name = name;
            } else {
                ToRoot(e);
            }
            return;
        }
        ToRoot(e);
        return;
    }
    TMacroBuiltinInfo builtin;
    // Only a bare built-in name with no links qualifies. Named arguments and WordBasic ".Flag"
    // arguments, which have no Value, are refused. The count must lie in [MinArgs, MaxArgs]: with
    // 1 and 2, three arguments fail.
    if (e.Links.empty() && FindMacroBuiltin(name, &builtin)) {
        std::vector<TMacroExprPtr> operands;
        for (TMacroArg &arg : e.Head.Args) {
            if (!arg.Name.isEmpty() || !arg.Value)
                Fail(line, QString("%1 takes no named arguments").arg(name));
            operands.push_back(std::move(arg.Value));
        }
        if (int(operands.size()) < builtin.MinArgs || int(operands.size()) > builtin.MaxArgs)
            Fail(line, QString("Wrong number of arguments to %1").arg(name));
        e = TMacroExpr();
        e.Kind = TMacroExprKind::Builtin;
        e.Builtin = builtin.Id;
        e.Operands = std::move(operands);
        return;
    }
    ToRoot(e);
}

// First, an unclosed block is reported at the innermost one's line. Then every Goto gets its
// label's index. Last, every expression of every instruction is resolved in code order; only a
// Call's Expr is a call target. FSub is moved out, so this compiler is not used again.
TMacroSub TSubCompiler::Finish()
{
    if (!FBlocks.empty()) {
        static const char *const names[] = {"If without End If", "While without Wend",
                                            "For without Next", "For Each without Next",
                                            "With without End With"};
        const TBlock &open = FBlocks.back();
        Fail(open.Line, QLatin1String(names[int(open.Kind)]));
    }
    for (const TPendingGoto &g : FGotos) {
        const auto it = FLabels.constFind(g.Label.toLower());
        if (it == FLabels.constEnd())
            Fail(g.Line, QString("Label \"%1\" is not defined").arg(g.Label));
        At(g.Instr).Jump = it.value();
    }
    for (TMacroInstr &in : FSub.Code) {
        if (in.Expr)
            Resolve(*in.Expr, in.Line, in.Op == TMacroOp::Call);
        if (in.Expr2)
            Resolve(*in.Expr2, in.Line, false);
        if (in.Expr3)
            Resolve(*in.Expr3, in.Line, false);
        for (TMacroExprPtr &item : in.Items)
            Resolve(*item, in.Line, false);
    }
    return std::move(FSub);
}

} // namespace

// Tokenizes each logical line, turning tokenizer faults into Syntax errors at that line. Outside a
// Sub only a "Sub Name" or "Sub Name()" header may appear. Inside one, "End Sub" alone finishes it
// and any other line goes to the Sub's compiler. Subs cannot nest, a name already in the module is
// refused, and the first error stops the whole module.
TMacroModulePtr CompileMacroModule(TMacroDialect dialect, const QString &name, const QString &text)
{
    auto module = std::make_shared<TMacroModule>(dialect, name);
    std::optional<TSubCompiler> sub;
    for (const TMacroLogicalLine &line : SplitMacroLines(text)) {
        QList<TMacroToken> tokens;
        try {
            tokens = TokenizeMacroLine(line.Text);
        } catch (const EMacroFault &e) {
            throw EMacroError(name, line.Line, TMacroErrorKind::Syntax, e.Message());
        }
        // A list of one token holds nothing but the line's end, so the line is empty.
        if (tokens.size() == 1 || Is(tokens[0], "rem"))
            continue;
        const bool isSub = Is(tokens[0], "sub");
        if (!sub) {
            // The header checks index only as far as the tokens checked before them allow, because
            // each line's list ends with its End token.
            if (!isSub || tokens[1].Type != TTok::Identifier)
                throw EMacroError(name, line.Line, TMacroErrorKind::Syntax,
                                  "Expected \"Sub\" and the name of a procedure");
            const QString subName = tokens[1].Text;
            int next = 2;
            if (tokens[next].Type == TTok::LParen && tokens[next + 1].Type == TTok::RParen)
                next += 2;
            if (tokens[next].Type != TTok::End)
                throw EMacroError(name, line.Line, TMacroErrorKind::Syntax,
                                  "A procedure takes no parameters here");
            if (module->FindSub(subName))
                throw EMacroError(name, line.Line, TMacroErrorKind::Syntax,
                                  QString("Sub %1 is defined twice").arg(subName));
            sub.emplace(dialect, name, subName, line.Line);
        } else if (Is(tokens[0], "end") && Is(tokens[1], "sub") && tokens[2].Type == TTok::End) {
            module->AddSub(sub->Finish());
            sub.reset();
        } else {
            sub->Line(tokens, line.Line);
        }
    }
    // A Sub still open when the text ends is reported at its Sub line.
    if (sub)
        throw EMacroError(name, sub->StartLine(), TMacroErrorKind::Syntax, "Sub without End Sub");
    return module;
}
