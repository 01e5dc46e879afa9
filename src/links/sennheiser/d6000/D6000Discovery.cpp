// The discovery side of the Digital 6000 manager: probe passes over the
// kit's targets (found services and typed addresses), the candidates they
// give, and the links to the selected receivers.

#include "foundation/data/NaturalOrder.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/Clock.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

// Candidates are republished for a removal too, but only an added target gives a pass something
// new to ask.
void D6000Manager::foundTargetsChanged(bool added)
{
    publishCandidates();
    if (added)
        probeAll(false);
}

// ---- probing -------------------------------------------------------------------------------

void D6000Manager::probeAll(bool force)
{
    // One pass at a time: a call made while probes are running does nothing, even when forced.
    if (m_probesRunning > 0 || !familyActive())
        return;
    // One more than the probes, so a probe that ends at once cannot end the pass.
    m_probesRunning = 1;
    Q_EMIT busyChanged();
    Q_EMIT probePassStarted(force);
    const QDateTime now = Clock::shared().now();
    QList<DeviceTarget> due;
    for (const DeviceTarget& target : targets()) {
        if (isIgnored(target))
            continue;
        if (force || m_probes.due(target.key, now))
            due.append(target);
    }
    // The whole number is added before the first probe starts. With three due targets the count is
    // 4; three probes and the call below bring it to 0.
    m_probesRunning += int(due.size());
    for (const DeviceTarget& target : std::as_const(due))
        probeTarget(target);
    // Gives back the extra one. With nothing due, the count goes from 1 to 0 and the pass ends
    // here.
    probeFinished();
}

// The target is taken by value because the coroutine can outlive the caller's list. The manager
// can go during either wait, so `self` is checked after each one before any member is touched.
QCoro::Task<> D6000Manager::probeTarget(DeviceTarget target)
{
    QPointer<D6000Manager> self(this);
    // A found service is asked on the address and port it resolves to now,
    // whatever it resolved to before.
    SSCEndpoint endpoint =
        SSCEndpoint::hostPort(target.service ? QString() : target.host,
                              target.port != 0 && !target.service ? target.port : SSCEndpoint::kDefaultPort);
    if (target.service) {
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
    // Stays as constructed when resolving gave no address. It still goes to applyProbe(), which
    // notes the time of asking, so the target waits its turn like the others.
    D6KProbe probe;
    if (!endpoint.host.isEmpty()) {
        probe = co_await D6KProbe::run(endpoint);
        if (!self)
            co_return;
    }
    if (probe.reachable && target.service) {
        // Links go where the service answered, as long as the browse holds that service.
        if (const std::optional<DeviceTarget> held = self->target(target.key);
            held && held->service == target.service)
            self->setFoundAddress(target.key, endpoint.host, endpoint.port);
    }
    // Applied before the count drops, since the last probeFinished() builds the candidates and
    // links from these answers.
    self->applyProbe(probe, target);
    self->probeFinished();
}

// Called once for each probe and once by probeAll(). Only the call that reaches zero publishes and
// links, so the links are made with the answers of the whole pass at hand.
void D6000Manager::probeFinished()
{
    if (--m_probesRunning > 0)
        return;
    m_probesRunning = 0;
    Q_EMIT busyChanged();
    publishCandidates();
    ensureLinks();
}

void D6000Manager::applyProbe(const D6KProbe& probe, const DeviceTarget& target)
{
    const QString& key = target.key;
    if (!targets().contains(key))
        return; // removed while it was asked
    m_probes.asked(key, Clock::shared().now());
    // A typed address that is silent gets a row with an error, so the user sees what became of it.
    // A found service keeps the answer it had, if there was one.
    if (!probe.reachable) {
        if (target.typed)
            m_probes.answered(key, D6KCandidate{QStringLiteral("ip:") + target.display, target.display,
                                                target.display, QString(), QString(), true, key,
                                                L("Ei vasta (UDP port 45)", "Not responding (UDP port 45)")});
        return;
    }
    // Case and spaces are dropped for the match only: "EM 6000" and "em6000" both become "EM6000".
    // An empty product does not match. The candidate shows the product as the device wrote it.
    QString product = probe.product.toUpper();
    product.remove(u' ');
    if (!product.contains(QLatin1String("EM6000"))) {
        // A found device of another model is ignored, and probeAll() passes it over until
        // refresh() clears the ignored ones. A typed one stays listed with the reason as its
        // error.
        if (!target.typed) {
            ignoreTarget(key);
            m_probes.forgetAnswer(key);
            return;
        }
        m_probes.answered(key, D6KCandidate{QStringLiteral("ip:") + target.display,
                                            probe.name.isEmpty() ? target.display : probe.name, probe.host,
                                            probe.product, probe.firmware, true, key,
                                            L("Ei ole EM 6000 (", "Not an EM 6000 (") + probe.product +
                                                QStringLiteral(")")});
        return;
    }
    // The id is the one the device reports, else its host, else the target key. Two targets of one
    // receiver share a row in publishCandidates() only when this gives the same id for both.
    const QString id = !probe.id.isEmpty() ? probe.id : !probe.host.isEmpty() ? probe.host : key;
    const QString name = probe.name.isEmpty() ? target.display : probe.name;
    // Stored so that the receiver can be shown by name later, when nothing answers for it.
    remember(id, name);
    const QString host = probe.host.isEmpty() ? target.display : probe.host;
    m_probes.answered(
        key, D6KCandidate{id, name, host, probe.product, probe.firmware, target.typed, key, std::nullopt});
    // A probe only fills gaps in a live record; values already there are kept.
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
    // Maps an id to its place in `list`. The places hold because sorting comes after the loop.
    QHash<QString, qsizetype> byId;
    for (const D6KCandidate& candidate : m_probes.answers()) {
        const auto taken = byId.constFind(candidate.id);
        if (taken == byId.cend()) {
            byId.insert(candidate.id, list.size());
            list.append(candidate);
            continue;
        }
        D6KCandidate& kept = list[taken.value()];
        // A row that has an error or was typed gives way to the next one with the same id. So when
        // a receiver answers both as typed and as found, the found row is listed, whichever came
        // first.
        if (kept.error || kept.manual)
            kept = candidate;
    }
    std::stable_sort(list.begin(), list.end(), [](const D6KCandidate& a, const D6KCandidate& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    // Answers are read in key order and the sort is stable, so the same answers give the same list
    // and a plain comparison tells whether views need to hear of it.
    if (list == m_candidates)
        return;
    m_candidates = std::move(list);
    Q_EMIT candidatesChanged();
}

// ---- typed addresses -----------------------------------------------------------------------

bool D6000Manager::addManual(const QString& text)
{
    const qsizetype kept = typedAddresses().size();
    if (!addTyped(text))
        return false;
    if (typedAddresses().size() != kept)
        Q_EMIT manualIPsChanged();
    // Forced, so an address asked a moment ago is not held back by its wait.
    if (familyActive())
        probeAll(true);
    return true;
}

void D6000Manager::removeManual(const QString& text)
{
    const qsizetype kept = typedAddresses().size();
    removeTyped(text);
    if (typedAddresses().size() != kept)
        Q_EMIT manualIPsChanged();
    // The list is built from stored answers, so the row would stay if only the typed address were
    // removed.
    m_probes.forgetAnswer(DeviceTarget::typedKey(text));
    publishCandidates();
}

// ---- links ---------------------------------------------------------------------------------

std::optional<DeviceTarget> D6000Manager::targetFor(const QString& receiverId) const
{
    // A found service is returned as soon as it matches; a typed address is only remembered, the
    // last match winning. Answers with an error, or whose target is no longer held, do not count.
    std::optional<DeviceTarget> typed;
    const QMap<QString, D6KCandidate>& answers = m_probes.answers();
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        if (it->id != receiverId || it->error)
            continue;
        const std::optional<DeviceTarget> held = target(it.key());
        if (!held)
            continue;
        if (!held->typed)
            return held;
        typed = held;
    }
    return typed;
}

std::optional<SSCEndpoint> D6000Manager::endpointFor(const QString& receiverId) const
{
    const std::optional<DeviceTarget> target = targetFor(receiverId);
    // Without a host there is nothing to connect to; ensureLinks() then opens no link and looks
    // again at its next call.
    if (!target || target->host.isEmpty())
        return std::nullopt;
    if (target->service) {
        // Where its probe found it answering.
        SSCEndpoint endpoint = SSCEndpoint::hostPort(target->host, target->port);
        endpoint.service =
            SSCEndpoint::Service{target->service->name, target->service->type, target->service->domain};
        return endpoint;
    }
    return SSCEndpoint::hostPort(target->host, target->port != 0 ? target->port : SSCEndpoint::kDefaultPort);
}

// Brings the links in line with the selection: closes those of receivers no longer selected,
// leaves working ones alone and opens the missing ones. It is called repeatedly, so each branch
// must leave a settled receiver as it is.
void D6000Manager::ensureLinks()
{
    if (viewers() < 1 || !familyActive() || DevTest::noNetwork())
        return;
    const QStringList& selected = m_placeholders.ids();
    for (auto& [id, device] : m_devices) {
        if (!selected.contains(id))
            device->closeLink();
    }
    for (const QString& id : selected) {
        const std::optional<SSCEndpoint> endpoint = endpointFor(id);
        if (D6KDevice* known = deviceOf(id); known && known->link()) {
            // A working link is kept even when a probe now gives another address.
            if (known->linked())
                continue;
            // Dropped: tried again at this tick where it was; a receiver that moved is linked anew.
            const DeviceTarget& linkedTo = known->target();
            if (endpoint && endpoint->host == linkedTo.host && endpoint->port == linkedTo.port)
                continue;
            // Reached too when no address is known any more. The link is then closed and none is
            // opened until a later call finds an endpoint.
            known->closeLink();
        }
        if (!endpoint)
            continue;
        // Asked before deviceFor(), which creates the device and would make this false for every
        // receiver.
        const bool fresh = !deviceOf(id);
        D6KDevice& device = deviceFor(id);
        if (fresh) {
            // The endpoint above came from this same look-up, so the target is there as long as
            // the answers have not changed since; the code below reads it without a check. The
            // probe's details fill the new record before the first reply arrives.
            const std::optional<DeviceTarget> target = targetFor(id);
            const QMap<QString, D6KCandidate>& answers = m_probes.answers();
            if (const auto probe = answers.constFind(target->key); probe != answers.cend()) {
                device.record().host = probe->host;
                device.record().product = probe->product;
                device.record().firmware = probe->firmware;
            }
        }
        link(device, *endpoint);
    }
}
