#pragma once

#include "platform/ServiceBrowser.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

/// A DNS-SD browser for tests: services are announced by the test, each
/// with the IPv4 address and port and the host name its resolutions give
/// (an empty address or host name never resolves and ends empty at the
/// time-out, on the shared clock) and the TXT record a browse that reads
/// records reports with it.
///
///     FakeServiceBrowser browser;
///     browser.announce("_https._tcp", "Stage left", "127.0.0.1");
///     browser.announce("_ssc._udp", "EM 6000 A", "127.0.0.1", device.port());
///     browser.announce("_ssc._udp", "EW-DX A", "", 45, "EWDX-A.local.");
///     browser.announce("_netaudio-arc._udp", "Stagebox", "127.0.0.1", 4440, {}, {{"model", "X"}});
class FakeServiceBrowser final : public ServiceBrowser
{
public:
    FakeServiceBrowser();
    ~FakeServiceBrowser() override;

    void setAvailable(bool available) { m_available = available; }
    /// Adds a service; running browses of the type report it at once.
    void announce(const QString& type, const QString& name, const QString& address, quint16 port = 0,
                  const QString& hostName = {}, const ServiceTxt& txt = {});
    /// Replaces the TXT record of an announced service; running browses of
    /// the type report the set again.
    void setTxt(const QString& type, const QString& name, const ServiceTxt& txt);
    /// Resolutions that find an address end only after this long on the
    /// shared clock (0: at once).
    void setResolveDelay(qint64 ms) { m_resolveDelayMs = ms; }
    /// Removes the service; running browses of the type report the rest.
    void withdraw(const QString& type, const QString& name);
    /// Makes the running browses of the type report a state.
    void report(const QString& type, ServiceBrowse::State state, const QString& errorText);

    [[nodiscard]] bool isAvailable() override { return m_available; }
    [[nodiscard]] std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain,
                                                        std::optional<int> interfaceIndex) override;
    [[nodiscard]] std::unique_ptr<ServiceBrowse> browseWithTxt(const QString& type, const QString& domain,
                                                               std::optional<int> interfaceIndex) override;
    QCoro::Task<ResolvedService> resolveIPv4(ServiceEndpoint endpoint, bool udp, qint64 timeoutMs) override;
    QCoro::Task<QString> resolveHostName(ServiceEndpoint endpoint, qint64 timeoutMs) override;

    /// Types of the browses started so far, in order.
    [[nodiscard]] QStringList browsedTypes() const { return m_browsedTypes; }
    [[nodiscard]] int runningBrowses() const;
    [[nodiscard]] QList<std::optional<int>> browsedInterfaces() const { return m_interfaces; }
    [[nodiscard]] int resolveCount() const { return m_resolveCount; }

private:
    [[nodiscard]] QList<ServiceRecord> recordsOf(const QString& type) const;
    [[nodiscard]] std::unique_ptr<ServiceBrowse> startBrowse(const QString& type,
                                                             std::optional<int> interfaceIndex, bool withTxt);

    struct Browse
    {
        QString type;
        QPointer<ServiceBrowse> browse;
        bool withTxt = false;
    };
    bool m_available = true;
    void reportResults(const QString& type);
    static void emitRecords(ServiceBrowse& browse, const QList<ServiceRecord>& records, bool withTxt);

    struct Service
    {
        ServiceEndpoint endpoint;
        ResolvedService resolved;
        QString hostName;
        ServiceTxt txt;
    };
    QList<Service> m_services;
    QList<Browse> m_browses;
    QStringList m_browsedTypes;
    QList<std::optional<int>> m_interfaces;
    int m_resolveCount = 0;
    qint64 m_resolveDelayMs = 0;
};
