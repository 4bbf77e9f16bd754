// The filter is parsed by recursive descent into a small tree; each comparison is resolved at
// compile time into one of four ways of comparing, so that evaluating a record only fetches
// values and compares them. A run of AND (or OR) is one node with a list of operands, so only
// brackets and NOT make the tree deeper, and they are limited to MaxNesting levels.
#include "Filter.h"

#include "DataError.h"
#include "FilterLexer.h"
#include "ValueText.h"

#include <QLocale>

namespace {

enum class TOp { Eq, Ne, Lt, Gt, Le, Ge };
enum class TMode { Number, Text, Ordinal, Boolean };

TOp OpFromText(const QString &t)
{
    if (t == "=") return TOp::Eq;
    if (t == "<>") return TOp::Ne;
    if (t == "<") return TOp::Lt;
    if (t == ">") return TOp::Gt;
    if (t == "<=") return TOp::Le;
    return TOp::Ge;
}

// The operator seen from the other side: 5<X is X>5.
TOp Mirror(TOp op)
{
    switch (op) {
    case TOp::Lt: return TOp::Gt;
    case TOp::Gt: return TOp::Lt;
    case TOp::Le: return TOp::Ge;
    case TOp::Ge: return TOp::Le;
    default: return op;
    }
}

bool Holds(TOp op, int c)
{
    switch (op) {
    case TOp::Eq: return c == 0;
    case TOp::Ne: return c != 0;
    case TOp::Lt: return c < 0;
    case TOp::Gt: return c > 0;
    case TOp::Le: return c <= 0;
    case TOp::Ge: return c >= 0;
    }
    return false;
}

template <typename T> int Compare(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

TMode ModeOf(TFieldType type)
{
    if (type == ftBoolean)
        return TMode::Boolean;
    switch (StorageOf(type)) {
    case TStorage::Integer:
    case TStorage::Real: return TMode::Number;
    case TStorage::Date:
    case TStorage::Time:
    case TStorage::DateTime: return TMode::Ordinal;
    default: return TMode::Text;
    }
}

bool TextTruth(const QString &text, bool &value)
{
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "t" || t == "yes" || t == "y" || t == "1")
        value = true;
    else if (t == "false" || t == "f" || t == "no" || t == "n" || t == "0")
        value = false;
    else
        return false;
    return true;
}

} // namespace

struct TFilter::TNode {
    enum TKind { And, Or, Not, Compare, Constant } Kind;
    std::vector<std::unique_ptr<TNode>> Operands; // And, Or: all of them; Not: the one
    // Compare: field L against field R (R >= 0) or against the constant.
    int L = -1, R = -1;
    TFieldType LType = ftUnknown, RType = ftUnknown;
    TOp Op = TOp::Eq;
    TMode Mode = TMode::Text;
    TFieldValue Const;
    bool Blank = false;
    bool Value = false; // Constant
};

namespace {

using TNode = TFilter::TNode;

class TParser {
public:
    TParser(const QString &text, const std::vector<TFieldDef> &fields, const QString &dateFormat)
        : FText(text), FFields(fields), FDateFormat(dateFormat), FTokens(LexFilter(text)) {}

    std::unique_ptr<TNode> Parse()
    {
        auto node = ParseOr();
        if (Peek().Kind != TFilterToken::End)
            Fail(Peek(), "unexpected " + Describe(Peek()));
        return node;
    }

private:
    const QString &FText;
    const std::vector<TFieldDef> &FFields;
    const QString &FDateFormat;
    std::vector<TFilterToken> FTokens;
    size_t FAt = 0;

    struct TOperand {
        int Field = -1;
        TFilterToken Token;
    };

    const TFilterToken &Peek() const { return FTokens[FAt]; }
    const TFilterToken &Take() { return FTokens[FAt < FTokens.size() - 1 ? FAt++ : FAt]; }

    bool PeekKeyword(const char *word) const
    {
        return Peek().Kind == TFilterToken::Name
               && Peek().Value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0
               && FieldIndex(Peek().Value) < 0;
    }

    [[noreturn]] void Fail(const TFilterToken &at, const QString &what) const
    {
        throw EDatabaseError(
            QString("Error in filter \"%1\" at position %2: %3").arg(FText).arg(at.Pos).arg(what));
    }

    [[noreturn]] void FailText(const QString &what) const
    {
        throw EDatabaseError(QString("Error in filter \"%1\": %2").arg(FText, what));
    }

    static QString Describe(const TFilterToken &t)
    {
        switch (t.Kind) {
        case TFilterToken::End: return "end of filter";
        case TFilterToken::Text: return "text '" + t.Value + "'";
        case TFilterToken::QuotedName: return "\"" + t.Value + "\"";
        default: return "\"" + t.Value + "\"";
        }
    }

    int FieldIndex(const QString &name) const
    {
        for (size_t i = 0; i < FFields.size(); ++i)
            if (FFields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Brackets and NOT within one another; deeper filters are refused before they can use up
    // the stack.
    static constexpr int MaxNesting = 256;
    int FDepth = 0;

    struct TNesting {
        TParser &P;
        TNesting(TParser &p, const TFilterToken &at) : P(p)
        {
            if (++P.FDepth > MaxNesting)
                P.Fail(at, "expression nested too deeply");
        }
        ~TNesting() { --P.FDepth; }
    };

    // The operands joined by `keyword` (AND, OR): one node for the whole run.
    template <typename ParseOperandFn>
    std::unique_ptr<TNode> ParseRun(TNode::TKind kind, const char *keyword, ParseOperandFn parseOperand)
    {
        auto first = parseOperand();
        if (!PeekKeyword(keyword))
            return first;
        auto node = std::make_unique<TNode>();
        node->Kind = kind;
        node->Operands.push_back(std::move(first));
        while (PeekKeyword(keyword)) {
            Take();
            node->Operands.push_back(parseOperand());
        }
        return node;
    }

    std::unique_ptr<TNode> ParseOr()
    {
        return ParseRun(TNode::Or, "OR", [this] { return ParseAnd(); });
    }

    std::unique_ptr<TNode> ParseAnd()
    {
        return ParseRun(TNode::And, "AND", [this] { return ParseNot(); });
    }

    std::unique_ptr<TNode> ParseNot()
    {
        if (PeekKeyword("NOT")) {
            const TNesting nesting(*this, Take());
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::Not;
            node->Operands.push_back(ParseNot());
            return node;
        }
        if (Peek().Kind == TFilterToken::LParen) {
            const TNesting nesting(*this, Take());
            auto node = ParseOr();
            if (Peek().Kind != TFilterToken::RParen)
                Fail(Peek(), "\")\" expected instead of " + Describe(Peek()));
            Take();
            return node;
        }
        return ParseComparison();
    }

    TOperand ParseOperand()
    {
        const TFilterToken &t = Take();
        TOperand op;
        op.Token = t;
        switch (t.Kind) {
        case TFilterToken::Name:
        case TFilterToken::QuotedName:
            op.Field = FieldIndex(t.Value);
            if (op.Field < 0 && !(t.Kind == TFilterToken::Name && IsFilterKeyword(t.Value)))
                FailText(QString("field \"%1\" not found").arg(t.Value));
            if (op.Field < 0 && !(t.Value.compare("TRUE", Qt::CaseInsensitive) == 0
                                  || t.Value.compare("FALSE", Qt::CaseInsensitive) == 0))
                Fail(t, "a field or a value expected instead of " + Describe(t));
            return op;
        case TFilterToken::Number:
        case TFilterToken::Text: return op;
        default: Fail(t, "a field or a value expected instead of " + Describe(t));
        }
    }

    std::unique_ptr<TNode> ParseComparison()
    {
        TOperand left = ParseOperand();
        if (Peek().Kind != TFilterToken::Op)
            Fail(Peek(), "a comparison operator expected instead of " + Describe(Peek()));
        TOp op = OpFromText(Take().Value);
        TOperand right = ParseOperand();
        if (left.Field < 0 && right.Field >= 0) {
            std::swap(left, right);
            op = Mirror(op);
        }
        auto node = std::make_unique<TNode>();
        node->Op = op;
        if (left.Field < 0) {
            // Two constants: decide now, comparing them as texts or numbers.
            node->Kind = TNode::Constant;
            const bool numbers = left.Token.Kind == TFilterToken::Number && right.Token.Kind == TFilterToken::Number;
            const int c = numbers ? Compare(left.Token.Value.toDouble(), right.Token.Value.toDouble())
                                  : Compare(left.Token.Value, right.Token.Value);
            node->Value = Holds(op, c);
            return node;
        }
        node->Kind = TNode::Compare;
        node->L = left.Field;
        node->LType = FFields[size_t(left.Field)].Type;
        CheckComparable(node->LType, left.Token);
        if (right.Field >= 0) {
            node->R = right.Field;
            node->RType = FFields[size_t(right.Field)].Type;
            CheckComparable(node->RType, right.Token);
            const TMode a = ModeOf(node->LType), b = ModeOf(node->RType);
            node->Mode = (a == b && (a != TMode::Ordinal || StorageOf(node->LType) == StorageOf(node->RType)))
                             ? a : (a == TMode::Number && b == TMode::Number ? a : TMode::Text);
            return node;
        }
        node->Mode = ModeOf(node->LType);
        ResolveConstant(*node, left.Token, right.Token);
        return node;
    }

    void CheckComparable(TFieldType type, const TFilterToken &t) const
    {
        if (StorageOf(type) == TStorage::Binary)
            FailText(QString("field \"%1\" of type %2 cannot be compared").arg(t.Value, FieldTypeName(type)));
    }

    [[noreturn]] void Mismatch(const TFilterToken &field, const TFilterToken &value, const char *what) const
    {
        FailText(QString("%1 is not %2 for field \"%3\"").arg(Describe(value), QLatin1String(what), field.Value));
    }

    void ResolveConstant(TNode &node, const TFilterToken &field, const TFilterToken &value) const
    {
        const bool isText = value.Kind == TFilterToken::Text;
        const bool isName = value.Kind == TFilterToken::Name; // TRUE or FALSE
        if (isText && value.Value.trimmed().isEmpty() && node.Mode != TMode::Text) {
            node.Blank = true;
            return;
        }
        switch (node.Mode) {
        case TMode::Number: {
            bool ok = false;
            const double d = QLocale::c().toDouble(value.Value.trimmed(), &ok);
            if (isName || !ok)
                Mismatch(field, value, "a number");
            node.Const = TFieldValue::Real(d);
            break;
        }
        case TMode::Boolean: {
            bool b = false;
            if (!TextTruth(value.Value, b))
                Mismatch(field, value, "a boolean value");
            node.Const = TFieldValue::Integer(b ? 1 : 0);
            break;
        }
        case TMode::Ordinal: {
            qint64 v = 0;
            bool ok = false;
            if (isText) {
                switch (StorageOf(node.LType)) {
                case TStorage::Date: ok = ParseDateText(value.Value, FDateFormat, v); break;
                case TStorage::Time: ok = ParseTimeText(value.Value.trimmed(), v); break;
                default: ok = ParseDateTimeText(value.Value, FDateFormat, v); break;
                }
            }
            if (!ok)
                Mismatch(field, value, StorageOf(node.LType) == TStorage::Time ? "a time" : "a date");
            node.Const = TFieldValue::Integer(v);
            break;
        }
        case TMode::Text:
            node.Const = TFieldValue::Text(isName ? (value.Value.compare("TRUE", Qt::CaseInsensitive) == 0
                                                         ? QString("True") : QString("False"))
                                                  : value.Value);
            break;
        }
    }
};

double NumberOf(const TFieldValue &v, bool &ok)
{
    ok = true;
    if (v.IsInteger())
        return double(v.ToInteger());
    if (v.IsReal())
        return v.ToReal();
    if (v.IsText())
        return QLocale::c().toDouble(v.ToText().trimmed(), &ok);
    ok = false;
    return 0;
}

QString TextOf(const TFieldValue &v, TFieldType type)
{
    if (v.IsText())
        return v.ToText();
    return ValueText(v, type, QString("yyyy-MM-dd"));
}

bool Evaluate(const TNode &n, const TFieldValue *record)
{
    switch (n.Kind) {
    case TNode::And:
        for (const auto &operand : n.Operands)
            if (!Evaluate(*operand, record))
                return false;
        return true;
    case TNode::Or:
        for (const auto &operand : n.Operands)
            if (Evaluate(*operand, record))
                return true;
        return false;
    case TNode::Not: return !Evaluate(*n.Operands.front(), record);
    case TNode::Constant: return n.Value;
    case TNode::Compare: break;
    }
    const TFieldValue &a = record[n.L];
    if (n.Blank)
        return n.Op == TOp::Eq ? a.IsNull() : (n.Op == TOp::Ne ? !a.IsNull() : false);
    const TFieldValue &b = n.R >= 0 ? record[n.R] : n.Const;
    if (n.Mode == TMode::Text)
        return Holds(n.Op, Compare(a.IsNull() ? QString() : TextOf(a, n.LType),
                                   b.IsNull() ? QString() : TextOf(b, n.RType)));
    if (a.IsNull() || b.IsNull())
        return false;
    switch (n.Mode) {
    case TMode::Number: {
        bool okA, okB;
        const double x = NumberOf(a, okA), y = NumberOf(b, okB);
        return okA && okB && Holds(n.Op, Compare(x, y));
    }
    case TMode::Boolean: {
        bool okA, okB;
        return Holds(n.Op, Compare(NumberOf(a, okA) != 0, NumberOf(b, okB) != 0));
    }
    default:
        if (!a.IsInteger() || !b.IsInteger())
            return false;
        return Holds(n.Op, Compare(a.ToInteger(), b.ToInteger()));
    }
}

} // namespace

TFilter::TFilter(const QString &text, const std::vector<TFieldDef> &fields, const QString &dateFormat)
    : FRoot(TParser(text, fields, dateFormat).Parse())
{
}

TFilter::~TFilter() = default;

bool TFilter::Matches(const TFieldValue *record) const
{
    return Evaluate(*FRoot, record);
}
