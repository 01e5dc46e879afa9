#include "platform/ServiceBrowser.h"

#include "platform/AvahiDnsSdBrowser.h"

#include <QSet>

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

ServiceTxt ServiceBrowser::readTxt(const QList<QByteArray>& strings)
{
    ServiceTxt txt;
    QSet<QString> seen;
    for (const QByteArray& entry : strings) {
        const qsizetype equals = entry.indexOf('=');
        const QString key = QString::fromUtf8(equals < 0 ? entry : entry.left(equals));
        if (key.isEmpty())
            continue;
        // Keys are case-insensitive on the wire; the first one counts.
        const QString folded = key.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        txt.insert(key, equals < 0 ? QString() : QString::fromUtf8(entry.mid(equals + 1)));
    }
    return txt;
}
