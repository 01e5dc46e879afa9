#include "platform/ServiceBrowser.h"

#include "platform/AvahiDnsSdBrowser.h"

namespace {
ServiceBrowser* g_installed = nullptr;
}

ServiceBrowser::~ServiceBrowser() = default;

ServiceBrowser& ServiceBrowser::shared()
{
    if (g_installed)
        return *g_installed;
    static AvahiDnsSdBrowser system;
    return system;
}

void ServiceBrowser::setShared(ServiceBrowser* browser)
{
    g_installed = browser;
}
