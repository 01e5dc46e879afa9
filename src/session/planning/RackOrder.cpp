/*
 * Walks the user through putting online receivers into rack order by making them blink one at a
 * time. RackOrder fills m_remaining once in start(), moves confirmed receivers to m_sorted, and
 * passes each change of the blinking one through blink(), which stores it, asks the backend and
 * emits changed(). The backend's default forwards to RackDevice, which looks up the family's rack
 * role at each call and does nothing when the role is absent. Only apply() writes channel orders.
 */
#include "session/planning/RackOrder.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/Family.h"
#include "links/family/FamilyDescriptor.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"

#include <QHashFunctions>

QList<RackDevice> RackDevice::online(const QList<OtherSystemKind>& kinds)
{
    const FamilyRegistry& families = FamilyRegistry::shared();
    // One time serves the whole pass, so every receiver is judged live or not at the same moment.
    const QDateTime now = Clock::shared().now();
    QList<RackDevice> out;
    for (const OtherSystemKind kind : kinds) {
        const FamilyRackRole* rack = families.role<FamilyRackRole>(kind);
        const FamilyDescriptor* rules = families.descriptor(kind);
        if (!rack || !rules)
            continue;
        for (const FamilyDevice& receiver : rack->rackReceivers()) {
            if (isPlannedDeviceId(receiver.id) || !rules->isLive(receiver, now))
                continue;
            RackDevice device{kind, receiver.id, receiver.name, receiver.model};
            // A receiver can turn up at several strips; the first one fixes its place. Family and
            // id are compared together because two families may use the same id.
            const bool listed = std::ranges::any_of(
                out, [&device](const RackDevice& d) { return d.kind == device.kind && d.id == device.id; });
            if (!listed)
                out.append(device);
        }
    }
    return out;
}

void RackDevice::identify() const
{
    if (FamilyRackRole* rack = FamilyRegistry::shared().role<FamilyRackRole>(kind))
        rack->identifyReceiver(id);
}

QStringList RackDevice::channelIds() const
{
    const FamilyRackRole* rack = FamilyRegistry::shared().role<FamilyRackRole>(kind);
    return rack ? rack->rackChannelIds(id) : QStringList();
}

size_t qHash(const RackDevice& device, size_t seed) noexcept
{
    // Hashes the same four fields that the defaulted operator== compares, so equal devices hash
    // equal. A field added to one must be added to the other.
    return qHashMulti(seed, device.kind.rawValue(), device.id, device.name, device.model);
}

RackBackend::~RackBackend() = default;

QList<RackDevice> RackBackend::online(const QList<OtherSystemKind>& kinds) const
{
    return RackDevice::online(kinds);
}

void RackBackend::identify(const RackDevice& device)
{
    device.identify();
}

QStringList RackBackend::channelIds(const RackDevice& device) const
{
    return device.channelIds();
}

void RackBackend::setChannelOrder(OtherSystemKind kind, const QStringList& ids)
{
    // The role is fetched anew at each call rather than kept, so no pointer to it can outlive its
    // family.
    if (FamilyRackRole* rack = FamilyRegistry::shared().role<FamilyRackRole>(kind))
        rack->setRackOrder(ids);
}

RackOrder::RackOrder(QList<OtherSystemKind> kinds, std::shared_ptr<RackBackend> backend, QObject* parent)
    : QObject(parent)
    , m_kinds(std::move(kinds))
    , m_backend(backend ? std::move(backend) : std::make_shared<RackBackend>())
{
    // The ticker runs for the object's whole life and idles while m_blinking is empty. blink()
    // does not restart it, so the first repeat after a change can come sooner than kBlinkMs.
    m_ticker = Clock::shared().createTimer(this);
    connect(m_ticker, &ClockTimer::timeout, this, [this] {
        if (m_blinking)
            m_backend->identify(*m_blinking);
    });
    m_ticker->start(kBlinkMs);
    // The offline warning follows the families' access modes while the sheet is open.
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &RackOrder::changed);
}

RackOrder::~RackOrder() = default;

RackOrder::Status RackOrder::status() const
{
    if (m_blinking)
        return Status::blinking;
    // Both lists are empty before start() and when no receiver was found; the test on m_sorted
    // keeps those cases from reading as all sorted.
    return m_remaining.isEmpty() && !m_sorted.isEmpty() ? Status::allSorted : Status::none;
}

QList<OtherSystemKind> RackOrder::offlineKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : m_kinds) {
        if (OtherSystems::shared().access(kind) == SystemAccess::offline)
            out.append(kind);
    }
    return out;
}

QString RackOrder::offlineWarning() const
{
    const QList<OtherSystemKind> offline = offlineKinds();
    if (offline.isEmpty())
        return {};
    QStringList titles;
    for (const OtherSystemKind kind : offline)
        titles.append(kind.title());
    return titles.join(QStringLiteral(", ")) +
           L(": ühenduseta režiim – seadmeid ei saa vilgutada. Vali üleval Vaatamine või Muutmine.",
             ": offline mode – devices can't blink. Choose View only or Online above.");
}

QString RackOrder::statusText() const
{
    switch (status()) {
    // m_blinking may be dereferenced here because status() answers blinking only while it holds a
    // receiver.
    case Status::blinking: return L("Vilgub: ", "Blinking: ") + m_blinking->name;
    case Status::allSorted: return L("Kõik järjestatud", "All sorted");
    case Status::none: break;
    }
    return {};
}

QString RackOrder::emptyHint(bool numbered) const
{
    if (numbered)
        return L("Vajuta „See on järgmine“, kui vilgub riiuli ülemine seade",
                 "Press “This is next” when the top device in the rack blinks");
    // With both columns empty no receiver has been found; with something sorted, the unsorted
    // column was emptied by confirming.
    return m_sorted.isEmpty() ? L("Võrgus seadmeid pole", "No devices online")
                              : L("Kõik on järjestatud", "All are sorted");
}

void RackOrder::start()
{
    if (m_started)
        return;
    // Set before the lists are filled and kept even when no receiver is found, so a later call
    // does not look again.
    m_started = true;
    m_remaining = m_backend->online(m_kinds);
    if (!m_remaining.isEmpty())
        blink(m_remaining.first());
    else
        Q_EMIT changed();
}

void RackOrder::takeBlinking()
{
    if (!m_blinking)
        return;
    const qsizetype at = m_remaining.indexOf(*m_blinking);
    if (at < 0)
        return;
    m_sorted.append(m_remaining.takeAt(at));
    if (m_remaining.isEmpty()) {
        // The last receiver was just confirmed. Clearing m_blinking stops the ticker's requests
        // and lets status() reach allSorted.
        m_blinking.reset();
        Q_EMIT changed();
        return;
    }
    // After the removal the next receiver sits at the same index, and the modulo wraps the end:
    // taking C at 2 from A, B, C leaves two, and 2 % 2 = 0 picks A.
    blink(m_remaining.at(at % m_remaining.size()));
}

void RackOrder::skip()
{
    if (m_remaining.isEmpty())
        return;
    // With nothing blinking, -1 makes the next index 0, the first receiver. A single receiver
    // wraps to itself and is asked again.
    const qsizetype at = m_blinking ? m_remaining.indexOf(*m_blinking) : -1;
    blink(m_remaining.at((at + 1) % m_remaining.size()));
}

void RackOrder::choose(const RackDevice& device)
{
    // A device that has been sorted meanwhile is ignored, which keeps the blinking one among
    // m_remaining.
    if (m_remaining.contains(device))
        blink(device);
}

void RackOrder::undo()
{
    if (m_sorted.isEmpty())
        return;
    // Sorted A, B with C remaining becomes sorted A with B, C remaining, and B blinks instead of
    // C. This also leads back out of the all sorted state.
    m_remaining.prepend(m_sorted.takeLast());
    blink(m_remaining.first());
}

void RackOrder::apply()
{
    // The sorted list may mix families, but each family takes only its own order: A1, B1, A2
    // writes A1, A2 to family A and B1 to family B.
    for (const OtherSystemKind kind : m_kinds) {
        QStringList ids;
        for (const RackDevice& device : m_sorted) {
            if (device.kind == kind)
                ids.append(m_backend->channelIds(device));
        }
        if (!ids.isEmpty())
            m_backend->setChannelOrder(kind, ids);
    }
    ToastCenter::shared().show(appliedText(m_sorted.size()));
}

QString RackOrder::appliedText(qsizetype count)
{
    return L("Järjekord rakendatud: ", "Order applied: ") + QString::number(count) + L(" seadet", " devices");
}

void RackOrder::blink(const RackDevice& device)
{
    // Stored before changed() goes out, so a listener that reads blinking() or statusText() sees
    // the new receiver.
    m_blinking = device;
    m_backend->identify(device);
    Q_EMIT changed();
}
