// The form run's refusals before the word processor is touched: a missing blank and a blank and
// result of the same name. Nothing may be connected to, written or left open for such a run.
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList FilesHere()
{
    return QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs the form report and gives the message it was refused with.
template <class E>
QString RefusalOf(TQelFillForm &form)
{
    try {
        form.Execute();
    } catch (const E &e) {
        return e.Message();
    }
    return "<no error>";
}

} // namespace

TEST(FormRun, MissingBlankIsRefusedBeforeTheWordProcessorIsTouched)
{
    TFixtureQuery query({{"NAME", ftString, 10}}, {{TFieldValue::Text("a")}});
    const QStringList before = FilesHere();
    TQelFillForm form;
    form.QueryName = &query;
    form.FileTemplateName = "missing \"blank\".doc";
    form.FileOutName = "result.doc";
    const QString blank = QDir::currentPath() + "/missing \"blank\".doc";
    EXPECT_EQ(RefusalOf<Exception>(form), "The blank file \"" + blank + "\" does not exist");
    EXPECT_EQ(form.FileTemplateName, blank);
    EXPECT_EQ(form.FileOutName, QDir::currentPath() + "/result.doc");
    EXPECT_EQ(WinWord, nullptr);
    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_EQ(FilesHere(), before);

    // A folder is no blank either.
    QDir::current().mkdir("folder.doc");
    form.FileTemplateName = QDir::current().filePath("folder.doc");
    EXPECT_TRUE(RefusalOf<Exception>(form).endsWith("folder.doc\" does not exist"));
    EXPECT_EQ(WinWord, nullptr);
}

TEST(FormRun, SameNameIsRefusedWithNothingWritten)
{
    TFixtureQuery query({{"NAME", ftString, 10}}, {{TFieldValue::Text("a")}});
    QDir::current().mkdir("out");
    WriteBytes(QDir::current().filePath("Letter.doc"), "{\\rtf1 blank}");
    const QStringList before = FilesHere();
    const struct {
        const char *blank, *out;
        TOutFileNum files;
    } cases[] = {
        {"Letter.doc", "out/LETTER.DOC", OneOutFile}, // file names compared without case or folder
        {"Letter.doc", "Letter.rtf", OneOutFile},     // would be saved as Letter.doc over the blank
        {"Letter.doc", "Letter", OneOutFile},
    };
    for (const auto &c : cases) {
        TQelFillForm form;
        form.QueryName = &query;
        form.FileTemplateName = c.blank;
        form.FileOutName = c.out;
        form.OutFileNumber = c.files;
        EXPECT_EQ(RefusalOf<EDuplicateName>(form), "The blank and resulting file should be different!") << c.out;
        EXPECT_EQ(WinWord, nullptr);
        EXPECT_EQ(MessgForm, nullptr);
        EXPECT_EQ(FilesHere(), before);
        EXPECT_TRUE(QDir(QDir::current().filePath("out")).isEmpty());
    }
}
