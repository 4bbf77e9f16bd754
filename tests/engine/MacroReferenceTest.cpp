// The generators' output is the reference text of every engine macro, line for line and blank
// for blank, in both dialects. The word processor's tests run the same generated texts, so a
// changed line cannot pass one suite and fail the other.
#include "GeneratedMacroTexts.h"

#include <gtest/gtest.h>

TEST(MacroReference, EveryGeneratorWritesTheReferenceText)
{
    int compared = 0;
    for (const TEngineMacroText &reference : EngineMacroTexts()) {
        const QString dialect = reference.Dialect == TMacroDialect::Vba ? "VBA" : "WordBasic";
        SCOPED_TRACE((QString(reference.Name) + " (" + dialect + ")").toStdString());
        const QString generated = GeneratedMacroText(reference.Name, reference.Dialect);
        if (generated.isEmpty()) {
            EXPECT_EQ(QString(reference.Name), "insert table") << "no generator";
            continue;
        }
        const QStringList want = QString::fromUtf8(reference.Text).split("\r\n");
        const QStringList got = generated.split("\r\n");
        for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
            if (want.value(i, "<none>") != got.value(i, "<none>")) {
                ADD_FAILURE() << "line " << i + 1 << ": reference \"" << want.value(i, "<none>").toStdString()
                              << "\", generated \"" << got.value(i, "<none>").toStdString() << "\"";
                break;
            }
        ++compared;
    }
    EXPECT_EQ(compared, 24);
}
