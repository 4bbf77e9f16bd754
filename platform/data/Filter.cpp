// The filter is parsed by recursive descent into a small tree; each comparison is resolved at
// compile time into one of four ways of comparing, so that evaluating a record only fetches
// values and compares them. A run of AND (or OR) is one node with a list of operands, so only
// brackets and NOT make the tree deeper, and they are limited to MaxNesting levels.
#include "Filter.h"

#include "DataError.h"
#include "FilterCompare.h"
#include "FilterLexer.h"
#include "ValueText.h"

#include <QLocale>

namespace {

// Any text other than the five tested gives Ge.
TFilterOp OpFromText(const QString &t)
{
    if (t == "=") return TFilterOp::Eq;
    if (t == "<>") return TFilterOp::Ne;
    if (t == "<") return TFilterOp::Lt;
    if (t == ">") return TFilterOp::Gt;
    if (t == "<=") return TFilterOp::Le;
    return TFilterOp::Ge;
}

// The operator seen from the other side: 5<X is X>5.
TFilterOp Mirror(TFilterOp op)
{
    switch (op) {
    case TFilterOp::Lt: return TFilterOp::Gt;
    case TFilterOp::Gt: return TFilterOp::Lt;
    case TFilterOp::Le: return TFilterOp::Ge;
    case TFilterOp::Ge: return TFilterOp::Le;
    // Eq and Ne read the same from both sides.
    default: return op;
    }
}

// Sets value and returns true only for a recognised word, trimmed and in any case. For anything
// else, such as "maybe", it returns false and leaves value as it was.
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

// A Not node holds exactly one operand; Compare and Constant nodes hold none.
struct TFilter::TNode {
    enum TKind { And, Or, Not, Compare, Constant } Kind;
    std::vector<std::unique_ptr<TNode>> Operands; // And, Or: all of them; Not: the one
    TFilterComparison Cmp;                        // Compare
    bool Value = false;                           // Constant
};

namespace {

using TNode = TFilter::TNode;

// Reads a token list made up front, using a cursor. It holds references to the text, fields and
// date format, which must outlive it; TFilter uses it only as a temporary inside its constructor.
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
    // Once the cursor reaches the last token it stays there, so Peek and Take past the end keep
    // returning that token.
    const TFilterToken &Take() { return FTokens[FAt < FTokens.size() - 1 ? FAt++ : FAt]; }

    // A word counts as a keyword only when no field bears that name: with a field called Not,
    // "Not=1" compares that field.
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

    // Counts depth while a bracket or NOT is being parsed; the destructor lowers it again, also
    // when an error unwinds. Runs of AND and OR are flat and do not count.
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
        // A single operand is returned unwrapped, so a filter of one comparison has a Compare
        // root, which FieldComparison looks for.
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
        // OR binds looser than AND: "A=1 OR B=2 AND C=3" becomes Or[A=1, And[B=2, C=3]].
        return ParseRun(TNode::Or, "OR", [this] { return ParseAnd(); });
    }

    std::unique_ptr<TNode> ParseAnd()
    {
        return ParseRun(TNode::And, "AND", [this] { return ParseNot(); });
    }

    std::unique_ptr<TNode> ParseNot()
    {
        // NOT takes only the next NOT, bracket or comparison: "NOT A=1 AND B=2" becomes
        // And[Not[A=1], B=2].
        if (PeekKeyword("NOT")) {
            const TNesting nesting(*this, Take());
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::Not;
            node->Operands.push_back(ParseNot());
            return node;
        }
        if (Peek().Kind == TFilterToken::LParen) {
            const TNesting nesting(*this, Take());
            // A bracket adds no node of its own: its content is returned, so "(A=1)" gives the
            // same tree as A=1.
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
            // A name that is no field passes the first check only as an unquoted word that
            // IsFilterKeyword accepts, and the second check only if it is TRUE or FALSE; a quoted
            // name must be a field.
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
        TFilterOp op = OpFromText(Take().Value);
        TOperand right = ParseOperand();
        // A constant on the left is swapped to the right with the operator mirrored, so "5<QTY" is
        // kept as QTY>5 and the field is always L.
        if (left.Field < 0 && right.Field >= 0) {
            std::swap(left, right);
            op = Mirror(op);
        }
        auto node = std::make_unique<TNode>();
        if (left.Field < 0) {
            // Two constants: decide now, comparing them as texts or numbers.
            node->Kind = TNode::Constant;
            // Two constants are compared as numbers only when both tokens are numbers, and as
            // texts otherwise. The result is fixed now, and the node never looks at a record.
            const bool numbers = left.Token.Kind == TFilterToken::Number && right.Token.Kind == TFilterToken::Number;
            const int c = numbers ? CompareKeys(left.Token.Value.toDouble(), right.Token.Value.toDouble())
                                  : CompareKeys(left.Token.Value, right.Token.Value);
            node->Value = Holds(op, c);
            return node;
        }
        node->Kind = TNode::Compare;
        TFilterComparison &cmp = node->Cmp;
        cmp.Op = op;
        cmp.L = left.Field;
        cmp.LType = FFields[size_t(left.Field)].Type;
        CheckComparable(cmp.LType, left.Token);
        if (right.Field >= 0) {
            cmp.R = right.Field;
            cmp.RType = FFields[size_t(right.Field)].Type;
            CheckComparable(cmp.RType, right.Token);
            const TFilterMode a = FilterModeOf(cmp.LType), b = FilterModeOf(cmp.RType);
            // Two fields keep their common mode, except two Ordinal fields of different storage,
            // which are compared as text; any pair of different modes is also compared as text.
            cmp.Mode = (a == b && (a != TFilterMode::Ordinal || StorageOf(cmp.LType) == StorageOf(cmp.RType)))
                           ? a
                           : (a == TFilterMode::Number && b == TFilterMode::Number ? a : TFilterMode::Text);
            return node;
        }
        // Against a constant, the field's type alone sets the mode, and the constant is converted
        // to fit it.
        cmp.Mode = FilterModeOf(cmp.LType);
        ResolveConstant(cmp, left.Token, right.Token);
        return node;
    }

    void CheckComparable(TFieldType type, const TFilterToken &t) const
    {
        // Binary storage covers ftBlob, ftGraphic, ftBytes and the other BLOB types, none of which
        // can be compared.
        if (StorageOf(type) == TStorage::Binary)
            FailText(QString("field \"%1\" of type %2 cannot be compared").arg(t.Value, FieldTypeName(type)));
    }

    [[noreturn]] void Mismatch(const TFilterToken &field, const TFilterToken &value, const char *what) const
    {
        FailText(QString("%1 is not %2 for field \"%3\"").arg(Describe(value), QLatin1String(what), field.Value));
    }

    void ResolveConstant(TFilterComparison &cmp, const TFilterToken &field, const TFilterToken &value) const
    {
        const bool isText = value.Kind == TFilterToken::Text;
        const bool isName = value.Kind == TFilterToken::Name; // TRUE or FALSE
        // Empty or all-space text against a non-text field marks the comparison Blank, a test
        // against null, and leaves Const unset; against a text field it stays text.
        if (isText && value.Value.trimmed().isEmpty() && cmp.Mode != TFilterMode::Text) {
            cmp.Blank = true;
            return;
        }
        switch (cmp.Mode) {
        case TFilterMode::Number: {
            bool ok = false;
            // The C locale makes '.' the decimal point whatever the system's locale. TRUE and
            // FALSE are refused here even though they are accepted as names.
            const double d = QLocale::c().toDouble(value.Value.trimmed(), &ok);
            if (isName || !ok)
                Mismatch(field, value, "a number");
            cmp.Const = TFieldValue::Real(d);
            break;
        }
        case TFilterMode::Boolean: {
            bool b = false;
            // The token's text is read whatever its kind, so 1, 'yes' and TRUE all give 1.
            if (!TextTruth(value.Value, b))
                Mismatch(field, value, "a boolean value");
            cmp.Const = TFieldValue::Integer(b ? 1 : 0);
            break;
        }
        case TFilterMode::Ordinal: {
            qint64 v = 0;
            bool ok = false;
            // Only a quoted text can become a date or time; a number or TRUE leaves ok false and
            // fails. Time storage takes no date format, and every storage other than Date and Time
            // is read as a date and time.
            if (isText) {
                switch (StorageOf(cmp.LType)) {
                case TStorage::Date: ok = ParseDateText(value.Value, FDateFormat, v); break;
                case TStorage::Time: ok = ParseTimeText(value.Value.trimmed(), v); break;
                default: ok = ParseDateTimeText(value.Value, FDateFormat, v); break;
                }
            }
            if (!ok)
                Mismatch(field, value, StorageOf(cmp.LType) == TStorage::Time ? "a time" : "a date");
            cmp.Const = TFieldValue::Integer(v);
            break;
        }
        case TFilterMode::Text:
            // TRUE and FALSE become "True" and "False" however they were typed; any other token
            // keeps its own text, a number included.
            cmp.Const = TFieldValue::Text(isName ? (value.Value.compare("TRUE", Qt::CaseInsensitive) == 0
                                                         ? QString("True") : QString("False"))
                                                  : value.Value);
            break;
        }
    }
};

// And stops at the first false operand and Or at the first true one, so later operands are not
// evaluated.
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
    case TNode::Compare: return ComparisonHolds(n.Cmp, record);
    }
    // Reached only for a Kind outside the enum.
    return false;
}

} // namespace

// A parse error throws from here, so a TFilter that exists always holds a parsed tree.
TFilter::TFilter(const QString &text, const std::vector<TFieldDef> &fields, const QString &dateFormat)
    : FRoot(TParser(text, fields, dateFormat).Parse())
{
}

TFilter::~TFilter() = default;

bool TFilter::Matches(const TFieldValue *record) const
{
    return Evaluate(*FRoot, record);
}

const TFilterComparison *TFilter::FieldComparison() const
{
    // Non-null only when the whole filter is one field compared with a constant: "QTY<=10" and
    // "(QTY<=10)" qualify, while "NOT QTY>10" and "QTY<=10 AND X=1" do not.
    return FRoot->Kind == TNode::Compare && FRoot->Cmp.R < 0 ? &FRoot->Cmp : nullptr;
}
