// Whole form reports in a real wordhost, in both dialects: the result documents read back, with
// each record's values where its placeholders stood, and the macro error log free of names the
// word processor does not know (checked by the fixture at the end of every test).
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ScanCache.h"
#include "TestSupport.h"
#include "ResultDocument.h"
#include "WordHostFixture.h"

#include "AutoObject.h"
#include "CodePage.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class FormReportInWord : public TWordHostTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TWordHostTest::SetUp();
        WriteWordRegistry(!GetParam(), GetParam());
        WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi Dear ##1, flag #2 note ###3 end\\par}");
        Form.FileTemplateName = "blank.doc";
        Form.FileOutName = "result.doc";
        Form.QueryName = &Query;
    }
    void TearDown() override
    {
        WinWord.reset();
        TWordHostTest::TearDown();
    }

    static QString Here(const QString &name) { return QDir::current().filePath(name); }

    TFixtureQuery Query{{{"NAME", ftString, 10}, {"FLAG", ftBoolean, 0}, {"NOTES", ftMemo, 0}},
                        {{TFieldValue::Text("Ann \"A\""), TFieldValue::Integer(1), TFieldValue::Text("a\r\nb")},
                         {TFieldValue::Text("Bo"), TFieldValue::Integer(0), TFieldValue::Text("c")},
                         {TFieldValue::Text("Cy"), TFieldValue(), TFieldValue()}}};
    TQelFillForm Form;
};

// The blank's text with one record's values, padded to their placeholders' widths.
QString Copy(const QString &name, const QString &flag, const QString &notes)
{
    return "Dear " + name + ", flag " + flag + " note " + notes + " end";
}

const QString Tick = QString(QChar(0xFE));
const QChar PageBreak(12);
const QChar ParagraphMark(13);

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, FormReportInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

TEST_P(FormReportInWord, OneResultDocumentHoldsEveryRecordOnItsOwnPage)
{
    Form.Execute();
    const TResultDocument result = ReadResultDocument(Here("result.doc"));
    const QString &text = result.Text;
    const QStringList copies = text.split(PageBreak);
    ASSERT_EQ(copies.size(), 3) << text.toStdString();
    EXPECT_TRUE(copies[0].startsWith(Copy("Ann 'A'", Tick, QString("a\vb "))));
    EXPECT_TRUE(copies[1].startsWith(Copy("Bo ", "o", "c   ")));
    EXPECT_TRUE(copies[2].startsWith(Copy("Cy ", "o", "    ")));

    // The values take the fields' font, the boolean WingDings; the blank's text keeps its own.
    EXPECT_EQ(result.FontAt(int(text.indexOf("Ann"))), "MS Sans Serif");
    EXPECT_EQ(result.FontAt(int(text.indexOf(Tick))), "WingDings");
    EXPECT_EQ(result.FontAt(0), "Times New Roman");
    EXPECT_TRUE(QFile::exists(Here("blank.rps")));
    for (const char *temporary : {"mervolt.mdt", "tmp.tmp", "mervolt.txt", "mervoltd.mdt"})
        EXPECT_FALSE(QFile::exists(Here(temporary))) << temporary;
}

// A letterhead: a logo in the header, "Page N of M" in the footer, an A4 page with 2 cm margins,
// a centred and spaced title, a tab stop with a leader. Every record's page of the one result
// document has them all.
TEST_P(FormReportInWord, EveryPageKeepsTheBlanksPageSetupHeaderFooterAndSpacing)
{
    const QByteArray png = "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                           "53de0000000c4944415408d763f8cfc000000301010018dd8db00000000049454e44ae426082";
    WriteBytes(Here("blank.doc"),
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}"
               "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134 "
               "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134"
               "{\\header \\pard\\qr {\\pict\\pngblip\\picw1\\pich1\\picwgoal1134\\pichgoal567 " + png + "}\\par}"
               "{\\footer \\pard\\qc Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
               "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
               "\\pard\\qc\\sb480\\sa240 Letter\\par"
               "\\pard\\tqr\\tldot\\tx9000 Dear ##1\\tab #2\\par\\pard note ###3 end}");
    Form.Execute();
    const TResultDocument result = ReadResultDocument(Here("result.doc"));
    const QStringList copies = result.Text.split(PageBreak);
    ASSERT_EQ(copies.size(), 3) << result.Text.toStdString();
    int at = 0;
    for (const QString &copy : copies) {
        EXPECT_TRUE(copy.startsWith("Letter\r")) << copy.toStdString();
        EXPECT_EQ(result.AlignmentAt(at), "center") << "the title of the copy at " << at;
        at += int(copy.size()) + 1;
    }
    QFile file(Here("result.doc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    for (const QByteArray &kept : {QByteArray("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"),
                                   QByteArray("\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134"),
                                   "{\\header\\pard\\qr{\\pict\\pngblip\\picw1\\pich1\\picwgoal1134\\pichgoal567 " + png + "}",
                                   QByteArray("{\\footer\\pard\\qc Page {\\field{\\*\\fldinst PAGE}"),
                                   QByteArray("{\\field{\\*\\fldinst NUMPAGES}")})
        EXPECT_EQ(rtf.count(kept), 1) << kept.toStdString();
    EXPECT_EQ(rtf.count("\\qc\\sb480\\sa240 "), 3);
    EXPECT_EQ(rtf.count("\\tqr\\tldot\\tx9000 "), 3);
}

TEST_P(FormReportInWord, DocumentFontsAndASecondRunFromTheScanCache)
{
    Form.UseDocumentFonts = true;
    Form.Execute();
    const qint64 cacheDate = GetFileDate(Here("blank.rps"));
    ASSERT_GT(cacheDate, 0);

    Form.IfOutFileExist = ofOverwrite;
    Form.Execute(); // the cache is valid: no scan, the cache is not written again
    EXPECT_EQ(GetFileDate(Here("blank.rps")), cacheDate);
    const TResultDocument result = ReadResultDocument(Here("result.doc"));
    const QString &text = result.Text;
    EXPECT_EQ(text.count(PageBreak), 2) << text.toStdString();
    EXPECT_TRUE(text.startsWith(Copy("Ann 'A'", Tick, QString("a\vb "))));
    EXPECT_EQ(result.FontAt(int(text.indexOf("Ann"))), "Times New Roman");
    EXPECT_EQ(result.FontAt(int(text.indexOf(Tick))), "WingDings");
}

TEST_P(FormReportInWord, AppendingToAnExistingResultStartsOnANewPage)
{
    WriteBytes(Here("result.doc"), "{\\rtf1\\ansi Old text\\par}");
    Form.FirstRecNum = 2;
    Form.LastRecNum = 2;
    Form.Execute();
    const TResultDocument result = ReadResultDocument(Here("result.doc"));
    const QString &text = result.Text;
    EXPECT_TRUE(text.startsWith(QString("Old text") + ParagraphMark)) << text.toStdString();
    const QStringList parts = text.split(PageBreak);
    ASSERT_EQ(parts.size(), 2) << text.toStdString();
    EXPECT_TRUE(parts[1].startsWith(Copy("Bo ", "o", "c   ")));
}

TEST_P(FormReportInWord, OneDocumentPerRecord)
{
    Form.OutFileNumber = ManyOutFiles;
    Form.FileOutName = "report";
    Form.Execute();
    EXPECT_FALSE(QFile::exists(Here("report.doc")));
    const QString names[] = {"Ann 'A'", "Bo ", "Cy "};
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        const QString text = ReadResultDocument(Here(QString("report%1.doc").arg(ordinal))).Text;
        EXPECT_TRUE(text.startsWith("Dear " + names[ordinal - 1] + ", flag ")) << ordinal << text.toStdString();
        EXPECT_FALSE(text.contains(PageBreak));
    }
    EXPECT_FALSE(QFile::exists(Here("report4.doc")));
}

// A run that fails (a data file that cannot be written, a value the code page cannot hold, the
// word processor killed half-way) raises its error to the caller with the progress window
// closed and leaves the result of an earlier run as it was.
TEST_P(FormReportInWord, AFailedRunLeavesTheEarlierResultAlone)
{
    Form.Execute();
    const QByteArray good = ReadBytes(Here("result.doc"));
    ASSERT_FALSE(good.isEmpty());
    Form.IfOutFileExist = ofOverwrite;

    QDir::current().mkdir("mervolt.mdt");
    EXPECT_THROW(Form.Execute(), ETextFileError);
    EXPECT_EQ(MessgForm, nullptr);
    QDir::current().rmdir("mervolt.mdt");
    EXPECT_EQ(ReadBytes(Here("result.doc")), good);

    TFixtureQuery foreign{{{"NAME", ftString, 10}, {"FLAG", ftBoolean, 0}, {"NOTES", ftMemo, 0}},
                          {{TFieldValue::Text("Bo"), TFieldValue::Integer(0), TFieldValue::Text("c")},
                           {TFieldValue::Text(QString::fromUtf8("\xce\xa9mega")), TFieldValue::Integer(1),
                            TFieldValue::Text("")}}};
    Form.QueryName = &foreign;
    EXPECT_THROW(Form.Execute(), ECodePageError);
    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_EQ(ReadBytes(Here("result.doc")), good);

    std::vector<std::vector<TFieldValue>> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back({TFieldValue::Text("Cy"), TFieldValue::Integer(i % 2), TFieldValue::Text("n")});
    TFixtureQuery longer{{{"NAME", ftString, 10}, {"FLAG", ftBoolean, 0}, {"NOTES", ftMemo, 0}}, many};
    Form.QueryName = &longer;
    const QList<qint64> hosts = RunningWordHosts();
    ASSERT_EQ(hosts.size(), 1);
    // The word processor goes once the fifth record is under way.
    QTimer killer;
    bool killed = false;
    QObject::connect(&killer, &QTimer::timeout, [&] {
        if (!killed && MessgForm && MessgForm->CurRecLabel->text().toInt() >= 5) {
            killed = true;
            ::kill(pid_t(hosts.front()), SIGKILL);
        }
    });
    killer.start(1);
    try {
        Form.Execute();
        FAIL() << "no error";
    } catch (const EOleError &e) {
        EXPECT_EQ(e.Kind(), TOleErrorKind::Disconnected) << e.Message().toStdString();
    }
    EXPECT_TRUE(killed);
    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_EQ(ReadBytes(Here("result.doc")), good);
}
