#include "links/dante/network/DanteManager.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteARCSession.h"
#include "links/dante/network/DanteController.h"
#include "platform/Clock.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <QPointer>
#include <algorithm>

DanteManager::DanteManager(QObject* parent)
    : FamilyManagerBase(
          {OtherSystemKind::dante, 0, false, {}, {}, {}, {}, EngineRuns::whileViewedIgnoringNoNetwork},
          parent)
    , m_readRouting(UserDefaults::standard().boolValue(kReadRoutingKey))
    , m_reader([](QString host, qint64 port, std::optional<NetworkBindTarget> iface, std::stop_token stop) {
        return DanteARC::readRouting(std::move(host), port, std::move(iface), std::move(stop));
    })
    , m_defaultARCPort(DanteARCSession::kDefaultPort)
{
}

DanteManager::~DanteManager()
{
    // The loop's coroutine wakes, sees it was cancelled and ends.
    if (m_routingLoop)
        m_routingLoop->cancel();
}

DanteManager& DanteManager::shared()
{
    return SharedInstance<DanteManager>::get();
}

QList<FamilyDevice> DanteManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const DanteDevice& d : devices())
        out.append(FamilyDevice{d.id, d.ips.value(0), d.id, d.model, true, d.lastSeen, std::nullopt, {}});
    return out;
}

void DanteManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &DanteManager::devicesChanged, context, onChange);
}

// ---- engine --------------------------------------------------------------------------------

void DanteManager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // An engine that refresh() started unviewed reads routing once viewed.
    if (engineRunning())
        updateRoutingTask();
}

void DanteManager::engineStarted()
{
    m_browsers.clear();
    ++m_run;
    m_resolved.clear();
    setLastMessage(std::nullopt);
    setBrowsing(true);
    // The adapter chosen now holds for this engine's browsers; a new choice
    // counts from the next start.
    const std::optional<NetworkBindTarget> iface = NetworkAdapterWatcher::shared().requiredInterface();
    for (const QString& type : DanteDiscovery::serviceTypes())
        startBrowser(type, iface, m_run);
    updateRoutingTask();
}

void DanteManager::engineStopped()
{
    ++m_run;
    m_browsers.clear();
    stopRoutingTask();
}

void DanteManager::refresh()
{
    if (!familyActive())
        return;
    stopEngine();
    m_devices.clear();
    m_published.request();
    if (!m_routing.isEmpty()) {
        m_routing.clear();
        Q_EMIT routingChanged();
    }
    startEngine();
}

void DanteManager::refreshRouting()
{
    if (!m_readRouting || !familyActive() || viewers() == 0)
        return;
    // A pass under way stops at its next check and clears routingBusy itself.
    cancelRoutingTask();
    updateRoutingTask();
}

void DanteManager::setReadRouting(bool on)
{
    UserDefaults::standard().set(kReadRoutingKey, on);
    const bool changed = std::exchange(m_readRouting, on) != on;
    updateRoutingTask();
    if (changed)
        Q_EMIT readRoutingChanged();
}

void DanteManager::setLastMessage(const std::optional<QString>& message)
{
    if (std::exchange(m_lastMessage, message) != message)
        Q_EMIT lastMessageChanged();
}

// ---- discovery -----------------------------------------------------------------------------

void DanteManager::startBrowser(const QString& type, const std::optional<NetworkBindTarget>& iface,
                                quint64 run)
{
    const QString failedText =
        L("Bonjour-otsing ebaõnnestus (", "Bonjour browse failed (") + type + QStringLiteral("): ");
    std::optional<int> interfaceIndex;
    if (iface)
        interfaceIndex = iface->interfaceIndex;
    std::unique_ptr<ServiceBrowse> browse =
        ServiceBrowser::shared().browseWithTxt(type, QStringLiteral("local."), interfaceIndex);
    if (!browse) {
        setLastMessage(failedText + L("DNS-SD teenus ei tööta", "the DNS-SD service is not running"));
        return;
    }
    connect(browse.get(), &ServiceBrowse::recordsChanged, this,
            [this, type, run](const QList<ServiceRecord>& records) {
                QList<DanteServiceSeen> found;
                found.reserve(records.size());
                for (const ServiceRecord& record : records)
                    found.append({type, record.endpoint.name, record.endpoint, record.txt});
                handle(type, found, run);
            });
    connect(browse.get(), &ServiceBrowse::stateChanged, this,
            [this, failedText, run](ServiceBrowse::State state, const QString& errorText) {
                if (run != m_run)
                    return;
                // A failed browser stays failed until the engine starts again.
                if (state == ServiceBrowse::State::failed)
                    setLastMessage(failedText + errorText);
                else
                    setLastMessage(L("Bonjour-otsing ootab – kas kohtvõrgu luba on antud? ",
                                     "Bonjour browse waiting – is local network access allowed? ") +
                                   errorText);
            });
    m_browsers.push_back(std::move(browse));
}

void DanteManager::handle(const QString& type, const QList<DanteServiceSeen>& found, quint64 run)
{
    if (run != m_run)
        return;
    DanteDiscovery::Taken taken =
        DanteDiscovery::take(m_devices, m_resolved, type, found, Clock::shared().now());
    setDevices(std::move(taken.devices));
    // Published first: a resolution that ends at once finds its device.
    for (DanteDiscovery::Resolution& resolution : taken.resolutions)
        resolve(std::move(resolution), run);
}

QCoro::Task<> DanteManager::resolve(DanteDiscovery::Resolution resolution, quint64 run)
{
    QPointer<DanteManager> self(this);
    ServiceBrowser& browser = ServiceBrowser::shared();
    const ResolvedService resolved =
        co_await browser.resolveIPv4(resolution.endpoint, true, kResolveTimeoutMs);
    if (!self || self->m_run != run)
        co_return;
    if (const std::optional<std::pair<QString, int>> found = DanteDiscovery::hostPort(resolved))
        self->applyResolved(resolution.deviceName, found->first, found->second, resolution.isARC);
    else
        self->m_resolved.remove(resolution.key); // the browser's next report tries again
}

void DanteManager::applyResolved(const QString& deviceName, const QString& ip, int port, bool isARC)
{
    const auto it = std::ranges::find(m_devices, deviceName, &DanteDevice::id);
    if (it == m_devices.end())
        return; // forgotten by a refresh() meanwhile
    if (DanteDiscovery::applyResolved(*it, ip, port, isARC))
        m_published.request();
}

void DanteManager::setDevices(QList<DanteDevice> devices)
{
    m_devices = std::move(devices);
    m_published.request();
}

// ---- routing -------------------------------------------------------------------------------

void DanteManager::updateRoutingTask()
{
    if (!m_readRouting || !familyActive() || viewers() == 0) {
        stopRoutingTask();
        return;
    }
    if (m_routingLoop)
        return;
    m_routingLoop = StoreLoop::create();
    routingLoop(m_routingLoop);
}

void DanteManager::cancelRoutingTask()
{
    if (m_routingLoop) {
        m_routingLoop->cancel();
        m_routingLoop.reset();
    }
}

void DanteManager::stopRoutingTask()
{
    cancelRoutingTask();
    setRoutingBusy(false);
}

QCoro::Task<> DanteManager::routingLoop(std::shared_ptr<StoreLoop> loop)
{
    QPointer<DanteManager> self(this);
    co_await loop->sleep(kFirstPassDelayMs);
    while (self && !loop->cancelled()) {
        co_await self->readAllRouting(loop);
        // The pause counts from the end of the pass.
        if (!self)
            co_return;
        co_await loop->sleep(kPassPauseMs);
    }
}

QCoro::Task<> DanteManager::readAllRouting(std::shared_ptr<StoreLoop> loop)
{
    if (!m_readRouting || !familyActive())
        co_return;
    QPointer<DanteManager> self(this);
    setRoutingBusy(true);
    const std::optional<NetworkBindTarget> iface = NetworkAdapterWatcher::shared().requiredInterface();
    QList<DanteDevice> candidates;
    for (const DanteDevice& device : std::as_const(m_devices)) {
        if (!device.ips.isEmpty() && !device.services.isEmpty())
            candidates.append(device);
    }
    for (const DanteDevice& device : std::as_const(candidates)) {
        if (loop->cancelled() || !self->m_readRouting || !self->familyActive())
            break;
        const RoutingReader reader = self->m_reader;
        DanteRouting read = co_await reader(
            device.ips.first(), device.arcPort.value_or(self->m_defaultARCPort), iface, loop->token());
        if (!self)
            co_return;
        if (loop->cancelled())
            break; // a reading of a stopped pass is dropped
        self->m_routing.insert(device.id, std::move(read));
        Q_EMIT self->routingChanged();
    }
    self->setRoutingBusy(false);
    self->m_routingUpdated = Clock::shared().now();
    Q_EMIT self->routingUpdatedChanged();
}

void DanteManager::setRoutingBusy(bool busy)
{
    if (std::exchange(m_routingBusy, busy) != busy)
        Q_EMIT routingBusyChanged();
}

std::optional<QString> DanteManager::danteControllerURL()
{
    return DanteController::program();
}

void DanteManager::openDanteController()
{
    DanteController::open();
}
