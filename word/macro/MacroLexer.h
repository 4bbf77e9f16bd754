// The lexer shared by both macro dialects.
//
// Macro text is split into logical lines first: a line that ends in " _" continues on the next
// one. Each logical line is then split into tokens. Keywords are not tokens of their own: they
// are identifiers that the parser recognises by their text, without case, so that a member
// name after a dot (".End", ".Goto") or a named argument ("End:=") is never taken for one.
// A "'" outside a string starts a comment.
#pragma once

#include "Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class TMacroTokenType {
    Identifier, // names, keywords; a trailing "$" belongs to the name
    Number,     // Value: Integer or Double
    String,     // Value: the text, "" already made one quote
    Operator,   // = <> < > <= >= + - * / \ ^ &
    Dot, LParen, RParen, Comma, Semicolon, Colon,
    NamedAssign, // :=
    Hash,        // #
    End
};

struct TMacroToken {
    TMacroTokenType Type = TMacroTokenType::End;
    QString Text;
    Variant Value;
    bool SpaceBefore = false; // blanks stand between this token and the one before
};

struct TMacroLogicalLine {
    QString Text;
    int Line = 0; // the first physical line, from 1
};

// Splits on CR LF, LF or CR and joins continued lines.
QList<TMacroLogicalLine> SplitMacroLines(const QString &text);

// The tokens of one logical line, ending with an End token. Throws EMacroFault (Syntax) for an
// unterminated string or a character the language does not use.
QList<TMacroToken> TokenizeMacroLine(const QString &line);
