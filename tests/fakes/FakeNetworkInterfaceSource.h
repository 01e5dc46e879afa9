#pragma once

#include "foundation/net/NetworkInterfaceSource.h"

#include <QMutex>
#include <memory>

/// Fake adapters for the adapter choice (the build machines have only
/// loopback). Install with NetworkAdapter::setInterfaceSource(fake) and
/// change the list between calls to simulate cables and Wi-Fi coming and
/// going.
class FakeNetworkInterfaceSource final : public NetworkInterfaceSource
{
public:
    [[nodiscard]] QList<SystemInterface> interfaces() const override;
    void setInterfaces(QList<SystemInterface> interfaces);

    /// An up-and-running interface with one address ("" for none).
    [[nodiscard]] static SystemInterface adapter(const QString& name, SystemInterface::Type type,
                                                 const QString& ipv4, const QString& netmask, int index = 0);
    [[nodiscard]] static SystemInterface wired(const QString& name, const QString& ipv4 = {},
                                               const QString& netmask = QStringLiteral("255.255.255.0"));
    [[nodiscard]] static SystemInterface wifi(const QString& name, const QString& ipv4 = {},
                                              const QString& netmask = QStringLiteral("255.255.255.0"));

private:
    mutable QMutex m_mutex;
    QList<SystemInterface> m_interfaces;
};

/// Installs a fake interface list for the lifetime of the guard.
class ScopedFakeInterfaces
{
public:
    ScopedFakeInterfaces();
    ~ScopedFakeInterfaces();
    FakeNetworkInterfaceSource& operator*() { return *m_fake; }
    FakeNetworkInterfaceSource* operator->() { return m_fake.get(); }

private:
    std::shared_ptr<FakeNetworkInterfaceSource> m_fake;
};
