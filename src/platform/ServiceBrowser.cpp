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

ServiceEndpoint ServiceBrowser::readEndpoint(const char* name, const char* type, const char* domain,
                                             int interfaceIndex)
{
    return ServiceEndpoint{QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(domain),
                           interfaceIndex};
}

ServiceResolution ServiceBrowser::readResolution(const char* printedAddress, const char* hostName,
                                                 quint16 port)
{
    ServiceResolution resolution;
    if (printedAddress)
        resolution.service = {QString::fromLatin1(printedAddress).section(QLatin1Char('%'), 0, 0), port};
    if (hostName)
        resolution.hostTarget = QString::fromUtf8(hostName);
    return resolution;
}
