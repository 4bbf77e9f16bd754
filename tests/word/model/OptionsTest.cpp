// The options as the program's settings, in both dialects; the window's view; the styles and
// the dialects' own restoring lines (only VBA's set the style "Normal" to Times New Roman).
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

namespace {

// Reaches the Options object and the Normal style's font name through the VBA Application object.
class OptionsTest : public TModelTest {
protected:
    TAutoObjectPtr Options() const { return App.ApplicationObject()->Get("Options").ToObject(); }
    QString NormalFont() const
    {
        return App.ApplicationObject()->Get("ActiveDocument").ToObject()->Get("Styles").ToObject()
            ->Call("Item", {"Normal"}).ToObject()->Get("Font").ToObject()->Get("Name").ToString();
    }
};

} // namespace

TEST_F(OptionsTest, WordBasicsDialogsAndVbasOptionsAreTheSameSettings)
{
    // Each case pairs a WordBasic dialog argument with the VBA Options property that must show the
    // same setting; setting 0 and then 1 through the dialog and then false through VBA checks both
    // directions.
    struct TCase {
        const char *Dialog;
        const char *Argument;
        const char *Option;
    };
    const std::vector<TCase> cases{
        {"ToolsOptionsSpelling", "AutomaticSpellChecking", "CheckSpellingAsYouType"},
        {"ToolsOptionsGeneral", "Pagination", "Pagination"},
        {"ToolsOptionsEdit", "ReplaceSelection", "ReplaceSelection"},
        {"ToolsOptionsEdit", "SmartCutPaste", "SmartCutPaste"},
        {"ToolsOptionsSave", "FastSaves", "AllowFastSave"},
        {"ToolsOptionsPrint", "UpdateFields", "UpdateFieldsAtPrint"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Argument);
        WB(c.Dialog, Named({{c.Argument, 0}}));
        EXPECT_FALSE(Options()->Get(c.Option).ToBool());
        WB(c.Dialog, Named({{c.Argument, 1}}));
        EXPECT_TRUE(Options()->Get(c.Option).ToBool());
        Options()->Set(c.Option, false);
        EXPECT_FALSE(Options()->Get(c.Option).ToBool());
    }
    // Automatic saving: on/off and its minutes; VBA's interval is 0 while it is off.
    EXPECT_EQ(Options()->Get("SaveInterval").ToInteger(), 10);
    WB("ToolsOptionsSave", Named({{"AutoSave", 0}}));
    EXPECT_EQ(Options()->Get("SaveInterval").ToInteger(), 0);
    WB("ToolsOptionsSave", Named({{"AutoSave", 1}}));
    EXPECT_EQ(Options()->Get("SaveInterval").ToInteger(), 10);
    // An unknown dialog argument and an unknown Options property fail with different kinds of
    // error.
    EXPECT_EQ(OleErrorOf([&] { WB("ToolsOptionsEdit", Named({{"NoSuchOption", 1}})); }).Kind(),
              TOleErrorKind::UnknownArgument);
    EXPECT_EQ(OleErrorOf([&] { Options()->Get("NoSuchOption"); }).Kind(), TOleErrorKind::UnknownMember);
}

TEST_F(OptionsTest, OnlyReplaceSelectionChangesTyping)
{
    Open(Rtf(Paragraph("abc")));
    // Pagination, the draft font and field shading are changed before typing to show they leave it
    // alone: typing "x" over the selected "a" still replaces it, giving "xbc".
    WB("ToolsOptionsGeneral", Named({{"Pagination", 0}}));
    WB("ToolsOptionsView", Named({{"DraftFont", 1}, {"FieldShading", 0}}));
    Select(0, 1);
    WB("Insert", {"x"});
    EXPECT_EQ(Text(), "xbc\r");
    const TAutoObjectPtr view = App.ApplicationObject()->Get("ActiveWindow").ToObject()->Get("View").ToObject();
    EXPECT_TRUE(view->Get("Draft").ToBool());
    EXPECT_EQ(view->Get("FieldShading").ToInteger(), 0);
    // The view reached through ActiveDocument.ActiveWindow is the same as the one read through
    // Application.ActiveWindow: setting FieldShading on it shows up on the earlier object.
    App.ApplicationObject()->Get("ActiveDocument").ToObject()->Get("ActiveWindow").ToObject()->Get("View").ToObject()->Set(
        "FieldShading", 1);
    EXPECT_EQ(view->Get("FieldShading").ToInteger(), 1);
}

TEST_F(OptionsTest, TheRestoringLinesOfVbaAloneSetTheNormalStylesFont)
{
    Open(Rtf(Paragraph("text")));
    // Style 1 is set to Arial here and read back by the name "Normal", so the first style in the
    // collection is the Normal style.
    App.ApplicationObject()->Get("ActiveDocument").ToObject()->Get("Styles").ToObject()->Call("Item", {1}).ToObject()
        ->Get("Font").ToObject()->Set("Name", "Arial");
    // The WordBasic restoring lines change options and the view only; the style's font stays
    // Arial.
    RunBody(TMacroDialect::WordBasic, {"ToolsOptionsSpelling .AutomaticSpellChecking=1", "ToolsOptionsGeneral .Pagination=1",
                                       "ToolsOptionsSave .AutoSave=1", "ToolsOptionsView .DraftFont=0, .FieldShading=1",
                                       "ToolsOptionsPrint .UpdateFields=0"});
    EXPECT_EQ(NormalFont(), "Arial");
    // The VBA restoring lines also loop over the styles and set Normal's font to Times New Roman;
    // SpellingChecked and BackgroundSave are checked afterwards to show the other lines ran too.
    RunBody(TMacroDialect::Vba,
            {"With ActiveDocument", ".SpellingChecked=False", ".ShowSpellingErrors=True", "With Options",
             ".CheckSpellingAsYouType=True", ".Pagination=True", ".AllowFastSave=True", ".BackgroundSave=True",
             ".UpdateFieldsAtPrint=False", "End With", ".ActiveWindow.View.Draft=False",
             ".ActiveWindow.View.FieldShading=wdFieldShadingAlways", "For Each StylesItem in .Styles",
             "If StylesItem.NameLocal= \"Normal\" Then", ".Styles.Item(\"Normal\").Font.Name=\"Times New Roman\"", "End If",
             "Next", "End With"});
    EXPECT_EQ(NormalFont(), "Times New Roman");
    EXPECT_FALSE(App.ApplicationObject()->Get("ActiveDocument").ToObject()->Get("SpellingChecked").ToBool());
    EXPECT_TRUE(Options()->Get("BackgroundSave").ToBool());
}
