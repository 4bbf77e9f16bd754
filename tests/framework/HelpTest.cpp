/*
 * Checks that TApplication's help calls open one THelpWindow on the resource that HelpSource
 * derives from the help file name, and move it to an anchor: context N goes to "context-N", a
 * topic to its own name. An unknown context or topic shows the start and returns false. With no
 * help file, or with Other.hlp, the calls return false and no window is made.
 */
#include "Application.h"
#include "Help.h"
#include "TestSupport.h"

#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

struct HelpCase {
    const char *Name;
    std::function<bool(TApplication &)> Call;
    const char *Anchor;
};

} // namespace

TEST(Help, ContextAndTopicOpenTheirAnchors)
{
    const HelpCase cases[] = {
        {"context 10", [](TApplication &app) { return app.HelpContext(10); }, "context-10"},
        {"topic content", [](TApplication &app) { return app.HelpJump("content"); }, "content"},
    };
    TApplication app;
    app.SetTitle("Mervolt");
    app.SetHelpFile("Mervolt.hlp");
    for (const HelpCase &c : cases) {
        EXPECT_TRUE(c.Call(app)) << c.Name;
        THelpWindow *window = app.HelpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->objectName(), "HelpWindow");
        // The title is the application title with " Help" added.
        EXPECT_EQ(window->windowTitle(), "Mervolt Help");
        EXPECT_EQ(window->CurrentAnchor(), c.Anchor) << c.Name;
        EXPECT_TRUE(window->HasAnchor(c.Anchor));
        EXPECT_EQ(window->Browser()->source().adjusted(QUrl::RemoveFragment),
                  QUrl("qrc:/help/Mervolt.html"));
    }
}

TEST(Help, UnknownTopicShowsTheStartAndSaysSo)
{
    TApplication app;
    app.SetHelpFile("Mervolt.hlp");
    ASSERT_TRUE(app.HelpContext(10));
    // The window from context 10 stays open but goes back to its start, the empty anchor.
    EXPECT_FALSE(app.HelpContext(99));
    EXPECT_FALSE(app.HelpJump("no such topic"));
    ASSERT_NE(app.HelpWindow(), nullptr);
    EXPECT_TRUE(app.HelpWindow()->isVisible());
    EXPECT_EQ(app.HelpWindow()->CurrentAnchor(), "");
}

TEST(Help, NoHelpTextMeansNoWindow)
{
    TApplication app;
    EXPECT_FALSE(app.HelpContext(10)); // no help file set
    app.SetHelpFile("Other.hlp");
    EXPECT_FALSE(app.HelpJump("content"));
    EXPECT_EQ(app.HelpWindow(), nullptr);
    EXPECT_EQ(HelpSource("Mervolt.hlp"), QUrl("qrc:/help/Mervolt.html"));
}
