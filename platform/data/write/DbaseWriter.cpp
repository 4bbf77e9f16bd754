// dBASE tables through shapelib. shapelib knows no memo files, so memos are written here to a
// dBASE III .dbt (512-byte blocks, each text ending in two 1A bytes) and the version byte is set
// to 83, "dBASE III with memo", once shapelib has closed the table. Numbers are formatted here,
// so that the C locale's decimal point is used whatever the process's locale.
#include "TableWriter.h"

#include "CodePage.h"
#include "DataError.h"
#include "DbfHandle.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int MemoBlock = 512;

// Builds the whole memo file in memory: Add appends each text block-aligned and returns its block
// number, and Save fills in the header and writes the file.
class TDbtWriter {
public:
    // Block 0 is the header: the next free block, as a 4-byte number.
    TDbtWriter() : FData(MemoBlock, '\0') {}
    int Add(const QByteArray &text)
    {
        // FData is always a whole number of blocks, so the text starts at the block just past the
        // end, and the first memo gets block 1.
        const int block = int(FData.size() / MemoBlock);
        FData += text;
        FData += "\x1A\x1A";
        // Pads up to a block boundary: a 600-byte text plus its two 1A bytes is 602 bytes and ends
        // at 1536, so it takes blocks 1 and 2, and the next text starts at block 3.
        FData.resize(((FData.size() + MemoBlock - 1) / MemoBlock) * MemoBlock, '\0');
        return block;
    }
    void Save(const QString &path)
    {
        const quint32 next = quint32(FData.size() / MemoBlock);
        // The next-free-block number is stored low byte first.
        for (int i = 0; i < 4; ++i)
            FData[i] = char((next >> (8 * i)) & 0xFF);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(FData) != FData.size())
            throw EDatabaseError(QString("Cannot write memo file %1").arg(path));
    }

private:
    QByteArray FData;
};

} // namespace

void WriteDbaseTable(const QString &path, const QList<TWriteField> &fields,
                     const QList<TWriteRecord> &records, int languageDriver, const QString &codePage)
{
    const TCodePage page(codePage);
    const QString memoPath = QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName() + ".dbt";
    // The old table and memo file are removed first, so a table without memos leaves no stale .dbt
    // behind.
    QFile::remove(path);
    QFile::remove(memoPath);
    bool hasMemo = false;
    TDbtWriter memos;
    {
        TDbfHandle dbf;
        dbf.Handle = DBFCreateEx(QFile::encodeName(path).constData(),
                                 QString("LDID/%1").arg(languageDriver).toLatin1().constData());
        if (!dbf.Handle)
            throw EDatabaseError(QString("Cannot write table %1").arg(path));
        for (const TWriteField &f : fields) {
            // Whatever Size says, dates take 8 characters (yyyyMMdd), logicals take 1, and memo
            // fields take 10 characters that hold a block number.
            int size = f.Size;
            if (f.Type == 'D') size = 8;
            if (f.Type == 'L') size = 1;
            if (f.Type == 'M') size = 10, hasMemo = true;
            if (DBFAddNativeFieldType(dbf.Handle, page.Encode(f.Name).constData(), f.Type, size, f.Decimals) < 0)
                throw EDatabaseError(QString("Cannot add field %1 to table %2").arg(f.Name, path));
        }
        for (int r = 0; r < records.size(); ++r) {
            const TWriteRecord &record = records[r];
            for (int i = 0; i < fields.size(); ++i) {
                const TWriteField &f = fields[i];
                // A record shorter than the field list writes nulls in its missing fields.
                const QVariant v = i < record.size() ? record[i] : QVariant();
                int ok = 1;
                if (v.isNull()) {
                    ok = DBFWriteNULLAttribute(dbf.Handle, r, i);
                } else if (f.Type == 'C') {
                    // Text is cut to the field width in encoded bytes, not characters.
                    ok = DBFWriteStringAttribute(dbf.Handle, r, i, page.Encode(v.toString()).left(f.Size).constData());
                } else if (f.Type == 'N' || f.Type == 'F') {
                    // Right-aligned fixed-point text: 3.5 with Decimals 2 and Size 8 becomes "
                    // 3.50"; anything wider than Size throws instead of being cut.
                    QByteArray text = QByteArray::number(v.toDouble(), 'f', f.Decimals).rightJustified(f.Size, ' ');
                    if (text.size() > f.Size)
                        throw EDatabaseError(QString("The value %1 does not fit field %2").arg(QString(text), f.Name));
                    ok = DBFWriteAttributeDirectly(dbf.Handle, r, i, text.data());
                } else if (f.Type == 'D') {
                    QByteArray text = v.toDate().toString("yyyyMMdd").toLatin1();
                    ok = DBFWriteAttributeDirectly(dbf.Handle, r, i, text.data());
                } else if (f.Type == 'L') {
                    ok = DBFWriteLogicalAttribute(dbf.Handle, r, i, v.toBool() ? 'T' : 'F');
                } else if (f.Type == 'M') {
                    // The memo's starting block number, right-justified in the field's 10
                    // characters.
                    QByteArray number = QByteArray::number(memos.Add(page.Encode(v.toString()))).rightJustified(10, ' ');
                    ok = DBFWriteAttributeDirectly(dbf.Handle, r, i, number.data());
                } else {
                    throw EDatabaseError(QString("Unknown dBASE field type '%1'").arg(f.Type));
                }
                if (!ok)
                    throw EDatabaseError(QString("Cannot write field %1 of record %2 to table %3").arg(f.Name).arg(r + 1).arg(path));
            }
        }
    }
    // The inner block has ended `dbf`'s lifetime, so the table file is reopened here to overwrite
    // its first byte, and only when a memo field exists.
    if (hasMemo) {
        memos.Save(memoPath);
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || !file.seek(0) || file.write("\x83", 1) != 1)
            throw EDatabaseError(QString("Cannot write table %1").arg(path));
    }
}
