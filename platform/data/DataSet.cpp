/*
 * Keeps a whole table in memory once Open has called the subclass's Load, and creates one TField
 * per column. FVisible holds the ordered numbers of the records that pass the current filter, and
 * FPos is the cursor into it. Filter changes rebuild FVisible through ApplyFilter, which first
 * asks the field indexes and otherwise tests each record. Setters that need a closed dataset call
 * CheckInactive, and accessors that need an open one call CheckActive. Close drops everything Open
 * built, so a later Open starts afresh.
 */
#include "DataSet.h"

#include "Filter.h"
#include "Settings.h"

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

void TDataSet::CheckInactive(const char *what) const
{
    if (FActive)
        throw EDatabaseError(QString("Cannot change %1 of %2 while it is open")
                                 .arg(QLatin1String(what), Describe()));
}

void TDataSet::CheckActive() const
{
    if (!FActive)
        throw EDatabaseError(QString("%1 is not open").arg(Describe()));
}

void TDataSet::SetDatabaseName(const QString &name)
{
    CheckInactive("the database name");
    FDatabaseName = name;
}

void TDataSet::Open()
{
    if (FActive)
        return;
    // The date format is read once at open. The filter compiled now and any compiled while open
    // then use the same format.
    FDateFormat = TSettings::Instance().DateFormat();
    // Load runs before any member changes. If it throws, the dataset is left exactly as it was,
    // closed.
    TRecordSet records = Load();
    FRecords = std::move(records);
    FIndexes.Clear();
    FFields.clear();
    for (int i = 0; i < FRecords.FieldCount(); ++i)
        FFields.push_back(std::make_unique<TField>(*this, i));
    // If compiling the stored filter text throws, Close discards the loaded records and fields and
    // the exception goes on. Open therefore never leaves the dataset half open.
    try {
        FActive = true;
        ApplyFilter(FFiltered ? Compile(FFilterText) : nullptr);
    } catch (...) {
        Close();
        throw;
    }
}

void TDataSet::Close()
{
    FActive = false;
    FFilter.reset();
    FFields.clear();
    FRecords = TRecordSet();
    FIndexes.Clear();
    FVisible.clear();
    FPos = 0;
    FEof = true;
}

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

std::unique_ptr<TFilter> TDataSet::Compile(const QString &text) const
{
    // A blank or whitespace-only text means no filter, the same as switching filtering off.
    if (text.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<TFilter>(text, FRecords.Fields, FDateFormat);
}

void TDataSet::ApplyFilter(std::unique_ptr<TFilter> filter)
{
    FFilter = std::move(filter);
    // Select may answer from a field index. When it returns false, or when there is no filter,
    // every record is tested in order, so FVisible holds ascending record numbers. Either way the
    // cursor returns to the first visible record.
    if (!FFilter || !FIndexes.Select(FRecords, *FFilter, FVisible)) {
        FVisible.clear();
        const int n = FRecords.RecordCount();
        FVisible.reserve(size_t(n));
        for (int r = 0; r < n; ++r)
            if (!FFilter || FFilter->Matches(FRecords.Record(r)))
                FVisible.push_back(r);
    }
    First();
}

void TDataSet::SetFilter(const QString &text)
{
    // Compile throws before ApplyFilter replaces anything, so a bad text leaves both the old
    // filter and FFilterText unchanged. While closed or unfiltered, the text is only stored; it is
    // parsed at the next Open or SetFiltered.
    if (FActive && FFiltered)
        ApplyFilter(Compile(text)); // throws before anything changes
    FFilterText = text;
}

void TDataSet::SetFiltered(bool on)
{
    if (on == FFiltered)
        return;
    // FFiltered changes only after ApplyFilter succeeds. A text that does not parse therefore
    // leaves filtering off.
    if (FActive)
        ApplyFilter(on ? Compile(FFilterText) : nullptr);
    FFiltered = on;
}

void TDataSet::First()
{
    FPos = 0;
    FEof = FVisible.empty();
}

void TDataSet::Next()
{
    if (!FActive || FEof)
        return;
    // At the last visible record the cursor stays put and only FEof is set, so the fields still
    // show that record.
    if (FPos + 1 < int(FVisible.size()))
        ++FPos;
    else
        FEof = true;
}

bool TDataSet::Eof() const
{
    return !FActive || FEof;
}

int TDataSet::RecordCount() const
{
    return FActive ? int(FVisible.size()) : 0;
}

int TDataSet::FieldCount() const
{
    return FRecords.FieldCount();
}

TField &TDataSet::Fields(int index) const
{
    CheckActive();
    if (index < 0 || index >= int(FFields.size()))
        throw EDatabaseError(QString("%1 has no field number %2 (it has %3 fields)")
                                 .arg(Describe()).arg(index).arg(FFields.size()));
    return *FFields[size_t(index)];
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &f : FFields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &name) const
{
    CheckActive();
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(QString("Field \"%1\" not found in %2").arg(name, Describe()));
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const TFieldDef &f : FRecords.Fields)
        names << f.Name;
    return names;
}

// A closed or empty dataset yields FNull, so fields read as null instead of indexing an empty
// FVisible.
const TFieldValue &TDataSet::CurrentValue(int index) const
{
    if (!FActive || FVisible.empty())
        return FNull;
    return FRecords.Record(FVisible[size_t(FPos)])[index];
}
