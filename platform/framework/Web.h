// Opening a web address in the desktop's browser (QDesktopServices), with the answer whether the
// browser could be started. Only web addresses are opened: an address with another scheme
// (file:, a program's path) would start whatever the desktop pairs with it, not a browser.
#pragma once

#include <QString>
#include <QUrl>

class TGoToWeb {
public:
    QString Url() const { return FUrl; }
    void SetUrl(const QString &url) { FUrl = url; }

    // True when the browser could be started on Url. An address without a scheme
    // ("www.orvan.com") is taken as http.
    bool Execute() const;

    // The address Execute opens, or an empty URL when it is none it would open.
    static QUrl WebAddress(const QString &url);

private:
    QString FUrl;
};
