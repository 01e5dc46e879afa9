/*
 * Holds a list of network interfaces behind a mutex, builds entries for it, and offers a guard
 * that makes NetworkAdapter take its interfaces from such a list while the guard lives.
 */
#include "fakes/FakeNetworkInterfaceSource.h"

#include "foundation/net/NetworkAdapter.h"

QList<SystemInterface> FakeNetworkInterfaceSource::interfaces() const
{
    QMutexLocker lock(&m_mutex);
    return m_interfaces;
}

void FakeNetworkInterfaceSource::setInterfaces(QList<SystemInterface> interfaces)
{
    QMutexLocker lock(&m_mutex);
    m_interfaces = std::move(interfaces);
}

SystemInterface FakeNetworkInterfaceSource::adapter(const QString& name, SystemInterface::Type type,
                                                    const QString& ipv4, const QString& netmask, int index)
{
    SystemInterface s;
    s.name = name;
    s.displayName = name;
    s.index = index;
    s.isUp = true;
    s.isRunning = true;
    s.type = type;
    // An empty ipv4 gives an interface that is up but has no address; the netmask is then ignored.
    if (!ipv4.isEmpty())
        s.ipv4Addresses.append({ipv4, netmask});
    return s;
}

SystemInterface FakeNetworkInterfaceSource::wired(const QString& name, const QString& ipv4,
                                                  const QString& netmask)
{
    return adapter(name, SystemInterface::Type::wired, ipv4, netmask);
}

SystemInterface FakeNetworkInterfaceSource::wifi(const QString& name, const QString& ipv4,
                                                 const QString& netmask)
{
    return adapter(name, SystemInterface::Type::wifi, ipv4, netmask);
}

ScopedFakeInterfaces::ScopedFakeInterfaces()
    : m_fake(std::make_shared<FakeNetworkInterfaceSource>())
{
    NetworkAdapter::setInterfaceSource(m_fake);
}

ScopedFakeInterfaces::~ScopedFakeInterfaces()
{
    // Sets null, not the source that was there before, so when guards are nested the end of the
    // inner one also removes the outer one's list.
    NetworkAdapter::setInterfaceSource(nullptr);
}
