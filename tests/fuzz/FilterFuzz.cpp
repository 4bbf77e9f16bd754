// Record filters: the input is a filter over a table of one field of each kind. It is refused
// with an EDatabaseError, or else judges a few records without failing.
#include "Filter.h"
#include "Exception.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    static const std::vector<TFieldDef> fields = {
        {"CUSTNO", ftInteger, 0}, {"NAME", ftString, 30}, {"SINCE", ftDate, 0},     {"PRICE", ftFloat, 0},
        {"PAID", ftBoolean, 0},   {"AT", ftDateTime, 0},  {"START", ftTime, 0},     {"Customer Name", ftString, 20},
    };
    static const std::vector<std::vector<TFieldValue>> records = {
        {TFieldValue::Integer(1221), TFieldValue::Text("Kestrel"), TFieldValue::Integer(726000),
         TFieldValue::Real(7.5), TFieldValue::Integer(1), TFieldValue::Integer(62000000000000LL),
         TFieldValue::Integer(3600000), TFieldValue::Text("Coral")},
        std::vector<TFieldValue>(fields.size()),
    };
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    try {
        const TFilter filter(text, fields, "MM/dd/yyyy");
        for (const auto &record : records)
            filter.Matches(record.data());
    } catch (const Exception &) {
    }
    return 0;
}
