// Reusing a compiled module for a text that differs only in its literals: the reused module does
// what the text compiled on its own does, and texts whose literals cannot be mapped safely are
// refused.
#include "MacroEngine.h"
#include "MacroModuleCopy.h"
#include "MacroTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr TMacroDialect VBA = TMacroDialect::Vba;

QString CallsOf(const TMacroModulePtr &module)
{
    TMacroFixture fixture;
    fixture.Engine.Run(module);
    return fixture.CallsText();
}

TEST(MacroModuleCopy, ATextOfTheSameShapeRunsAsItsOwnCompile)
{
    const QString a = TMacroFixture::Wrap(
        VBA, "Out \"one\", \"x\"\nOut \"say \"\"hi\"\"\" & \"!\"\nIf \"one\" = \"two\" Then Out \"no\" Else Out \"yes\"");
    const QString b = TMacroFixture::Wrap(
        VBA, "Out \"one\", \"y\"\nOut \"bye\" & \"!\"\nIf \"one\" = \"two\" Then Out \"no\" Else Out \"maybe\"");
    const auto la = MacroLiteralText(a), lb = MacroLiteralText(b);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(la->Shape, lb->Shape);
    EXPECT_EQ(la->Literals, QStringList({"one", "x", "say \"hi\"", "!", "one", "two", "no", "yes"}));
    const TMacroModulePtr compiledA = TMacroEngine::Compile(VBA, "m", a);
    const TMacroModulePtr reused = ReuseMacroModule(*compiledA, *la, *lb);
    ASSERT_TRUE(reused);
    EXPECT_EQ(CallsOf(reused), CallsOf(TMacroEngine::Compile(VBA, "m", b)));
    EXPECT_EQ(CallsOf(reused), "Out(\"one\", \"y\")\nOut(\"bye!\")\nOut(\"maybe\")");
    EXPECT_EQ(CallsOf(compiledA), "Out(\"one\", \"x\")\nOut(\"say \"hi\"!\")\nOut(\"yes\")"); // left as it was
}

TEST(MacroModuleCopy, LiteralsThatCannotBeMappedAreRefused)
{
    // A changed literal that another literal of the text equals: which one it was is not known.
    const QString a = TMacroFixture::Wrap(VBA, "Out \"same\"\nOut \"same\"");
    const QString b = TMacroFixture::Wrap(VBA, "Out \"same\"\nOut \"other\"");
    EXPECT_FALSE(ReuseMacroModule(*TMacroEngine::Compile(VBA, "m", a), *MacroLiteralText(a), *MacroLiteralText(b)));
    // Different shapes.
    const QString c = TMacroFixture::Wrap(VBA, "Out \"same\"\nOut \"same\", 1");
    EXPECT_FALSE(ReuseMacroModule(*TMacroEngine::Compile(VBA, "m", a), *MacroLiteralText(a), *MacroLiteralText(c)));
    // Texts whose quotes the lexer alone can tell: comments, an open quote.
    for (const char *body : {"Out 1 ' \"x\"", "Rem \"x\"\nOut 1", "  rem x\nOut 1", "Out \"open"})
        EXPECT_FALSE(MacroLiteralText(TMacroFixture::Wrap(VBA, body))) << body;
}

} // namespace
