// The discovery side of the Digital 6000 manager: found services and typed
// addresses as targets, probe passes, candidates, and the links to the
// selected receivers.

#include "coordination/records/CoordinatorSettings.h"
#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/net/FamilyServiceBrowse.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QPointer>
#include <algorithm>

// ---- browsing ------------------------------------------------------------------------------

void D6000Manager::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void D6000Manager::setBrowsing(bool browsing)
{
    if (m_browsing == browsing)
        return;
    m_browsing = browsing;
    Q_EMIT browsingChanged();
}

ServiceBrowser& D6000Manager::serviceBrowser() const
{
    return m_serviceBrowser ? *m_serviceBrowser : ServiceBrowser::shared();
}

void D6000Manager::startBrowser()
{
    m_browse.reset();
    m_browse = FamilyServiceBrowse::start(
        this, serviceBrowser(), kServiceType,
        {[this](const QList<ServiceEndpoint>& services) { updateServices(services); },
         [this](const QString& message) { setLastMessage(message); },
         {},
         [this](bool on) { setBrowsing(on); },
         [this] { return m_lastMessage.value_or(QString()); }});
}

void D6000Manager::updateServices(const QList<ServiceEndpoint>& services)
{
    const bool added = mergeFoundTargets(services, m_targets, [this](const QString& key) {
        m_probed.remove(key);
        m_resolved.remove(key);
    });
    publishCandidates();
    if (added)
        probeAll(false);
}

// ---- probing -------------------------------------------------------------------------------

void D6000Manager::probeAll(bool force)
{
    if (m_probing || !isLive())
        return;
    m_probing = true;
    setBusy(true);
    Q_EMIT probePassStarted(force);
    const QDateTime now = Clock::shared().now();
    QList<DeviceTarget> due;
    for (const DeviceTarget& target : std::as_const(m_targets)) {
        if (!target.typed && m_ignored.contains(target.key))
            continue;
        if (!force) {
            if (const auto probedAt = D6KInternal::entry(m_probeTime, target.key)) {
                const qint64 retry = m_probed.contains(target.key) ? kRetryAnsweredMs : kRetryUnansweredMs;
                if (probedAt->msecsTo(now) <= retry)
                    continue;
            }
        }
        due.append(target);
    }
    // One more than the probes, so a probe that ends at once cannot end the pass.
    m_probesRunning = int(due.size()) + 1;
    for (const DeviceTarget& target : std::as_const(due))
        probeTarget(target);
    probeFinished();
}

QCoro::Task<> D6000Manager::probeTarget(DeviceTarget target)
{
    QPointer<D6000Manager> self(this);
    SSCEndpoint endpoint =
        SSCEndpoint::hostPort(target.host, target.port != 0 ? target.port : SSCEndpoint::kDefaultPort);
    if (target.service) {
        // A found service is asked on the address and port it resolves to.
        endpoint.service =
            SSCEndpoint::Service{target.service->name, target.service->type, target.service->domain};
        const ResolvedService resolved =
            co_await serviceBrowser().resolveIPv4(*target.service, true, kResolveTimeoutMs);
        if (!self)
            co_return;
        endpoint.host = resolved.address;
        if (resolved.port != 0)
            endpoint.port = resolved.port;
    }
    D6KProbe probe;
    if (!endpoint.host.isEmpty()) {
        probe = co_await D6KProbe::run(endpoint);
        if (!self)
            co_return;
    }
    if (probe.reachable && target.service) {
        // Links go where the service answered, as long as the browse holds that service.
        const auto held = self->m_targets.constFind(target.key);
        if (held != self->m_targets.cend() && held->service == target.service)
            self->m_resolved.insert(target.key, endpoint);
    }
    self->applyProbe(probe, target);
    self->probeFinished();
}

void D6000Manager::probeFinished()
{
    if (--m_probesRunning > 0)
        return;
    m_probesRunning = 0;
    m_probing = false;
    setBusy(false);
    publishCandidates();
    ensureLinks();
}

void D6000Manager::applyProbe(const D6KProbe& probe, const DeviceTarget& target)
{
    const QString& key = target.key;
    if (!m_targets.contains(key))
        return; // removed while it was asked
    m_probeTime.insert(key, Clock::shared().now());
    if (!probe.reachable) {
        if (target.typed)
            m_probed.insert(key, D6KCandidate{QStringLiteral("ip:") + target.display, target.display,
                                              target.display, QString(), QString(), true, key,
                                              L("Ei vasta (UDP port 45)", "Not responding (UDP port 45)")});
        return;
    }
    QString product = probe.product.toUpper();
    product.remove(u' ');
    if (!product.contains(QLatin1String("EM6000"))) {
        if (!target.typed) {
            m_ignored.insert(key);
            m_probed.remove(key);
            return;
        }
        m_probed.insert(key, D6KCandidate{QStringLiteral("ip:") + target.display,
                                          probe.name.isEmpty() ? target.display : probe.name, probe.host,
                                          probe.product, probe.firmware, true, key,
                                          L("Ei ole EM 6000 (", "Not an EM 6000 (") + probe.product +
                                              QStringLiteral(")")});
        return;
    }
    const QString id = !probe.id.isEmpty() ? probe.id : !probe.host.isEmpty() ? probe.host : key;
    const QString name = probe.name.isEmpty() ? target.display : probe.name;
    remember(id, name);
    const QString host = probe.host.isEmpty() ? target.display : probe.host;
    m_probed.insert(
        key, D6KCandidate{id, name, host, probe.product, probe.firmware, target.typed, key, std::nullopt});
    if (D6KDevice* live = deviceOf(id)) {
        D6KReceiver& state = live->record();
        if (state.host.isEmpty())
            state.host = host;
        if (state.product.isEmpty())
            state.product = probe.product;
        if (state.firmware.isEmpty())
            state.firmware = probe.firmware;
    }
}

void D6000Manager::publishCandidates()
{
    QList<D6KCandidate> list;
    QHash<QString, qsizetype> byId;
    for (const D6KCandidate& candidate : std::as_const(m_probed)) {
        const auto taken = byId.constFind(candidate.id);
        if (taken == byId.cend()) {
            byId.insert(candidate.id, list.size());
            list.append(candidate);
            continue;
        }
        D6KCandidate& kept = list[taken.value()];
        if (kept.error || kept.manual)
            kept = candidate;
    }
    std::stable_sort(list.begin(), list.end(), [](const D6KCandidate& a, const D6KCandidate& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    if (list == m_candidates)
        return;
    m_candidates = std::move(list);
    Q_EMIT candidatesChanged();
}

// ---- typed addresses -----------------------------------------------------------------------

bool D6000Manager::addManual(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u' '))
        return false;
    if (!m_manualIPs.contains(trimmed)) {
        m_manualIPs.append(trimmed);
        UserDefaults::standard().set(kManualKey,
                                     QVariant(QVariantList(m_manualIPs.cbegin(), m_manualIPs.cend())));
        Q_EMIT manualIPsChanged();
    }
    addManualTarget(trimmed);
    if (isLive())
        probeAll(true);
    return true;
}

void D6000Manager::addManualTarget(const QString& text)
{
    // A text naming port 0 stays in the list but reaches nothing.
    const std::optional<TypedAddress> address = TypedAddress::read(text);
    if (!address)
        return;
    DeviceTarget target;
    target.key = DeviceTarget::typedKey(text);
    target.host = address->host;
    target.port = address->port.value_or(SSCEndpoint::kDefaultPort);
    target.display = address->host;
    target.typed = true;
    m_targets.insert(target.key, target);
}

void D6000Manager::removeManual(const QString& text)
{
    const bool removed = m_manualIPs.removeAll(text) > 0;
    UserDefaults::standard().set(kManualKey,
                                 QVariant(QVariantList(m_manualIPs.cbegin(), m_manualIPs.cend())));
    if (removed)
        Q_EMIT manualIPsChanged();
    const QString key = DeviceTarget::typedKey(text);
    m_targets.remove(key);
    m_probed.remove(key);
    publishCandidates();
}

// ---- links ---------------------------------------------------------------------------------

std::optional<DeviceTarget> D6000Manager::targetFor(const QString& receiverId) const
{
    std::optional<DeviceTarget> typed;
    for (auto it = m_probed.cbegin(); it != m_probed.cend(); ++it) {
        if (it->id != receiverId || it->error)
            continue;
        const auto target = m_targets.constFind(it.key());
        if (target == m_targets.cend())
            continue;
        if (!target->typed)
            return *target;
        typed = *target;
    }
    return typed;
}

std::optional<SSCEndpoint> D6000Manager::endpointFor(const QString& receiverId) const
{
    const std::optional<DeviceTarget> target = targetFor(receiverId);
    if (!target)
        return std::nullopt;
    if (target->service) {
        const auto resolved = m_resolved.constFind(target->key);
        if (resolved == m_resolved.cend() || resolved->host.isEmpty())
            return std::nullopt;
        return *resolved;
    }
    if (target->host.isEmpty())
        return std::nullopt;
    return SSCEndpoint::hostPort(target->host, target->port != 0 ? target->port : SSCEndpoint::kDefaultPort);
}

void D6000Manager::ensureLinks()
{
    if (viewers() < 1 || !isLive() || DevTest::noNetwork())
        return;
    const QStringList& selected = m_placeholders.ids();
    for (auto& [id, device] : m_devices) {
        if (!selected.contains(id))
            device->closeLink();
    }
    for (const QString& id : selected) {
        const std::optional<SSCEndpoint> endpoint = endpointFor(id);
        if (D6KDevice* known = deviceOf(id); known && known->link()) {
            if (known->linked())
                continue;
            // Dropped: tried again at this tick where it was; a receiver that moved is linked anew.
            const DeviceTarget& linkedTo = known->target();
            if (endpoint && endpoint->host == linkedTo.host && endpoint->port == linkedTo.port)
                continue;
            known->closeLink();
        }
        if (!endpoint)
            continue;
        const bool fresh = !deviceOf(id);
        D6KDevice& device = deviceFor(id);
        if (fresh) {
            const std::optional<DeviceTarget> target = targetFor(id);
            if (const auto probe = m_probed.constFind(target->key); probe != m_probed.cend()) {
                device.record().host = probe->host;
                device.record().product = probe->product;
                device.record().firmware = probe->firmware;
            }
        }
        link(device, *endpoint);
    }
}

// ---- fixed messages ------------------------------------------------------------------------

CoordRule D6000Manager::coordinationRule()
{
    if (CoordinatorSettings::load().d6000LinkDensity)
        return CoordRule{QStringLiteral("d6000.LD"), 200,
                         L("Sennheiser D6000 LD: 200 kHz (juhend)", "Sennheiser D6000 LD: 200 kHz (manual)")};
    return CoordRule{QStringLiteral("d6000.LR"), 400,
                     L("Sennheiser D6000 LR: 400 kHz (juhend)", "Sennheiser D6000 LR: 400 kHz (manual)")};
}

void D6000Manager::noteOwnWrite(const QString& receiverId)
{
    if (D6KDevice* written = deviceOf(receiverId))
        written->noteOwnWrite(Clock::shared().now());
}
