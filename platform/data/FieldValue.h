// One value of one field of one record, as the layer holds it in memory.
//
// Whole numbers and booleans are integers; floats, currency and BCD are doubles; dates are
// Julian day numbers, times milliseconds since midnight, timestamps Julian day * 86,400,000 plus
// the milliseconds of the day; text is Unicode; binary values keep their bytes (or none, when only
// their presence matters). A date or time that a source gave as text we could not read stays text.
#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

class TFieldValue {
public:
    TFieldValue() = default;
    static TFieldValue Integer(qint64 v) { TFieldValue x; x.FData = v; return x; }
    static TFieldValue Real(double v) { TFieldValue x; x.FData = v; return x; }
    static TFieldValue Text(QString v) { TFieldValue x; x.FData = std::move(v); return x; }
    static TFieldValue Binary(QByteArray v) { TFieldValue x; x.FData = std::move(v); return x; }

    bool IsNull() const { return std::holds_alternative<std::monostate>(FData); }
    bool IsInteger() const { return std::holds_alternative<qint64>(FData); }
    bool IsReal() const { return std::holds_alternative<double>(FData); }
    bool IsText() const { return std::holds_alternative<QString>(FData); }
    bool IsBinary() const { return std::holds_alternative<QByteArray>(FData); }

    qint64 ToInteger() const { return std::get<qint64>(FData); }
    double ToReal() const { return std::get<double>(FData); }
    const QString &ToText() const { return std::get<QString>(FData); }
    const QByteArray &ToBinary() const { return std::get<QByteArray>(FData); }

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> FData;
};

constexpr qint64 MsPerDay = 86400000;
