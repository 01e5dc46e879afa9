#include "platform/UrlOpener.h"

#include "platform/SharedInstance.h"

#include <QDesktopServices>

UrlOpener::~UrlOpener() = default;

bool UrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener& UrlOpener::shared()
{
    return SharedInstance<UrlOpener>::get();
}
