// The first piece of the RTF reader: splitting the bytes into groups, control words with their
// parameters, control symbols, hex escapes and text. It knows nothing of what the words mean,
// except \bin, whose parameter says how many raw bytes follow (they may hold braces).
//
// Structural faults stop it with an error that carries the line and column: a group closed that
// was never opened, anything but blanks after the document's closing brace, and a file that ends
// inside a group (a truncated file).
#pragma once

#include "DocumentErrors.h"

#include <QByteArray>
#include <QByteArrayView>

class TRtfListener {
public:
    virtual ~TRtfListener() = default;
    virtual void GroupStart() = 0;
    virtual void GroupEnd() = 0;
    virtual void ControlWord(QByteArrayView word, bool hasParameter, int parameter) = 0;
    // A backslash and one character that is not a letter: \~ \- \_ \* \\ \{ \} ...
    virtual void ControlSymbol(char symbol) = 0;
    virtual void HexByte(unsigned char byte) = 0; // \'hh
    virtual void Text(QByteArrayView bytes) = 0;  // never holds line ends
    virtual void Binary(QByteArrayView bytes) = 0;
};

class ERtfSyntaxError : public ERtfError {
public:
    ERtfSyntaxError(const QString &reason, int line, int column);
    QString Reason() const { return FReason; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }

private:
    QString FReason;
    int FLine;
    int FColumn;
};

class TRtfTokenizer {
public:
    explicit TRtfTokenizer(QByteArrayView input) : FInput(input) {}
    // Calls the listener for every token up to the end of the outermost group.
    void Run(TRtfListener &listener);

private:
    QByteArrayView FInput;
    qsizetype FPos = 0;

    void ReadControl(TRtfListener &listener);
    void CheckTail() const;
    [[noreturn]] void Fail(const QString &reason, qsizetype at) const;
};
