#include "foundation/net/WebAddress.h"

#include <QHostAddress>
#include <QUrl>

namespace WebAddress {

bool allowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

} // namespace WebAddress
