/*
 * Runs one compiled Sub. TMacroRun holds the Sub's variables and its With, For and For Each slots.
 * Execute steps through the instruction list by index, and Step returns the next index, so a jump
 * is just a new index. Eval evaluates expressions recursively and passes call chains link by link
 * to the objects through Invoke; each call borrows an argument list from the context's reusable
 * lists. Execute catches each instruction's errors and either throws an EMacroError or, after On
 * Error Resume Next, logs the error and goes on to the next instruction.
 */
#include "MacroRuntime.h"

#include "AutoObject.h"
#include "MacroBuiltins.h"
#include "MacroError.h"
#include "MacroFiles.h"
#include "MacroValue.h"

#include <utility>

namespace {

// How a chain's last link is used: for its value, as a statement, or as the target of an
// assignment.
enum class TChainUse { Value, Call, Put };

// One call's argument list, taken from the run's lists for as long as the call lasts.
struct TArgList {
    // Take in the constructor and Release in the destructor pair up on every path, exceptions
    // included. Argument expressions that make calls of their own therefore nest their lists, and
    // the lists are reused last in, first out.
    explicit TArgList(TMacroArgLists &lists) : Lists(lists), Args(lists.Take()) {}
    ~TArgList() { Lists.Release(); }
    TArgList(const TArgList &) = delete;
    TArgList &operator=(const TArgList &) = delete;
    TMacroArgLists &Lists;
    TCallArgs &Args;
};

// An unknown member takes the kind the caller chose, Failed and Disconnected become Failed, and
// any value the switch misses also falls to Failed.
TMacroErrorKind FromOleKind(TOleErrorKind kind, TMacroErrorKind unknownMember)
{
    switch (kind) {
    case TOleErrorKind::UnknownMember: return unknownMember;
    case TOleErrorKind::UnknownArgument: return TMacroErrorKind::UnknownArgument;
    case TOleErrorKind::BadArgument: return TMacroErrorKind::BadArgument;
    case TOleErrorKind::Failed:
    case TOleErrorKind::Disconnected: break;
    }
    return TMacroErrorKind::Failed;
}

class TMacroRun {
public:
    TMacroRun(const TMacroModule &module, const TMacroSub &sub, TMacroRunContext &context);
    void Execute();

private:
    // Ready stays false until ForInit has run for the slot. A ForTest or ForNext reached without
    // it throws instead of comparing against empty limits.
    struct TForState {
        Variant Limit;
        Variant Step;
        bool Ready = false;
    };
    // ForEachInit gathers all the Items at once; Next is the index of the next item to hand out.
    struct TForEachState {
        QList<Variant> Items;
        int Next = 0;
        bool Ready = false;
    };

    const TMacroSub &FSub;
    TMacroRunContext &FContext;
    // The root of chains that begin with a global name (Selection, Documents, Insert, ...).
    const Variant FRoot;
    const TMacroDialect FDialect;
    const TMacroModule &FModule;
    // The name the Sub's errors are logged under, put together at the first error.
    mutable QString FName;
    // Indexed by slot, like VariableNames; FStringVar is nonzero for slots whose name ends in "$".
    std::vector<Variant> FVars;
    std::vector<char> FStringVar;
    std::vector<Variant> FWith;
    std::vector<TForState> FFor;
    std::vector<TForEachState> FForEach;
    bool FResumeNext = false;
    // With `On Error Resume Next`, a call, assignment or Set statement lets the objects leave
    // the error they fail with here instead of throwing it (TCallArgs::Failure): the rest of
    // the statement then does nothing (no call, no built-in function, no assignment) and the
    // error is logged as a thrown one would be.
    TCallFailure FSoft;
    bool FSoftAllowed = false;
    // What an unknown member of the object called last stands for (a member, a command, an
    // object): an error of the word processor's objects passes up to Execute as it was thrown,
    // and is told apart there by this.
    TMacroErrorKind FUnknownMemberKind = TMacroErrorKind::UnknownMember;

    const QString &Name() const
    {
        // Built at the first use, so runs that never fail or stop never put the name together.
        if (FName.isEmpty())
            FName = MacroRunName(FModule, FSub);
        return FName;
    }
    size_t Step(const TMacroInstr &in, size_t pc);
    void Failed(const TMacroInstr &in, TMacroErrorKind kind, const QString &text);
    void ThrowIfInterrupted(const TMacroInstr &in) const;
    // The interrupt is looked at when the step count has none of these bits set.
    static constexpr unsigned InterruptCheckSteps = 0xFF;
    void FailedSoftly(const TMacroInstr &in);

    Variant Eval(const TMacroExpr &e);
    Variant EvalChain(const TMacroExpr &e, TChainUse use, const Variant *value);
    void EvalArgs(const TMacroLink &link, TCallArgs &args);
    Variant Invoke(const Variant &object, const QString &name, TInvokeKind kind,
                   const TCallArgs &args, TMacroErrorKind unknownMember);
    void Store(int slot, const Variant &value);
    void Assign(const TMacroExpr &target, const Variant &value);
    qint64 FileNumber(const TMacroInstr &in) { return MacroValue::ToWhole(Eval(*in.Expr)); }
};

TMacroRun::TMacroRun(const TMacroModule &module, const TMacroSub &sub, TMacroRunContext &context)
    : FSub(sub), FContext(context), FRoot(context.Root), FDialect(module.Dialect()), FModule(module),
      FWith(size_t(sub.WithSlots)), FFor(size_t(sub.ForSlots)), FForEach(size_t(sub.ForEachSlots))
{
    // String variables start as an empty string. Number variables start as 0 in WordBasic and as
    // Empty in VBA.
    for (const QString &name : sub.VariableNames) {
        const bool isString = name.endsWith('$');
        FStringVar.push_back(isString);
        if (isString)
            FVars.emplace_back(QString());
        else if (FDialect == TMacroDialect::WordBasic)
            FVars.emplace_back(qint64(0));
        else
            FVars.emplace_back();
    }
}

void TMacroRun::Execute()
{
    const std::vector<TMacroInstr> &code = FSub.Code;
    size_t pc = 0;
    unsigned steps = 0;
    while (pc < code.size()) {
        const TMacroInstr &in = code[pc];
        // The first check happens at step 256. The counter is unsigned, so wrapping round only
        // restarts the cycle.
        if ((++steps & InterruptCheckSteps) == 0) {
            if (FContext.DoEvents)
                FContext.DoEvents();
            ThrowIfInterrupted(in);
        }
        // Reset for each instruction: soft failures are allowed only after Resume Next, and only
        // for Call, Assign and SetAssign.
        FUnknownMemberKind = TMacroErrorKind::UnknownMember;
        FSoftAllowed = FResumeNext
            && (in.Op == TMacroOp::Call || in.Op == TMacroOp::Assign || in.Op == TMacroOp::SetAssign);
        try {
            const size_t next = Step(in, pc);
            // After a soft failure the run continues at pc + 1 below, not at the index Step
            // returned.
            if (!FSoft.Failed) {
                pc = next;
                continue;
            }
            FailedSoftly(in);
        } catch (const EMacroInterrupted &) {
            throw;
        } catch (const EMacroError &e) {
            // An EMacroError already carries its macro name and line and is logged with them
            // unchanged.
            if (!FResumeNext)
                throw;
            if (FSoft.Failed)
                FailedSoftly(in);
            else
                FContext.Log.Append({e.Macro(), e.Line(), e.Kind(), e.Text()});
        } catch (const EMacroFault &e) {
            Failed(in, e.Kind(), e.Message());
        } catch (const EOleError &e) {
            Failed(in, FromOleKind(e.Kind(), FUnknownMemberKind), e.Message());
        } catch (const Exception &e) {
            Failed(in, TMacroErrorKind::Runtime, e.Message());
        } catch (const std::exception &e) {
            Failed(in, TMacroErrorKind::Runtime, QString::fromLocal8Bit(e.what()));
        }
        // Every handled error goes on with the next instruction, whatever jump the failing one
        // had.
        ++pc;
    }
}

void TMacroRun::ThrowIfInterrupted(const TMacroInstr &in) const
{
    if (FContext.Interrupted)
        throw EMacroInterrupted(Name(), in.Line, TMacroErrorKind::Runtime, "The macro was interrupted");
}

void TMacroRun::FailedSoftly(const TMacroInstr &in)
{
    // exchange clears FSoft before Failed runs, so Failed does not come back here and the next
    // instruction starts with no pending failure.
    const TCallFailure failure = std::exchange(FSoft, TCallFailure());
    Failed(in, FromOleKind(failure.Kind, FUnknownMemberKind), failure.Message);
}

void TMacroRun::Failed(const TMacroInstr &in, TMacroErrorKind kind, const QString &text)
{
    // An error that followed a call's failure in the same statement: the failure is the one.
    if (FSoft.Failed) {
        FailedSoftly(in);
        return;
    }
    // Without Resume Next the error stops the Sub; with it, the error is only logged.
    if (!FResumeNext)
        throw EMacroError(Name(), in.Line, kind, text);
    FContext.Log.Append({Name(), in.Line, kind, text});
}

size_t TMacroRun::Step(const TMacroInstr &in, size_t pc)
{
    using namespace MacroValue;
    switch (in.Op) {
    case TMacroOp::Call:
        EvalChain(*in.Expr, TChainUse::Call, nullptr);
        break;
    case TMacroOp::Assign: {
        // The right side is evaluated first; if a call in it failed softly, nothing is assigned.
        const Variant value = Eval(*in.Expr2);
        if (!FSoft.Failed)
            Assign(*in.Expr, value);
        break;
    }
    case TMacroOp::SetAssign: {
        const Variant value = Eval(*in.Expr2);
        if (FSoft.Failed)
            break;
        // Empty passes as well as objects, so Set can clear a variable.
        if (!value.IsObject() && !value.IsEmpty())
            ThrowMacroRuntime("Object required: Set takes an object");
        Assign(*in.Expr, value);
        break;
    }
    case TMacroOp::Jump: return size_t(in.Jump);
    case TMacroOp::JumpIfFalse: return IsTrue(Eval(*in.Expr)) ? pc + 1 : size_t(in.Jump);
    case TMacroOp::ForInit: {
        const Variant start = Eval(*in.Expr);
        const Variant limit = Eval(*in.Expr2);
        const Variant step = in.Expr3 ? Eval(*in.Expr3) : Variant(qint64(1));
        // The converted results are discarded; the values are stored as they were evaluated.
        ToNumber(start);
        ToNumber(limit);
        ToNumber(step);
        Store(in.Var, start);
        FFor[size_t(in.Slot)] = {limit, step, true};
        break;
    }
    case TMacroOp::ForTest: {
        const TForState &loop = FFor[size_t(in.Slot)];
        if (!loop.Ready)
            ThrowMacroRuntime("For loop not initialized");
        const double v = ToNumber(FVars[size_t(in.Var)]);
        const double limit = ToNumber(loop.Limit);
        // A negative step counts down. With Step -1 from 3 to 1, the loop leaves when v reaches 0,
        // since 0 < 1. A zero step is tested like a positive one.
        const bool past = ToNumber(loop.Step) >= 0 ? v > limit : v < limit;
        return past ? size_t(in.Jump) : pc + 1;
    }
    case TMacroOp::ForNext: {
        const TForState &loop = FFor[size_t(in.Slot)];
        if (!loop.Ready)
            ThrowMacroRuntime("For loop not initialized");
        // Adds with the dialect's rules; Store then applies the WordBasic type check to the new
        // value.
        Store(in.Var, Binary(TMacroBinaryOp::Add, FVars[size_t(in.Var)], loop.Step, FDialect));
        return size_t(in.Jump);
    }
    case TMacroOp::ForEachInit: {
        const Variant collection = Eval(*in.Expr);
        // The collection is read through Count and then Item(1) to Item(Count) before the loop
        // starts, so changing the collection inside the loop does not change the items visited.
        const qint64 count = ToWhole(
            Invoke(collection, "Count", TInvokeKind::PropertyGet, {}, TMacroErrorKind::UnknownMember));
        TForEachState state;
        for (qint64 i = 1; i <= count; ++i)
            state.Items.append(Invoke(collection, "Item", TInvokeKind::Method, {Variant(i)},
                                      TMacroErrorKind::UnknownMember));
        state.Ready = true;
        FForEach[size_t(in.Slot)] = std::move(state);
        break;
    }
    case TMacroOp::ForEachNext: {
        TForEachState &loop = FForEach[size_t(in.Slot)];
        if (!loop.Ready)
            ThrowMacroRuntime("For Each loop not initialized");
        // When the items run out the state returns to not ready, so ForEachNext without a new
        // ForEachInit throws.
        if (loop.Next >= loop.Items.size()) {
            loop = TForEachState();
            return size_t(in.Jump);
        }
        Store(in.Var, loop.Items[loop.Next++]);
        break;
    }
    case TMacroOp::WithEnter: {
        const Variant object = Eval(*in.Expr);
        if (!object.IsObject())
            ThrowMacroRuntime("Object required: With takes an object");
        FWith[size_t(in.Slot)] = object;
        break;
    }
    case TMacroOp::WithLeave: FWith[size_t(in.Slot)] = Variant(); break;
    case TMacroOp::ResumeNext: FResumeNext = true; break;
    case TMacroOp::DoEvents:
        if (FContext.DoEvents)
            FContext.DoEvents();
        ThrowIfInterrupted(in);
        break;
    case TMacroOp::Open:
        FContext.Files.Open(ToText(Eval(*in.Expr), FDialect), in.Mode, ToWhole(Eval(*in.Expr2)));
        break;
    case TMacroOp::Close:
        // With no numbers every file is closed; otherwise each number is closed in turn.
        if (in.Items.empty())
            FContext.Files.CloseAll();
        for (const TMacroExprPtr &number : in.Items)
            FContext.Files.Close(ToWhole(Eval(*number)));
        break;
    case TMacroOp::Input: {
        const qint64 number = FileNumber(in);
        for (const TMacroExprPtr &target : in.Items) {
            // Input targets are variables, so their Slot indexes FStringVar.
            const bool isString = FStringVar[size_t(target->Slot)];
            Variant value = FContext.Files.Input(number, isString);
            // In WordBasic, text read for a number variable goes through Val, so Store receives a
            // number instead of failing its type check.
            if (!isString && value.IsString() && FDialect == TMacroDialect::WordBasic)
                value = Val(value.ToString());
            Store(target->Slot, value);
        }
        break;
    }
    case TMacroOp::LineInput: {
        const qint64 number = FileNumber(in);
        Store(in.Items[0]->Slot, Variant(FContext.Files.LineInput(number)));
        break;
    }
    case TMacroOp::Print: {
        const qint64 number = FileNumber(in);
        QList<Variant> values;
        // All items are evaluated before anything is printed.
        for (const TMacroExprPtr &item : in.Items)
            values.append(Eval(*item));
        FContext.Files.Print(number, values, in.Separators, FDialect);
        break;
    }
    }
    return pc + 1;
}

void TMacroRun::Store(int slot, const Variant &value)
{
    // After a soft failure nothing is stored, so the variable keeps its value.
    if (FSoft.Failed)
        return;
    Variant &var = FVars[size_t(slot)];
    // A string variable takes any value as text. In WordBasic a number variable rejects text and
    // objects and stores a Boolean as its integer value. VBA variables take any value.
    if (FStringVar[size_t(slot)]) {
        var = Variant(MacroValue::ToText(value, FDialect));
    } else if (FDialect == TMacroDialect::WordBasic) {
        if (value.IsString() || value.IsObject())
            ThrowMacroRuntime(QString("Type mismatch: %1 holds numbers")
                                  .arg(FSub.VariableNames[size_t(slot)]));
        var = value.type() == Variant::Type::Boolean ? Variant(value.ToInteger()) : value;
    } else {
        var = value;
    }
}

void TMacroRun::Assign(const TMacroExpr &target, const Variant &value)
{
    if (target.Kind == TMacroExprKind::Variable)
        Store(target.Slot, value);
    else
        EvalChain(target, TChainUse::Put, &value);
}

Variant TMacroRun::Eval(const TMacroExpr &e)
{
    switch (e.Kind) {
    case TMacroExprKind::Literal: return e.Value;
    case TMacroExprKind::Variable: return FVars[size_t(e.Slot)];
    case TMacroExprKind::UnknownConstant:
        // An unknown wd constant fails only when it is evaluated, so lines that never run are not
        // affected.
        throw EMacroFault(TMacroErrorKind::UnknownConstant,
                          QString("Word has no constant \"%1\"").arg(e.Name));
    case TMacroExprKind::Unary: return MacroValue::Unary(e.Unary, Eval(*e.Operands[0]), FDialect);
    case TMacroExprKind::Binary: {
        // The left operand is evaluated before the right, and both are always evaluated, And and
        // Or included.
        const Variant a = Eval(*e.Operands[0]);
        return MacroValue::Binary(e.Binary, a, Eval(*e.Operands[1]), FDialect);
    }
    case TMacroExprKind::Builtin: {
        // After a soft failure the built-in is not called and Empty stands for its result.
        if (FSoft.Failed)
            return Variant();
        QList<Variant> args;
        for (const TMacroExprPtr &operand : e.Operands)
            args.append(Eval(*operand));
        return CallMacroBuiltin(e.Builtin, args, FDialect, FContext.Files);
    }
    case TMacroExprKind::Chain: return EvalChain(e, TChainUse::Value, nullptr);
    }
    return Variant();
}

void TMacroRun::EvalArgs(const TMacroLink &link, TCallArgs &args)
{
    for (const TMacroArg &arg : link.Args) {
        // A bare dialog argument (".Run") means 1.
        Variant value = arg.Value ? Eval(*arg.Value) : Variant(qint64(1));
        // Positional and named arguments go to separate lists, each in written order.
        if (arg.Name.isEmpty())
            args.Positional.append(std::move(value));
        else
            args.Named.append(TNamedArg{arg.Name, std::move(value)});
    }
}

Variant TMacroRun::Invoke(const Variant &object, const QString &name, TInvokeKind kind,
                          const TCallArgs &args, TMacroErrorKind unknownMember)
{
    // After a soft failure later links are skipped and Empty is returned.
    if (FSoft.Failed)
        return Variant();
    if (!object.IsObject())
        ThrowMacroRuntime(QString("Object required for \"%1\"").arg(name));
    // Set before the call so that, if the call throws, Execute gives an unknown member the kind
    // chosen for this call.
    FUnknownMemberKind = unknownMember;
    return object.ToObject()->Invoke(name, kind, args);
}

Variant TMacroRun::EvalChain(const TMacroExpr &e, TChainUse use, const Variant *value)
{
    Variant current;
    // The object the next link is called on: the chain's base where it is kept, not a copy.
    const Variant *object = &current;
    switch (e.Base) {
    case TMacroChainBase::Root: object = &FRoot; break;
    case TMacroChainBase::Variable: object = &FVars[size_t(e.Slot)]; break;
    case TMacroChainBase::With:
        object = &FWith[size_t(e.Slot)];
        if (!object->IsObject())
            ThrowMacroRuntime(QString("\".%1\" has no With object").arg(e.Links[0].Name));
        break;
    // Name bases should have been resolved when the Sub was compiled; one reaching here fails.
    case TMacroChainBase::Name: ThrowMacroRuntime(QString("Unresolved name %1").arg(e.Head.Name));
    }
    const size_t n = e.Links.size();
    if (n == 0) {
        current = *object;
        // A chain with no links is its base alone; a Put stores into the base variable.
        if (use == TChainUse::Put && e.Base == TMacroChainBase::Variable)
            Store(e.Slot, *value);
        return current;
    }
    for (size_t i = 0; i < n; ++i) {
        const TMacroLink &link = e.Links[i];
        const bool last = i + 1 == n;
        // Each link borrows its own argument list, which is released at the end of the iteration.
        const TArgList taken(FContext.ArgLists);
        TCallArgs &args = taken.Args;
        EvalArgs(link, args);
        if (FSoft.Failed)
            return Variant();
        // ResultUsed is false only for the last link of a statement or an assignment, where the
        // result is dropped.
        args.ResultUsed = !last || use == TChainUse::Value;
        if (FSoftAllowed)
            args.Failure = &FSoft;
        // A link without parentheses or arguments is a property get. The last link of a Call
        // statement is always a method. The last link of an assignment is a property put, with the
        // new value appended as the last positional argument.
        TInvokeKind kind = link.Parens || !link.Args.empty() ? TInvokeKind::Method
                                                             : TInvokeKind::PropertyGet;
        if (last && use == TChainUse::Call)
            kind = TInvokeKind::Method;
        if (last && use == TChainUse::Put) {
            kind = TInvokeKind::PropertyPut;
            args.Positional.append(*value);
        }
        TMacroErrorKind unknown = TMacroErrorKind::UnknownMember;
        // An unknown first global name is an unknown command in WordBasic, or in VBA when a
        // statement is that name alone, as in Foo. Otherwise, as in Foo.Bar, it is an unknown
        // object.
        if (i == 0 && e.RootName)
            unknown = FDialect == TMacroDialect::WordBasic || (use == TChainUse::Call && n == 1)
                ? TMacroErrorKind::UnknownCommand
                : TMacroErrorKind::UnknownObject;
        current = Invoke(*object, link.Name, kind, args, unknown);
        // The next link is called on this link's result.
        object = &current;
        if (FSoft.Failed)
            return Variant();
    }
    return current;
}

} // namespace

TCallArgs &TMacroArgLists::Take()
{
    // FTaken counts the lists in use. A new list is allocated only when all are taken, so the
    // deepest nesting decides how many exist.
    if (FTaken == FLists.size())
        FLists.push_back(std::make_unique<TCallArgs>());
    return *FLists[FTaken++];
}

void TMacroArgLists::Release()
{
    // Lists must be released in the reverse order of taking, as TArgList's scopes do. Clearing the
    // list makes the next Take start empty, with no stale failure target.
    TCallArgs &args = *FLists[--FTaken];
    args.Positional.clear();
    args.Named.clear();
    args.ResultUsed = false;
    args.Failure = nullptr;
}

QString MacroRunName(const TMacroModule &module, const TMacroSub &sub)
{
    // VBA names join module and Sub with a dot, as in Module1.Main; a WordBasic macro is named by
    // its module alone.
    if (module.Dialect() == TMacroDialect::Vba)
        return module.Name() + "." + sub.Name;
    return module.Name();
}

void RunMacroSub(const TMacroModule &module, const TMacroSub &sub, TMacroRunContext &context)
{
    // Each run starts with fresh variables and slots. Files, argument lists, log and interrupt
    // live in the context and outlast the run.
    TMacroRun(module, sub, context).Execute();
}
