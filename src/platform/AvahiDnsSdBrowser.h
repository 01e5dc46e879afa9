#pragma once

#include "platform/AvahiQtPoll.h"
#include "platform/ServiceBrowser.h"

#include <QList>
#include <QPointer>
#include <memory>

struct AvahiClient;
class AvahiBrowseJob;
class AvahiResolveJob;

/// DNS-SD through the system's Avahi daemon, driven by the Qt event loop.
///
/// The daemon connection is made on first use and again after it was lost;
/// without a running daemon isAvailable() is false and browse() gives
/// nothing: the search then relies on its other sources. When the daemon
/// goes away, running browses report failed and pending resolutions end
/// empty. The connection ends with the browser, or as the application goes
/// if the browser outlives it (the shared one does): it is driven by the
/// application's event loop.
///
/// Thread: the GUI thread.
class AvahiDnsSdBrowser final : public ServiceBrowser
{
public:
    AvahiDnsSdBrowser();
    ~AvahiDnsSdBrowser() override;

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] std::optional<QString> missingLibrary() override;
    [[nodiscard]] std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain,
                                                        std::optional<int> interfaceIndex) override;
    [[nodiscard]] std::unique_ptr<ServiceBrowse> browseWithTxt(const QString& type, const QString& domain,
                                                               std::optional<int> interfaceIndex) override;
    QCoro::Task<ResolvedService> resolveIPv4(ServiceEndpoint endpoint, bool udp, qint64 timeoutMs) override;
    QCoro::Task<QString> resolveHostName(ServiceEndpoint endpoint, qint64 timeoutMs) override;

    // Called by the Avahi callbacks.
    void clientFailed(const QString& errorText);
    void forget(AvahiBrowseJob* browse);
    void forget(AvahiResolveJob* resolve);

private:
    struct Resolution
    {
        ResolvedService service;
        QString hostTarget;
    };
    /// One resolution of the service (with its IPv4 address or only its
    /// host name); empty on failure or time-out.
    QCoro::Task<Resolution> resolve(ServiceEndpoint endpoint, bool address, qint64 timeoutMs);
    [[nodiscard]] std::unique_ptr<ServiceBrowse> startBrowse(const QString& type, const QString& domain,
                                                             std::optional<int> interfaceIndex, bool withTxt);
    bool ensureClient();
    /// Ends the browses and resolutions and lets go of the daemon.
    void closeDaemon();
    void dropClient();

    AvahiQtPoll m_poll;
    AvahiClient* m_client = nullptr;
    QList<AvahiBrowseJob*> m_browses;
    QList<AvahiResolveJob*> m_resolves;
};
