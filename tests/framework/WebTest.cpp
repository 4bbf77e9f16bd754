#include "Web.h"
#include "TestSupport.h"

#include <QDesktopServices>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// Stands for the desktop's browser: records what it was asked to open.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
    // Q_INVOKABLE lets QDesktopServices call this through the meta-object by the name "openUrl"
    // given at registration.
    Q_INVOKABLE void openUrl(const QUrl &url) { Opened << url; }
};

} // namespace

TEST(GoToWeb, OpensWebAddressesOnlyAndSaysWhetherItCould)
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler("http", &browser, "openUrl");
    QDesktopServices::setUrlHandler("https", &browser, "openUrl");
    struct Case {
        const char *Url;
        const char *Opened; // nullptr: refused
    };
    const Case cases[] = {
        {"http://www.orvan.com/", "http://www.orvan.com/"},
        {"  https://example.org/a?b=1 ", "https://example.org/a?b=1"},
        {"www.orvan.com", "http://www.orvan.com"},
        {"", nullptr},
        {"file:///bin/sh", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"mailto:someone@example.org", nullptr},
    };
    for (const Case &c : cases) {
        browser.Opened.clear();
        TGoToWeb web;
        web.SetUrl(c.Url);
        EXPECT_EQ(web.Execute(), c.Opened != nullptr) << c.Url;
        if (c.Opened)
            EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl(c.Opened)}) << c.Url;
        else
            EXPECT_TRUE(browser.Opened.isEmpty()) << c.Url;
    }
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

#include "WebTest.moc"
