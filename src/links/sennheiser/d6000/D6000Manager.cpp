#include "links/sennheiser/d6000/D6000Manager.h"

#include "links/sennheiser/d6000/D6KInternal.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcD6000, "cvair.links.d6000")

namespace {

QSet<QString> storedTextSet(const QString& key)
{
    const QStringList texts = UserDefaults::standard().texts(key);
    return QSet<QString>(texts.cbegin(), texts.cend());
}

} // namespace

D6000Manager::D6000Manager(QObject* parent)
    : QObject(parent)
    , PlannedPlaceholderFamily(kSelectedKey)
    , m_published(
          PublishPace::window(kFlushDelayMs),
          [this] {
              QList<D6KReceiver> list = buildReceivers();
              // Every build, published or not, appends channels never ordered before.
              rememberNewChannels(list);
              return list;
          },
          [this] { Q_EMIT receiversChanged(); })
    , m_events(makeDeviceEvents(*this))
{
    loadPersisted();
}

D6000Manager::~D6000Manager()
{
    m_published.cancel();
    m_devices.clear();
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

D6000Manager& D6000Manager::shared()
{
    return SharedInstance<D6000Manager>::get();
}

QMetaObject::Connection D6000Manager::connectScansChanged(QObject* context, std::function<void()> onChange)
{
    return connect(this, &D6000Manager::scanResultsChanged, context, std::move(onChange));
}

// ---- persisted fields ----------------------------------------------------------------------

void D6000Manager::loadPersisted()
{
    auto assign = [this](auto& field, auto value, void (D6000Manager::*signal)()) {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT(this->*signal)();
    };
    assign(m_manualIPs, UserDefaults::standard().texts(kManualKey), &D6000Manager::manualIPsChanged);
    const QStringList selected = m_placeholders.ids();
    m_placeholders.reload();
    if (m_placeholders.ids() != selected)
        Q_EMIT selectedIdsChanged();
    assign(m_lockedIds, storedTextSet(kLockedKey), &D6000Manager::lockedIdsChanged);
    assign(m_channelOrder, UserDefaults::standard().texts(kOrderKey), &D6000Manager::channelOrderChanged);
    assign(m_rfZones, UserDefaults::standard().textMap(kZonesKey), &D6000Manager::rfZonesChanged);
    assign(m_removedIds, storedTextSet(kRemovedKey), &D6000Manager::removedIdsChanged);
    for (const QString& text : std::as_const(m_manualIPs))
        addManualTarget(text);
    publishReceivers();
}

void D6000Manager::reloadFromDefaults()
{
    if (m_scan)
        stopScan();
    stopEngine();
    m_targets.clear();
    m_probed.clear();
    m_probeTime.clear();
    m_ignored.clear();
    m_resolved.clear();
    // What the devices learnt of their receivers goes with them.
    m_devices.clear();
    if (!m_limits.isEmpty()) {
        m_limits.clear();
        Q_EMIT limitsChanged();
    }
    if (!m_candidates.isEmpty()) {
        m_candidates.clear();
        Q_EMIT candidatesChanged();
    }
    loadPersisted();
    if (viewers() > 0 && isLive())
        startEngine();
}

QString D6000Manager::knownName(const QString& receiverId) const
{
    const QVariant name =
        UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{}).value(receiverId);
    return name.metaType().id() == QMetaType::QString ? name.toString() : receiverId;
}

void D6000Manager::remember(const QString& receiverId, const QString& name)
{
    if (name.isEmpty())
        return;
    QVariantMap known = UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{});
    const QVariant stored = known.value(receiverId);
    if (stored.metaType().id() == QMetaType::QString && stored.toString() == name)
        return;
    known.insert(receiverId, name);
    UserDefaults::standard().set(kKnownKey, known);
}

// ---- managed set and plan -----------------------------------------------------------------

void D6000Manager::setSelected(const QString& id, bool selected)
{
    if (selected) {
        if (m_removedIds.remove(id)) {
            saveRemoved();
            Q_EMIT removedIdsChanged();
        }
        if (!m_placeholders.add(id))
            return;
        for (const D6KCandidate& candidate : std::as_const(m_candidates)) {
            if (candidate.id == id) {
                remember(id, candidate.name);
                break;
            }
        }
    } else {
        m_placeholders.remove(id);
        dropDevice(id);
    }
    Q_EMIT selectedIdsChanged();
    publishReceivers();
    if (selected && viewers() > 0)
        ensureLinks();
}

void D6000Manager::removeReceivers(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids) {
        setSelected(id, false);
        m_removedIds.insert(id);
    }
    saveRemoved();
    Q_EMIT removedIdsChanged();
}

void D6000Manager::saveRemoved()
{
    QStringList sorted(m_removedIds.cbegin(), m_removedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(kRemovedKey, QVariant(QVariantList(sorted.cbegin(), sorted.cend())));
}

void D6000Manager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(host);
    Q_UNUSED(password);
    setSelected(id, true);
}

void D6000Manager::addOfflineDevice(const SessionDevice& device)
{
    const QStringList selected = m_placeholders.ids();
    PlannedPlaceholderFamily::addOfflineDevice(device);
    if (m_placeholders.ids() != selected)
        Q_EMIT selectedIdsChanged();
    publishReceivers();
}

void D6000Manager::dropOfflineDevice(const QString& id)
{
    setSelected(id, false);
}

void D6000Manager::publishPlanned(const QList<SessionDevice>& planned)
{
    PlannedPlaceholderFamily::publishPlanned(planned);
    publishReceivers();
}

QList<FamilyDevice> D6000Manager::familyDevices() const
{
    QList<FamilyDevice> devices;
    for (const D6KReceiver& receiver : receivers()) {
        // A planned receiver is reached under its id, as the plan keeps it.
        const QString host =
            receiver.host.isEmpty() && receiver.id.startsWith(u"offline-") ? receiver.id : receiver.host;
        FamilyDevice device{
            receiver.id,    host, receiver.name, receiver.product, hasLink(receiver.id), receiver.lastSeen,
            receiver.error, {}};
        for (const D6KChannel& channel : receiver.channels)
            device.channels.append(
                FamilyChannel{channel.id, channel.index, channel.name, channel.carrierKHz});
        devices.append(device);
    }
    return devices;
}

// ---- published list ------------------------------------------------------------------------

bool D6000Manager::isLive() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) != SystemAccess::offline;
}

void D6000Manager::publishReceivers()
{
    m_published.publishNow();
}

QList<D6KReceiver> D6000Manager::buildReceivers() const
{
    QList<D6KReceiver> list;
    for (const QString& id : m_placeholders.ids()) {
        if (const D6KDevice* live = deviceOf(id)) {
            list.append(live->record());
            continue;
        }
        D6KReceiver placeholder(id, knownName(id));
        for (const D6KCandidate& candidate : std::as_const(m_candidates)) {
            if (candidate.id == id) {
                placeholder.host = candidate.host;
                placeholder.product = candidate.product;
                placeholder.firmware = candidate.firmware;
                break;
            }
        }
        if (id.startsWith(u"offline-"))
            placeholder.error = L("Offline seade (planeeritud)", "Offline device (planned)");
        else if (!isLive())
            placeholder.error = QStringLiteral("Offline");
        else if (viewers() >= 1)
            placeholder.error = L("Otsin võrgust…", "Searching the network…");
        if (const auto planned = m_placeholders.planned(id)) {
            if (!planned->name.isEmpty() && (placeholder.name.isEmpty() || placeholder.name == id))
                placeholder.name = planned->name;
            for (D6KChannel& channel : placeholder.channels) {
                for (const SessionChannel& plannedChannel : planned->channels) {
                    if (plannedChannel.key == channel.id) {
                        channel.name = plannedChannel.name;
                        channel.carrierKHz = plannedChannel.frequencyKHz;
                        break;
                    }
                }
            }
        }
        list.append(placeholder);
    }
    // Natural order, the same on every machine; equal names keep the selection's order.
    std::stable_sort(list.begin(), list.end(), [](const D6KReceiver& a, const D6KReceiver& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    return list;
}

void D6000Manager::setLastMessage(const QString& text)
{
    m_lastMessage = text;
    Q_EMIT lastMessageChanged();
}

void D6000Manager::clearLastMessage()
{
    if (!m_lastMessage)
        return;
    m_lastMessage.reset();
    Q_EMIT lastMessageChanged();
}

void D6000Manager::insertScanResult(const D6KScanResult& result)
{
    m_scanResults.prepend(result);
    Q_EMIT scanResultsChanged();
}

std::optional<D6KReceiver> D6000Manager::state(const QString& receiverId) const
{
    const D6KDevice* live = deviceOf(receiverId);
    return live ? std::optional(live->record()) : std::nullopt;
}

bool D6000Manager::hasLink(const QString& receiverId) const
{
    const D6KDevice* live = deviceOf(receiverId);
    return live && live->linked();
}

const D6KDevice* D6000Manager::device(const QString& receiverId) const
{
    return deviceOf(receiverId);
}

D6KDevice* D6000Manager::deviceOf(const QString& receiverId) const
{
    const auto it = m_devices.find(receiverId);
    return it == m_devices.end() ? nullptr : it->second.get();
}

// ---- guards --------------------------------------------------------------------------------

bool D6000Manager::plannedOnly(const QString& receiverId) const
{
    if (const D6KDevice* live = deviceOf(receiverId); live && live->linked()) {
        if (D6KInternal::ageMs(live->record().lastSeen, Clock::shared().now()) < kPlannedLiveMs)
            return false;
    }
    return m_placeholders.planned(receiverId).has_value();
}

std::optional<QString> D6000Manager::writeBlockReason(const QString& receiverId) const
{
    if (plannedOnly(receiverId))
        return std::nullopt;
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::d6000);
    if (!systems.isEnabled(OtherSystemKind::d6000) || access == SystemAccess::offline)
        return L("Digital 6000 on Offline – muudatusi ei saadeta",
                 "Digital 6000 is offline – changes are not sent");
    if (access == SystemAccess::viewOnly)
        return L("Digital 6000 on View only – muutmiseks vali Online",
                 "Digital 6000 is view only – choose Online to make changes");
    if (m_lockedIds.contains(receiverId))
        return L("See vastuvõtja on lukus (ainult vaatamine)", "This receiver is locked (view only)");
    if (hasLink(receiverId))
        return std::nullopt;
    return L("Vastuvõtja pole ühendatud", "Receiver is not connected");
}

// ---- engine --------------------------------------------------------------------------------

void D6000Manager::start()
{
    addViewer();
}

void D6000Manager::stop()
{
    if (viewers() > 0)
        removeViewer();
    else
        stopEngine();
}

void D6000Manager::viewersChanged(int previous, int now)
{
    if (previous == 0 && now > 0 && isLive())
        startEngine();
    else if (now == 0)
        stopEngine();
}

bool D6000Manager::engineRunning() const
{
    return !m_loopTimer.isNull();
}

void D6000Manager::startEngine()
{
    if (DevTest::noNetwork())
        return;
    if (!m_browse)
        startBrowser();
    if (m_loopTimer) {
        m_loopTimer->stop();
        m_loopTimer->deleteLater();
    }
    m_loopTimer = Clock::shared().createTimer(this);
    connect(m_loopTimer, &ClockTimer::timeout, this, &D6000Manager::tick);
    m_loopTimer->start(kTickMs);
    tick();
}

void D6000Manager::stopEngine()
{
    // Nothing ticks a scan without the engine: the receiver is told to stop
    // while its link is open, and the scan completes below with what came.
    if (m_scan)
        stopScan();
    if (m_loopTimer) {
        m_loopTimer->stop();
        m_loopTimer->deleteLater();
        m_loopTimer = nullptr;
    }
    m_browse.reset();
    setBrowsing(false);
    // The devices keep their records; only their links end.
    for (auto& [id, device] : m_devices)
        device->closeLink();
    completeScan();
}

void D6000Manager::accessChanged()
{
    const OtherSystems& systems = OtherSystems::shared();
    if ((!systems.isEnabled(OtherSystemKind::d6000) ||
         systems.access(OtherSystemKind::d6000) != SystemAccess::online) &&
        m_scan)
        stopScan();
    if (!isLive())
        stopEngine();
    else if (viewers() > 0 && !m_loopTimer)
        startEngine();
    publishReceivers();
}

void D6000Manager::refresh()
{
    if (!isLive())
        return;
    m_ignored.clear();
    m_probeTime.clear();
    if (viewers() > 0 && !DevTest::noNetwork())
        startBrowser();
    for (auto& [id, device] : m_devices)
        device->pollAtNextTick();
    probeAll(true);
}

void D6000Manager::tick()
{
    if (!isLive())
        return;
    ++m_tickCount;
    if (m_tickCount % kProbeEveryTicks == 1)
        probeAll(false);
    ensureLinks();

    const QDateTime now = Clock::shared().now();
    QStringList ids;
    for (const auto& [id, device] : m_devices)
        ids.append(id);
    for (const QString& id : std::as_const(ids)) {
        D6KDevice* device = deviceOf(id);
        DeviceLink* link = device ? device->link() : nullptr;
        if (!link)
            continue;
        // A silent link is dropped here; one dropped before is made again.
        link->tick(now);
        if (D6KDevice* still = deviceOf(id))
            still->serve(now, *m_events);
    }
    scanTick(now);
}

// ---- devices and links ---------------------------------------------------------------------

D6KDevice& D6000Manager::deviceFor(const QString& receiverId)
{
    std::unique_ptr<D6KDevice>& slot = m_devices[receiverId];
    if (!slot)
        slot = std::make_unique<D6KDevice>(D6KReceiver(receiverId, knownName(receiverId)));
    return *slot;
}

void D6000Manager::dropDevice(const QString& receiverId)
{
    m_devices.erase(receiverId);
}

void D6000Manager::openLink(const QString& receiverId, const SSCEndpoint& endpoint)
{
    if (hasLink(receiverId))
        return;
    link(deviceFor(receiverId), endpoint);
}

void D6000Manager::link(D6KDevice& device, const SSCEndpoint& endpoint)
{
    const QString id = device.id();
    QPointer<D6000Manager> self(this);
    // Each attempt is a fresh transport to the same endpoint.
    auto factory = [self, id, endpoint]() -> std::unique_ptr<DeviceTransport> {
        if (!self)
            return nullptr;
        if (self->m_linkFactory)
            return self->m_linkFactory(id, endpoint);
        auto transport = std::make_unique<D6KLink>(endpoint);
        // A socket that cannot be connected is told; the link stays until silence drops it.
        connect(transport.get(), &D6KLink::connectionFailed, self, [self](const QString& description) {
            if (self)
                self->setLastMessage(L("Digital 6000 ühendus katkes: ", "Digital 6000 connection failed: ") +
                                     description);
        });
        return transport;
    };
    DeviceTarget target;
    target.host = endpoint.host;
    target.port = endpoint.port;
    device.setTarget(target);
    DeviceLink& opened = device.openLink(D6KDevice::linkTimings(), std::move(factory));
    connect(&opened, &DeviceLink::stateChanged, this, [this, id](DeviceLink::State state) {
        if (state != DeviceLink::State::connecting)
            return;
        if (D6KDevice* attempting = deviceOf(id))
            attempting->attemptStarted();
    });
    connect(&opened, &DeviceLink::received, this, [this, id](const QByteArray& bytes) {
        if (const std::optional<JSONValue> reply = SSC::parseReply(bytes))
            handle(*reply, id);
    });
    connect(&opened, &DeviceLink::dropped, this,
            [this, id](DeviceLink::DropReason reason, const QString&) { linkDropped(id, reason); });
    opened.start();
}

void D6000Manager::linkDropped(const QString& receiverId, DeviceLink::DropReason reason)
{
    if (reason != DeviceLink::DropReason::silence)
        return;
    if (D6KDevice* silent = deviceOf(receiverId))
        silent->silenced();
    // The next probe pass asks this receiver's addresses at once.
    for (auto it = m_probed.cbegin(); it != m_probed.cend(); ++it) {
        if (it.value().id == receiverId)
            m_probeTime.remove(it.key());
    }
    scheduleFlush();
}

void D6000Manager::setLinkFactory(LinkFactory factory)
{
    m_linkFactory = std::move(factory);
}

void D6000Manager::handle(const JSONValue& reply, const QString& receiverId)
{
    D6KDevice* device = deviceOf(receiverId);
    if (!device || !device->linked() || !reply.isObject())
        return;
    // Read in place: nothing the reading hands over adds or removes devices.
    device->take(reply, Clock::shared().now(), *m_events);
    scheduleFlush();
}

// ---- RF zones ------------------------------------------------------------------------------

void D6000Manager::setRFZone(const QString& zone, const QStringList& channelIds)
{
    const QString name = D6KInternal::trimmedHorizontal(zone);
    QMap<QString, QString> zones = m_rfZones;
    for (const QString& id : channelIds) {
        if (name.isEmpty())
            zones.remove(id);
        else
            zones.insert(id, name);
    }
    if (zones == m_rfZones)
        return;
    m_rfZones = zones;
    QVariantMap stored;
    for (auto it = zones.cbegin(); it != zones.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kZonesKey, stored);
    Q_EMIT rfZonesChanged();
}

QStringList D6000Manager::knownRFZones() const
{
    QStringList names;
    for (const QString& name : m_rfZones) {
        if (!names.contains(name))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return NaturalOrder::compare(a, b) < 0; });
    return names;
}
