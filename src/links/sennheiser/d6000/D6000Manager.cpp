/*
 * Keeps the selected receivers with their devices and links, and builds the list that views show.
 * Bytes from a link are parsed, taken into the device's record by handle(), and reach the views
 * when the publisher's window ends and the list is rebuilt. The engine tick drives the rest: probe
 * passes, missing links, silence checks, the devices' own requests and scans. A selected receiver
 * without a device is shown as a placeholder made from stored names, candidates and the plan.
 * Callbacks look devices up by id, since a device can go while its link is at work.
 */
#include "links/sennheiser/d6000/D6000Manager.h"

#include "links/sennheiser/d6000/D6KInternal.h"
#include "links/sennheiser/d6000/D6KLink.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/family/kit/SSCTransport.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcD6000, "cvair.links.d6000")

D6000Manager::D6000Manager(QObject* parent)
    : FamilyManagerBase({.kind = OtherSystemKind::d6000,
                         .tickMs = kTickMs,
                         .tickAtStart = true,
                         .typedKey = kManualKey,
                         .removedKey = kRemovedKey,
                         .serviceType = kServiceType,
                         .readTyped = readTypedSSCTarget,
                         .runs = EngineRuns::whileViewed,
                         // A typed text naming port 0 stays in the list but reaches nothing.
                         .keepsRefusedTyped = true},
                        parent)
    , m_published(
          PublishPace::window(kFlushDelayMs),
          [this] {
              QList<D6KReceiver> list = buildReceivers();
              // Every build, published or not, appends channels never ordered before.
              m_strips.rememberNewChannels(list);
              return list;
          },
          [this] { Q_EMIT receiversChanged(); })
{
    publishReceivers();
}

D6000Manager::~D6000Manager()
{
    // A pending build is dropped first, as it would read the devices cleared on the next line.
    m_published.cancel();
    m_devices.clear();
}

D6000Manager& D6000Manager::shared()
{
    return SharedInstance<D6000Manager>::get();
}

QList<const FamilyRolePart*> D6000Manager::roleParts() const
{
    return {&m_scans,    &m_coordination, &m_banks,   &m_strips,
            &m_planning, &m_search,       &m_removal, &m_diagnostics};
}

void D6000Manager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    // The connections belong to `context` and end with it. One user action can call `onChange`
    // more than once, as setSelected() changes both the selection and the list.
    for (auto signal : {&D6000Manager::receiversChanged, &D6000Manager::candidatesChanged,
                        &D6000Manager::selectedIdsChanged})
        connect(this, signal, context, onChange);
}

// ---- persisted fields ----------------------------------------------------------------------

void D6000Manager::loadPersisted()
{
    // Copies from before the reload, compared afterwards so that each signal goes out only when
    // its own value has changed.
    const QStringList typed = typedAddresses();
    const QSet<QString> removed = removedIds();
    const QStringList selected = m_placeholders.ids();
    // The typed addresses become targets again.
    reloadTargets();
    m_placeholders.reload();
    if (typedAddresses() != typed)
        Q_EMIT manualIPsChanged();
    if (m_placeholders.ids() != selected)
        Q_EMIT selectedIdsChanged();
    // The stored order must be in place before the next build, which appends every channel it
    // finds without one.
    m_strips.load();
    m_coordination.loadZones();
    if (removedIds() != removed)
        Q_EMIT removedIdsChanged();
    publishReceivers();
}

void D6000Manager::reloadFromDefaults()
{
    m_scans.stop();
    // Stopping walks the devices to close their links, so they are cleared only after it.
    stopAll();
    m_probes.clear();
    // What the devices learnt of their receivers goes with them.
    m_devices.clear();
    m_writes.clearLimits();
    // Emptied before loadPersisted(), because placeholders copy host, product and firmware from
    // these candidates and would otherwise show those of the time before the reload.
    if (!m_candidates.isEmpty()) {
        m_candidates.clear();
        Q_EMIT candidatesChanged();
    }
    loadPersisted();
    if (viewers() > 0 && familyLive())
        startEngine();
}

QString D6000Manager::knownName(const QString& receiverId) const
{
    // A missing entry, or one that is not a string, gives the id itself. buildReceivers() relies
    // on this when it takes a name equal to the id as no name.
    const QVariant name =
        UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{}).value(receiverId);
    return name.metaType().id() == QMetaType::QString ? name.toString() : receiverId;
}

void D6000Manager::remember(const QString& receiverId, const QString& name)
{
    // An empty name never replaces a stored one.
    if (name.isEmpty())
        return;
    QVariantMap known = UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{});
    // Probes call this each time a receiver answers, so the settings are written only when the
    // name differs. The whole dictionary is read and written back, which keeps the other
    // receivers' names.
    const QVariant stored = known.value(receiverId);
    if (stored.metaType().id() == QMetaType::QString && stored.toString() == name)
        return;
    known.insert(receiverId, name);
    UserDefaults::standard().set(kKnownKey, known);
}

// ---- managed set ---------------------------------------------------------------------------

void D6000Manager::setSelected(const QString& id, bool selected)
{
    if (selected) {
        // Selecting a removed receiver lifts the removal. This comes before add(), so it holds
        // even when add() then reports nothing new.
        if (isRemoved(id)) {
            restoreIds({id});
            Q_EMIT removedIdsChanged();
        }
        if (!m_placeholders.add(id))
            return;
        // The name is stored now, so the receiver keeps it after the candidate has gone.
        for (const D6KCandidate& candidate : std::as_const(m_candidates)) {
            if (candidate.id == id) {
                remember(id, candidate.name);
                break;
            }
        }
    } else {
        m_placeholders.remove(id);
        // Destroys the device together with its record, so selecting the receiver again starts
        // afresh. ensureLinks() and endWork(), by contrast, close only the link.
        m_devices.erase(id);
    }
    Q_EMIT selectedIdsChanged();
    publishReceivers();
    // Links at once instead of at the next tick; with no viewers, no link is wanted yet.
    if (selected && viewers() > 0)
        ensureLinks();
}

// ---- published list ------------------------------------------------------------------------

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

QList<SessionDevice> D6000Manager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

std::optional<FamilyDeviceListing> D6000Manager::listedDevice(const QString& id) const
{
    const std::optional<D6KReceiver> r = receiver(id);
    if (!r)
        return std::nullopt;
    // Every EM 6000 has the two channels RX1 and RX2.
    return FamilyDeviceListing{r->id, r->host, r->name, r->productLabel(), r->product, 2};
}

// Gives one row for each selected id. A receiver with a device shows its record as it stands; any
// other gets a placeholder filled first from the stored name, then from the candidate, then from
// the plan.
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
        else if (!familyActive())
            placeholder.error = QStringLiteral("Offline");
        else if (viewers() >= 1)
            placeholder.error = L("Otsin võrgust…", "Searching the network…");
        if (const auto planned = m_placeholders.planned(id)) {
            // The planned name is used only when no better one is known. For id "X" with nothing
            // stored, knownName() gave "X", so the plan's name is taken; a stored "Stage" would
            // stay.
            if (!planned->name.isEmpty() && (placeholder.name.isEmpty() || placeholder.name == id))
                placeholder.name = planned->name;
            // What the receiver is to be, until one found on the network says.
            if (placeholder.product.isEmpty())
                placeholder.product = planned->product;
            // Channels are paired by key, not by position. One that the plan lacks keeps its
            // defaults, and the first match wins.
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

// Announced even when the text is the same as before, so a failure that repeats is told again.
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

// ---- look-ups ------------------------------------------------------------------------------

std::optional<D6KReceiver> D6000Manager::state(const QString& receiverId) const
{
    // Only a receiver with a device has a state; one shown as a placeholder gives nothing here but
    // can be found through receiver().
    const D6KDevice* live = deviceOf(receiverId);
    return live ? std::optional(live->record()) : std::nullopt;
}

bool D6000Manager::hasLink(const QString& receiverId) const
{
    const D6KDevice* live = deviceOf(receiverId);
    return live && live->linked();
}

// The pointer holds only until the device is erased from the map. Look it up again after a call
// that might do that, as engineTick() does.
D6KDevice* D6000Manager::deviceOf(const QString& receiverId) const
{
    const auto it = m_devices.find(receiverId);
    return it == m_devices.end() ? nullptr : it->second.get();
}

bool D6000Manager::plannedOnly(const QString& receiverId) const
{
    // A link alone does not make a planned receiver real: it must also have been heard less than
    // kPlannedLiveMs ago. Once it has been silent for that long it counts as planned again, if the
    // plan has it.
    if (const D6KDevice* live = deviceOf(receiverId); live && live->linked()) {
        if (D6KInternal::ageMs(live->record().lastSeen, Clock::shared().now()) < kPlannedLiveMs)
            return false;
    }
    return m_placeholders.planned(receiverId).has_value();
}

std::optional<D6KReceiver> D6000Manager::receiver(const QString& id) const
{
    for (const D6KReceiver& r : receivers()) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

QList<D6KChannel> D6000Manager::channels(const QSet<QString>& ids) const
{
    // The result follows the order of the receivers, not of `ids`, and an unknown id is left out
    // without notice.
    QList<D6KChannel> out;
    for (const D6KReceiver& r : receivers()) {
        for (const D6KChannel& c : r.channels) {
            if (ids.contains(c.id))
                out.append(c);
        }
    }
    return out;
}

std::optional<D6KChannel> D6000Manager::channel(const QString& id) const
{
    for (const D6KReceiver& r : receivers()) {
        for (const D6KChannel& c : r.channels) {
            if (c.id == id)
                return c;
        }
    }
    return std::nullopt;
}

// ---- engine --------------------------------------------------------------------------------

void D6000Manager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // The last viewer, or a stop with none counted, ends what runs without the engine too.
    if (now == 0)
        endWork();
}

void D6000Manager::stopAll()
{
    stopEngine();
    endWork();
}

void D6000Manager::endWork()
{
    // Nothing ticks a scan without the engine: the receiver is told to stop
    // while its link is open, and the scan completes below with what came.
    m_scans.stop();
    // The devices keep their records; only their links end.
    for (auto& [id, device] : m_devices)
        device->closeLink();
    m_scans.complete();
}

void D6000Manager::accessChanged()
{
    // Scans are stopped before the base class takes in the change, since a receiver can be told to
    // stop only while its link is open.
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online)
        m_scans.stop();
    FamilyManagerBase::accessChanged();
    if (!familyActive())
        endWork();
    publishReceivers();
}

void D6000Manager::refresh()
{
    if (!familyActive())
        return;
    clearIgnored();
    // If a pass is already running, probeAll(true) below does nothing. With the times cleared, the
    // targets that pass has finished with or left out are due at the next one.
    m_probes.askAllAgain();
    if (viewers() > 0 && !DevTest::noNetwork())
        startBrowse();
    for (auto& [id, device] : m_devices)
        device->pollAtNextTick();
    probeAll(true);
}

void D6000Manager::engineTick()
{
    if (!familyActive())
        return;
    ++m_tickCount;
    // Counting from 0, an interval of 5 would probe on ticks 1, 6 and 11, so the first tick probes
    // without delay. The interval must be above 1, as a remainder by 1 is never 1.
    if (m_tickCount % kProbeEveryTicks == 1)
        probeAll(false);
    // Runs on every tick, so a receiver whose address became known since the last one is linked
    // without waiting for a pass.
    ensureLinks();

    const QDateTime now = Clock::shared().now();
    // The ids are copied because ticking a link can call back into this manager, and a change to
    // the map could break a loop over it. For the same reason the device is looked up again after
    // the link's tick.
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
            still->serve(now, m_events);
    }
    // Scans go last, when links that fell silent in this round have already been dropped.
    m_scans.tick(now);
}

// ---- devices and links ---------------------------------------------------------------------

D6KDevice& D6000Manager::deviceFor(const QString& receiverId)
{
    // The look-up creates an empty slot for a new id, and it is filled at once. Loops over the map
    // use its devices without a null check, so no slot may stay empty.
    std::unique_ptr<D6KDevice>& slot = m_devices[receiverId];
    if (!slot)
        slot = std::make_unique<D6KDevice>(D6KReceiver(receiverId, knownName(receiverId)));
    return *slot;
}

void D6000Manager::openLink(const QString& receiverId, const SSCEndpoint& endpoint)
{
    if (hasLink(receiverId))
        return;
    link(deviceFor(receiverId), endpoint);
}

void D6000Manager::link(D6KDevice& device, const SSCEndpoint& endpoint)
{
    // Copied, because the callbacks below outlive this call and the device may be gone when they
    // run. They find it again by id instead of holding the reference.
    const QString id = device.id();
    QPointer<D6000Manager> self(this);
    // Each attempt is a fresh transport to the same endpoint.
    auto factory = [self, id, endpoint]() -> std::unique_ptr<DeviceTransport> {
        if (!self)
            return nullptr;
        // When a factory is set, it supplies the transport in place of D6KLink, and connection
        // failures are then not reported from here.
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
    // This is the address ensureLinks() later compares with the newest endpoint to tell a receiver
    // that moved from one that only dropped.
    DeviceTarget target;
    target.host = endpoint.host;
    target.port = endpoint.port;
    device.setTarget(target);
    DeviceLink& opened = device.openLink(D6KDevice::linkTimings(), std::move(factory));
    connect(&opened, &DeviceLink::stateChanged, this, [this, id](DeviceLink::State state) {
        // Each attempt passes through `connecting`, so the device is told of retries as well as of
        // the first try.
        if (state != DeviceLink::State::connecting)
            return;
        if (D6KDevice* attempting = deviceOf(id))
            attempting->attemptStarted();
    });
    connect(&opened, &DeviceLink::received, this, [this, id](const QByteArray& bytes) {
        // Bytes that do not parse as a reply are dropped without a message, and the link stays as
        // it is.
        if (const std::optional<JSONValue> reply = SSC::parseReply(bytes))
            handle(*reply, id);
    });
    connect(&opened, &DeviceLink::dropped, this,
            [this, id](DeviceLink::DropReason reason, const QString&) { linkDropped(id, reason); });
    // Started only after the connections above are made, so the first state change and the first
    // reply are not missed.
    opened.start();
}

void D6000Manager::linkDropped(const QString& receiverId, DeviceLink::DropReason reason)
{
    // Only silence suggests that the receiver has gone or moved. A drop for another reason leaves
    // the record and the probe times as they are.
    if (reason != DeviceLink::DropReason::silence)
        return;
    if (D6KDevice* silent = deviceOf(receiverId))
        silent->silenced();
    // The next probe pass asks this receiver's addresses at once.
    const QMap<QString, D6KCandidate>& answers = m_probes.answers();
    // A receiver can have answered under several keys, such as a found service and a typed
    // address, so each of them is made due. askAgain() removes only the time of asking, so the map
    // in this loop does not change and the old answers stay usable for linking.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        if (it.value().id == receiverId)
            m_probes.askAgain(it.key());
    }
    m_published.request();
}

void D6000Manager::handle(const JSONValue& reply, const QString& receiverId)
{
    D6KDevice* device = deviceOf(receiverId);
    // A reply that comes after the device was removed or its link dropped is ignored, as is one
    // that is not an object.
    if (!device || !device->linked() || !reply.isObject())
        return;
    // Read in place: nothing the reading hands over adds or removes devices.
    device->take(reply, Clock::shared().now(), m_events);
    // Requested, not published on the spot: replies that come close together share one build at
    // the end of the window.
    m_published.request();
}

// ---- meters --------------------------------------------------------------------------------

qint64 D6000Manager::meterInterval(const QString& receiverId) const
{
    const D6KDevice* metered = deviceOf(receiverId);
    // A receiver without a device gets the default interval, so callers need no case of their own
    // for it.
    return metered ? metered->meterInterval() : D6KDevice::kDefaultMeterIntervalMs;
}

bool D6000Manager::meterConfirmed(const QString& receiverId) const
{
    const D6KDevice* metered = deviceOf(receiverId);
    return metered && metered->meterConfirmed();
}

void D6000Manager::slowDownMeter(const QString& id, std::optional<qint64> atLeast)
{
    // Does nothing for an id without a device. A missing `atLeast` is passed on as it is, for the
    // device to deal with.
    if (D6KDevice* metered = deviceOf(id))
        metered->slowDownMeter(atLeast);
}
