// The values that automation calls and macros pass around: a small tagged variant.
//
// Boolean True travels as the Boolean kind; conversions to numbers give -1 for it, as the
// automation convention has it. Objects are shared references to TAutoObject.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class TAutoObject;
using TAutoObjectPtr = std::shared_ptr<TAutoObject>;

class Variant {
public:
    enum class Type { Empty, Boolean, Integer, Double, String, Date, Object };

    Variant() = default;
    Variant(bool v) : FType(Type::Boolean), FInt(v ? -1 : 0) {}
    Variant(int v) : FType(Type::Integer), FInt(v) {}
    Variant(qint64 v) : FType(Type::Integer), FInt(v) {}
    Variant(double v) : FType(Type::Double), FDouble(v) {}
    Variant(const QString &v) : FType(Type::String), FString(v) {}
    Variant(const char *v) : FType(Type::String), FString(QString::fromUtf8(v)) {}
    Variant(const QDateTime &v) : FType(Type::Date), FDate(v) {}
    Variant(TAutoObjectPtr v) : FType(v ? Type::Object : Type::Empty), FObject(std::move(v)) {}

    Type type() const { return FType; }
    bool IsEmpty() const { return FType == Type::Empty; }
    bool IsObject() const { return FType == Type::Object; }
    bool IsString() const { return FType == Type::String; }
    bool IsNumeric() const { return FType == Type::Integer || FType == Type::Double || FType == Type::Boolean; }

    // Plain conversions; the macro languages add their own rules on top.
    bool ToBool() const;          // numbers: non-zero; strings "True"/"False" or a number
    qint64 ToInteger() const;     // doubles round half to even (EOleError past the range); strings parsed, else 0
    double ToDouble() const;
    QString ToString() const;     // Boolean "True"/"False"; integers decimal; doubles shortest
    QDateTime ToDate() const;
    TAutoObjectPtr ToObject() const { return FObject; }

    bool operator==(const Variant &other) const;

    static QString TypeName(Type t);

private:
    Type FType = Type::Empty;
    qint64 FInt = 0;
    double FDouble = 0;
    QString FString;
    // Held only by a date: a value of any other kind copies and drops no QDateTime.
    std::optional<QDateTime> FDate;
    TAutoObjectPtr FObject;
};

// True when two names are the same without case, as QString::compare with Qt::CaseInsensitive
// finds them. Names of plain ASCII (nearly all) are told apart by their length and compared
// without folding; any other character leaves it to Qt's folding.
bool NamesMatch(QStringView a, QStringView b);

struct TNamedArg {
    QString Name;
    Variant Value;
};

struct TCallFailure;

// Arguments of one call: positional ones first, then named ones (names match without case).
struct TCallArgs {
    QList<Variant> Positional;
    QList<TNamedArg> Named;
    // The caller uses the call's result (a function call in a macro's expression), not only
    // what the call does; WordBasic's NextCell() acts differently from the statement NextCell.
    // Set by the macro languages only; calls over the automation socket leave it false.
    bool ResultUsed = false;
    // Where the call may leave the error it fails with instead of throwing it (AutoObject.h,
    // FailCall). Set by a macro run that goes on after errors, so that an error it swallows
    // costs no exception; calls over the automation socket leave it null.
    TCallFailure *Failure = nullptr;

    TCallArgs() = default;
    TCallArgs(std::initializer_list<Variant> positional) : Positional(positional) {}

    // The named argument, else the positional one at `index` (-1: none), else null.
    const Variant *Find(const QString &name, int index = -1) const;
    bool Has(const QString &name, int index = -1) const { return Find(name, index) != nullptr; }
    Variant Get(const QString &name, int index = -1, const Variant &def = Variant()) const;
    int Count() const { return int(Positional.size() + Named.size()); }
};
