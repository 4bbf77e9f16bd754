/*
 * Builds a new module from a compiled one by deep-copying every Sub's instructions and expression
 * trees, then rewriting string literal values in the copy. MacroLiteralText reduces a text to its
 * shape and the list of its literals. ReuseMacroModule compares two such results and copies the
 * module. It then collects pointers to the copy's string literals in instruction order and checks
 * them against the old text before changing any. The source module is only read.
 */
#include "MacroModuleCopy.h"

namespace {

TMacroExprPtr CopyExpr(const TMacroExprPtr &e);

TMacroLink CopyLink(const TMacroLink &link)
{
    // Args is rebuilt rather than copied because each argument owns its value through a
    // unique_ptr.
    TMacroLink copy{link.Name, link.Parens, {}};
    for (const TMacroArg &arg : link.Args)
        copy.Args.push_back({arg.Name, CopyExpr(arg.Value)});
    return copy;
}

TMacroExprPtr CopyExpr(const TMacroExprPtr &e)
{
    // A null pointer copies to null, so absent parts such as a missing For step or a bare dialog
    // argument stay absent.
    if (!e)
        return nullptr;
    auto copy = std::make_unique<TMacroExpr>();
    copy->Kind = e->Kind;
    copy->Value = e->Value;
    copy->Name = e->Name;
    copy->Slot = e->Slot;
    copy->Unary = e->Unary;
    copy->Binary = e->Binary;
    copy->Builtin = e->Builtin;
    for (const TMacroExprPtr &operand : e->Operands)
        copy->Operands.push_back(CopyExpr(operand));
    copy->Base = e->Base;
    copy->Head = CopyLink(e->Head);
    for (const TMacroLink &link : e->Links)
        copy->Links.push_back(CopyLink(link));
    copy->RootName = e->RootName;
    return copy;
}

TMacroSub CopySub(const TMacroSub &sub)
{
    TMacroSub copy;
    copy.Name = sub.Name;
    copy.Line = sub.Line;
    for (const TMacroInstr &in : sub.Code) {
        // Each instruction is copied field by field because its expression pointers are
        // unique_ptrs, which cannot be copied with the struct.
        TMacroInstr c;
        c.Op = in.Op;
        c.Line = in.Line;
        c.Jump = in.Jump;
        c.Slot = in.Slot;
        c.Var = in.Var;
        c.Mode = in.Mode;
        c.Expr = CopyExpr(in.Expr);
        c.Expr2 = CopyExpr(in.Expr2);
        c.Expr3 = CopyExpr(in.Expr3);
        for (const TMacroExprPtr &item : in.Items)
            c.Items.push_back(CopyExpr(item));
        c.Separators = in.Separators;
        copy.Code.push_back(std::move(c));
    }
    copy.VariableNames = sub.VariableNames;
    copy.WithSlots = sub.WithSlots;
    copy.ForSlots = sub.ForSlots;
    copy.ForEachSlots = sub.ForEachSlots;
    return copy;
}

void CollectLiterals(TMacroExpr *e, std::vector<Variant *> &found);

void CollectLiterals(TMacroLink &link, std::vector<Variant *> &found)
{
    for (TMacroArg &arg : link.Args)
        CollectLiterals(arg.Value.get(), found);
}

void CollectLiterals(TMacroExpr *e, std::vector<Variant *> &found)
{
    // Visits a node before its operands, then Head, then the Links in order. Only Literal nodes
    // holding strings are collected, so number literals are never rewritten.
    if (!e)
        return;
    if (e->Kind == TMacroExprKind::Literal && e->Value.IsString())
        found.push_back(&e->Value);
    for (TMacroExprPtr &operand : e->Operands)
        CollectLiterals(operand.get(), found);
    CollectLiterals(e->Head, found);
    for (TMacroLink &link : e->Links)
        CollectLiterals(link, found);
}

// The string literals of the subs, in the order of their instructions and expressions.
std::vector<Variant *> Literals(std::vector<TMacroSub> &subs)
{
    std::vector<Variant *> found;
    for (TMacroSub &sub : subs)
        for (TMacroInstr &in : sub.Code) {
            // For each instruction, Expr, Expr2 and Expr3 come before Items. When this order does
            // not match the text's literal order, the comparison in ReuseMacroModule fails and no
            // module is reused.
            CollectLiterals(in.Expr.get(), found);
            CollectLiterals(in.Expr2.get(), found);
            CollectLiterals(in.Expr3.get(), found);
            for (TMacroExprPtr &item : in.Items)
                CollectLiterals(item.get(), found);
        }
    return found;
}

} // namespace

std::optional<TMacroLiteralText> MacroLiteralText(const QString &text)
{
    // Shape keeps every character outside literals, with each literal reduced to an empty pair of
    // quotes. Example: x = "a""b" gives Shape x = "" and one literal, a"b.
    TMacroLiteralText result;
    result.Shape.reserve(text.size());
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only reached outside literals, since the inner loop consumes them; such an apostrophe
        // may start a comment, so the text is refused.
        if (c == '\'')
            return std::nullopt;
        // Checks the first non-blank character of each line for Rem, without case. This also
        // refuses a line whose first word only begins with those letters, such as Remove.
        if (lineStart && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            if (text.mid(i, 3).compare("Rem", Qt::CaseInsensitive) == 0)
                return std::nullopt;
            lineStart = false;
        }
        if (c == '\r' || c == '\n')
            lineStart = true;
        if (c != '"') {
            result.Shape += c;
            continue;
        }
        QString literal;
        for (++i;; ++i) {
            // A literal must close on its own line; an open quote gives nullopt.
            if (i >= text.size() || text[i] == '\r' || text[i] == '\n')
                return std::nullopt;
            if (text[i] == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    literal += '"';
                    ++i;
                    continue;
                }
                break;
            }
            literal += text[i];
        }
        result.Shape += "\"\"";
        result.Literals << literal;
    }
    return result;
}

TMacroModulePtr ReuseMacroModule(const TMacroModule &module, const TMacroLiteralText &from,
                                 const TMacroLiteralText &to)
{
    // Texts whose shapes differ also differ outside their literals, so no copy is made.
    if (from.Shape != to.Shape || from.Literals.size() != to.Literals.size())
        return nullptr;
    std::vector<TMacroSub> subs;
    for (const TMacroSub &sub : module.Subs())
        subs.push_back(CopySub(sub));
    const std::vector<Variant *> literals = Literals(subs);
    // A count that differs from the text's means the module's literals do not map one to one onto
    // the written ones.
    if (qsizetype(literals.size()) != from.Literals.size())
        return nullptr;
    // Each module literal must equal the text literal at the same position, so the i-th one in the
    // copy is known to be the i-th written.
    for (qsizetype i = 0; i < from.Literals.size(); ++i)
        if (literals[size_t(i)]->ToString() != from.Literals[i])
            return nullptr;
    for (qsizetype i = 0; i < from.Literals.size(); ++i) {
        // Unchanged literals are skipped even when repeated. A changed literal must occur only
        // once in the old text: with the literals "a" and "a", changing the second to "b" returns
        // null. A null return discards the partly rewritten copy.
        if (to.Literals[i] == from.Literals[i])
            continue;
        if (from.Literals.count(from.Literals[i]) != 1)
            return nullptr;
        *literals[size_t(i)] = Variant(to.Literals[i]);
    }
    // The copy keeps the source's dialect and name, and its Subs keep their order.
    auto copy = std::make_shared<TMacroModule>(module.Dialect(), module.Name());
    for (TMacroSub &sub : subs)
        copy->AddSub(std::move(sub));
    return copy;
}
