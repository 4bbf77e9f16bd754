// What queries and tables share: open and close, the fields, moving through the records, and
// the record filter.
//
// Opening reads every record into memory (TRecordSet), so RecordCount, First and Next cost
// nothing more afterwards. A filter selects records without reopening: switching it on or off,
// or changing its text, recomputes the list of visible records and puts the cursor on the first
// of them; a filter that compares one field with a constant is answered through an index of
// the field (FieldIndex.h). Eof is true when the dataset holds no visible record, or once Next was called on the
// last one (the cursor then stays on that last record, whose values the fields still show).
#pragma once

#include "DataError.h"
#include "Field.h"
#include "FieldIndex.h"
#include "RecordSet.h"

#include <QStringList>
#include <memory>
#include <vector>

class TFilter;

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // An alias, a folder path, or empty for the current folder. Changing it closes nothing: it
    // may only be set while the dataset is closed.
    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString &name);

    // Throws EDatabaseError naming what failed; the dataset then stays closed.
    void Open();
    void Close();
    bool Active() const { return FActive; }
    void SetActive(bool active);

    void First();
    void Next();
    bool Eof() const;
    int RecordCount() const;

    int FieldCount() const;
    // Throw EDatabaseError for an index out of range or an unknown name (names match without
    // regard to case) and when the dataset is closed.
    TField &Fields(int index) const;
    TField &FieldByName(const QString &name) const;
    TField *FindField(const QString &name) const;
    QStringList FieldNames() const;

    // The filter language is in Filter.h. Setting a text that does not parse, or switching on
    // a filter that does not, throws EDatabaseError and leaves the earlier filter in force.
    QString Filter() const { return FFilterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool on);

    // Used by TField.
    const TFieldDef &FieldDef(int index) const { return FRecords.Fields[size_t(index)]; }
    const TFieldValue &CurrentValue(int index) const;
    const QString &DateFormat() const { return FDateFormat; }

protected:
    // Reads the records; throws EDatabaseError. What is being opened, for error texts.
    virtual TRecordSet Load() = 0;
    virtual QString Describe() const = 0;
    void CheckInactive(const char *what) const;

private:
    QString FDatabaseName;
    bool FActive = false;
    TRecordSet FRecords;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<int> FVisible; // records that pass the filter, in order
    int FPos = 0;              // index into FVisible
    bool FEof = true;
    QString FFilterText;
    bool FFiltered = false;
    std::unique_ptr<TFilter> FFilter; // compiled when active and filtered
    TFieldIndexes FIndexes;           // of FRecords
    QString FDateFormat;
    TFieldValue FNull;

    void CheckActive() const;
    void ApplyFilter(std::unique_ptr<TFilter> filter);
    std::unique_ptr<TFilter> Compile(const QString &text) const;
};
