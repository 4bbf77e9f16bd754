// The values of the macro languages and their operators, on top of the automation Variant.
//
// Both dialects share one set of rules, with the differences kept here:
// - WordBasic knows numbers and strings; its comparisons give -1 and 0, and "+" of a number
//   and a string is a type mismatch.
// - VBA has Booleans (True is -1 as a number), Empty, dates and objects; "+" of a number and a
//   numeric string adds, and "&" joins any two values as text.
// Integers stay integers through + - * and the whole-number operators; "/" gives a Double.
// Every failure is an EMacroFault of kind Runtime ("Type mismatch", "Division by zero").
#pragma once

#include "MacroProgram.h"

namespace MacroValue {

// A number from a value: Empty 0, Boolean -1/0, a numeric string its number, a date its
// serial day number (days since 30 December 1899). Anything else is a type mismatch.
double ToNumber(const Variant &v);
// The same rounded to a whole number (half to even), for And Or Not \ Mod and indexes.
qint64 ToWhole(const Variant &v);
// The text of a value as the language shows it: numbers without a sign blank, VBA Booleans
// "True"/"False", WordBasic's as -1/0; an object is a type mismatch.
QString ToText(const Variant &v, TMacroDialect dialect);
// A number as the language writes it: whole numbers without a fraction, others with up to 15
// significant digits.
QString NumberText(double d);
QString NumberText(const Variant &v);

// The condition of If and While.
bool IsTrue(const Variant &v);
// A comparison's result: VBA True/False, WordBasic -1/0.
Variant Truth(bool b, TMacroDialect dialect);

// The whole text is a number ("12", " -3.5 "): its value in *out.
bool ParseNumber(QStringView text, Variant *out);
// Val: the number at the start of the text, blanks ignored; 0 when there is none.
Variant Val(const QString &text);
// The serial day number of a date and time.
double DateSerial(const QDateTime &dt);

Variant Unary(TMacroUnaryOp op, const Variant &v, TMacroDialect dialect);
Variant Binary(TMacroBinaryOp op, const Variant &a, const Variant &b, TMacroDialect dialect);

} // namespace MacroValue
