// The discovery side of the Digital 6000 manager: found services and typed
// addresses as targets, probe passes, candidates, and the links to the
// selected receivers.

#include "coordination/records/CoordinatorSettings.h"
#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/net/FamilyServiceBrowse.h"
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

void D6000Manager::startBrowser()
{
    m_browse.reset();
    m_browse = FamilyServiceBrowse::start(
        this, kServiceType,
        {[this](const QList<ServiceEndpoint>& services) { updateServices(services); },
         [this](const QString& message) { setLastMessage(message); },
         {},
         [this](bool on) { setBrowsing(on); }});
}

void D6000Manager::updateServices(const QList<ServiceEndpoint>& services)
{
    const bool added = mergeFoundServices(services, m_targets, m_services,
                                          [this](const QString& key) { m_probed.remove(key); });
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
    QList<SSCTarget> due;
    for (const SSCTarget& target : std::as_const(m_targets)) {
        if (!target.manual && m_ignored.contains(target.key))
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
    for (const SSCTarget& target : std::as_const(due))
        probeTarget(target);
    probeFinished();
}

QCoro::Task<> D6000Manager::probeTarget(SSCTarget target)
{
    QPointer<D6000Manager> self(this);
    SSCEndpoint endpoint = target.endpoint;
    if (endpoint.service) {
        // A found service is asked on the address and port it resolves to.
        const ServiceEndpoint service = m_services.value(target.key);
        const ResolvedService resolved =
            co_await ServiceBrowser::shared().resolveIPv4(service, true, kResolveTimeoutMs);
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
    if (probe.reachable && target.endpoint.service) {
        const auto held = self->m_targets.find(target.key);
        if (held != self->m_targets.end() && held->endpoint.service == target.endpoint.service) {
            held->endpoint.host = endpoint.host;
            held->endpoint.port = endpoint.port;
        }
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

void D6000Manager::applyProbe(const D6KProbe& probe, const SSCTarget& target)
{
    const QString& key = target.key;
    if (!m_targets.contains(key))
        return; // removed while it was asked
    m_probeTime.insert(key, Clock::shared().now());
    if (!probe.reachable) {
        if (target.manual)
            m_probed.insert(key, D6KCandidate{QStringLiteral("ip:") + target.display, target.display,
                                              target.display, QString(), QString(), true, key,
                                              L("Ei vasta (UDP port 45)", "Not responding (UDP port 45)")});
        return;
    }
    QString product = probe.product.toUpper();
    product.remove(u' ');
    if (!product.contains(QLatin1String("EM6000"))) {
        if (!target.manual) {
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
        key, D6KCandidate{id, name, host, probe.product, probe.firmware, target.manual, key, std::nullopt});
    if (const auto state = m_states.find(id); state != m_states.end()) {
        if (state->host.isEmpty())
            state->host = host;
        if (state->product.isEmpty())
            state->product = probe.product;
        if (state->firmware.isEmpty())
            state->firmware = probe.firmware;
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
    if (const std::optional<SSCTarget> target = SSCTarget::typed(text))
        m_targets.insert(target->key, *target);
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

std::optional<SSCTarget> D6000Manager::targetFor(const QString& receiverId) const
{
    std::optional<SSCTarget> typed;
    for (auto it = m_probed.cbegin(); it != m_probed.cend(); ++it) {
        if (it->id != receiverId || it->error)
            continue;
        const auto target = m_targets.constFind(it.key());
        if (target == m_targets.cend())
            continue;
        if (!target->manual)
            return *target;
        typed = *target;
    }
    return typed;
}

void D6000Manager::ensureLinks()
{
    if (viewers() < 1 || !isLive() || DevTest::noNetwork())
        return;
    const QStringList& selected = m_placeholders.ids();
    for (auto it = m_links.begin(); it != m_links.end();) {
        if (selected.contains(it->first)) {
            ++it;
            continue;
        }
        it->second->cancel();
        it = m_links.erase(it);
    }
    for (const QString& id : selected) {
        if (hasLink(id))
            continue;
        const auto target = targetFor(id);
        if (!target || target->endpoint.host.isEmpty())
            continue;
        if (!m_states.contains(id)) {
            D6KReceiver receiver(id, knownName(id));
            if (const auto probe = m_probed.constFind(target->key); probe != m_probed.cend()) {
                receiver.host = probe->host;
                receiver.product = probe->product;
                receiver.firmware = probe->firmware;
            }
            m_states.insert(id, receiver);
        }
        openLink(id, target->endpoint);
        m_meterFastCount.insert(id, 0);
    }
}

// ---- fixed messages ------------------------------------------------------------------------

QList<QStringList> D6000Manager::pollPaths()
{
    static const QList<QStringList> fixed = [] {
        QList<QStringList> list;
        for (const char* path :
             {"device/name", "device/identity/product", "device/identity/version",
              "device/network/ether/macs", "device/network/ipv4/ipaddr", "audio/out1/level_db",
              "audio/out2/level_db", "sys/clock", "sys/booster", "sys/wsm_master_cnt",
              "sys/clock_frequency_measured", "sys/brightness", "sys/dante/version", "sys/dante/name"})
            list.append(QString::fromLatin1(path).split(u'/'));
        QList<QStringList> leaves;
        for (const char* leaf : {"name",
                                 "carrier",
                                 "active_bank_channel",
                                 "audio_mute",
                                 "encryption",
                                 "testtone",
                                 "active_warnings",
                                 "active_status",
                                 "wsm_master_cnt",
                                 "skx/type",
                                 "skx/name",
                                 "skx/lowcut",
                                 "skx/gain",
                                 "skx/display",
                                 "skx/capsule",
                                 "skx/cable_emulation",
                                 "skx/battery",
                                 "skx/autolock",
                                 "sync_settings/gain",
                                 "sync_settings/low_cut_frequency"})
            leaves.append(QString::fromLatin1(leaf).split(u'/'));
        leaves += syncExtraLeaves();
        for (const QString& rx : {QStringLiteral("rx1"), QStringLiteral("rx2")}) {
            for (const QStringList& leaf : std::as_const(leaves))
                list.append(QStringList{rx} + leaf);
        }
        return list;
    }();
    static const QList<QStringList> network = [] {
        QList<QStringList> list;
        for (const char* leaf :
             {"auto", "mdns", "static_ipaddr", "static_netmask", "static_gateway", "netmask", "gateway"})
            list.append({QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4"),
                         QString::fromLatin1(leaf)});
        for (const char* leaf : {"auto", "ipaddr", "netmask", "gateway"})
            list.append({QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4_dante"),
                         QString::fromLatin1(leaf)});
        return list;
    }();
    if (!SystemFeature(SystemFeature::d6kNetwork).isOn())
        return fixed;
    return fixed + network;
}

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
    m_lastWrite.insert(receiverId, Clock::shared().now());
}
