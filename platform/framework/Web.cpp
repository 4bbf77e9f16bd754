// The address is checked first, so that only http and https ever reach the desktop.
#include "Web.h"

#include <QDesktopServices>

QUrl TGoToWeb::WebAddress(const QString &url)
{
    const QString text = url.trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl address = QUrl::fromUserInput(text);
    if (!address.isValid() || address.host().isEmpty())
        return QUrl();
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))
        return QUrl();
    return address;
}

bool TGoToWeb::Execute() const
{
    const QUrl address = WebAddress(FUrl);
    return !address.isEmpty() && QDesktopServices::openUrl(address);
}
