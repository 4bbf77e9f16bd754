/*
 * Checks the helpers that turn a requested record range into a first record and a count, complete
 * and derive result file names, and refuse a result that would be saved under the blank's own
 * name. Each test runs a table of cases through one or two functions and reports the inputs of any
 * case that fails.
 */
#include "FillNames.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FillNames, RecordRange)
{
    // Zero or a negative last means the last record, a first below 1 becomes 1 and one past the
    // end becomes the last record, and a reversed pair is swapped: 7 and 3 give first 3, count
    // 7-3+1=5.
    const struct {
        int records, first, last;
        int wantFirst, wantCount;
    } cases[] = {
        {10, 0, 0, 1, 10},   // everything
        {10, 7, 3, 3, 5},    // backwards: swapped
        {10, 20, 0, 10, 1},  // beyond the end: the last record
        {10, -4, 99, 1, 10}, // below 1 and beyond the end
        {10, 2, -1, 2, 9},   // a negative last record means the last
        {10, 4, 4, 4, 1},
        {0, 1, 0, 0, 1},     // empty query: the loop ends at once on the query's end
        {0, 5, 3, 0, 1},
    };
    for (const auto &c : cases) {
        int first = c.first, count = -1;
        NormalizeRecordRange(c.records, first, c.last, count);
        EXPECT_EQ(first, c.wantFirst) << c.records << " " << c.first << " " << c.last;
        EXPECT_EQ(count, c.wantCount) << c.records << " " << c.first << " " << c.last;
    }
}

TEST(FillNames, CompletionAndResultNames)
{
    const QString cwd = QDir::currentPath();
    const struct {
        QString name, completed, one, second;
    } cases[] = {
        {"report.doc", cwd + "/report.doc", cwd + "/report.doc", cwd + "/report2.doc"},
        {"report", cwd + "/report", cwd + "/report.doc", cwd + "/report2.doc"},
        {"/out/report.rtf", "/out/report.rtf", "/out/report.doc", "/out/report2.doc"},
        {"sub/x.doc", "sub/x.doc", "sub/x.doc", "sub/x2.doc"},      // relative: left as it is
        {"/out.d/report", "/out.d/report", "/out.d/report.doc", "/out.d/report2.doc"},
        {"/out/a.b.doc", "/out/a.b.doc", "/out/a.b.doc", "/out/a.b2.doc"},
    };
    // A bare name gets the current folder; OneResultName then forces the .doc ending, and
    // RecordResultName puts the ordinal before it, after the whole stem, so "a.b.doc" becomes
    // "a.b2.doc".
    for (const auto &c : cases) {
        const QString completed = CompleteWithCurrentFolder(c.name);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(OneResultName(completed), c.one);
        EXPECT_EQ(RecordResultName(completed, 2), c.second);
    }
    EXPECT_EQ(RecordResultName("/out/report.doc", 1), "/out/report1.doc");
    EXPECT_EQ(RecordResultName("/out/report.doc", 10), "/out/report10.doc");
}

TEST(FillNames, SameNameCheck)
{
    const QString cwd = QDir::currentPath();
    QDir().mkpath("sub");
    // The folder and a file in it exist on disk, so the case with sub/../sub has a real path to
    // resolve.
    WriteBytes("sub/blank.doc", "{\\rtf1 }");
    const struct {
        QString blank, out;
        TOutFileNum num;
        bool refused;
    } cases[] = {
        {"/a/Letter.doc", "/b/LETTER.DOC", OneOutFile, true},   // folders are not compared
        {"/a/letter.doc", "/a/report.doc", OneOutFile, false},
        {cwd + "/report.doc", cwd + "/report.rtf", OneOutFile, true}, // saved as report.doc
        {cwd + "/report.doc", cwd + "/report", OneOutFile, true},
        {cwd + "/report.doc", cwd + "/report", ManyOutFiles, false},  // report1.doc ...
        {cwd + "/report3.doc", cwd + "/report.rtf", ManyOutFiles, true},
        {cwd + "/report03.doc", cwd + "/report.rtf", ManyOutFiles, false}, // no leading zeros
        {cwd + "/report3.doc", cwd + "/report.rtf", OneOutFile, false},
        {cwd + "/sub/blank.doc", cwd + "/sub/../sub/blank.rtf", OneOutFile, true}, // resolved
        {cwd + "/sub/blank.doc", cwd + "/blank.rtf", OneOutFile, false},
        {"/x/report3.doc", "/y/report.rtf", ManyOutFiles, false},
    };
    // A refusal must come as EDuplicateName carrying the fixed message, and must match the table's
    // flag for each pair.
    for (const auto &c : cases) {
        bool refused = false;
        try {
            CheckDifferentNames(c.blank, c.out, c.num, FormDuplicateNameMessage);
        } catch (const EDuplicateName &e) {
            refused = true;
            EXPECT_EQ(e.Message(), "The blank and resulting file should be different!");
        }
        EXPECT_EQ(refused, c.refused) << c.blank.toStdString() << " / " << c.out.toStdString();
    }
}
