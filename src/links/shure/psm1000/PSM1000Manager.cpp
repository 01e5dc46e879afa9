/*
 * Keeps one working record per transmitter host and turns those records into the list that views
 * read. The line engine and the parts work on the records in m_units. publish() copies them in
 * host order into m_devices, lays the plan over those not connected, and emits changed() when
 * something differs. device() and channel() therefore answer from the last publication, while
 * state() and stateChannel() answer from the working record, which may already be newer. Code that
 * alters the hosts or records here calls publish() afterwards, and stopping the engine comes
 * before the records are rebuilt.
 */
#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {

LinkTimings psmLinkTimings()
{
    LinkTimings timings;
    timings.silenceMs = PSM1000Manager::kSilenceMs;
    // A fresh link gets its full time even when the last word is a minute old.
    timings.silenceFrom = LinkTimings::SilenceFrom::ready;
    timings.backoffMs = PSM1000Manager::kBackoffMs;
    // The failure count starts afresh once a link gets ready, so a link lost after a good spell
    // waits 2 s again and not the 30 s reached earlier.
    timings.reset = LinkTimings::FailureReset::onReady;
    timings.retry = LinkTimings::Retry::onTick;
    return timings;
}

} // namespace

PSM1000Manager& PSM1000Manager::shared()
{
    return SharedInstance<PSM1000Manager>::get();
}

PSM1000Manager::PSM1000Manager()
    : FamilyManagerBase({OtherSystemKind::psm1000,
                         kTickMs,
                         true,
                         QString(),
                         kRemovedKey,
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_engine({OtherSystemKind::psm1000,
                kStatsTarget,
                kPort,
                psmLinkTimings(),
                kPollIntervalMs,
                PublishPace::window(kFlushMs),
                kDefaultMeterRateMs,
                kMeterAdoptMs,
                kMeterRestoreMs,
                true,
                true,
                false,
                QString(),
                {}},
               *this)
{
    // Units are built from the saved hosts and published before the engine runs, so devices()
    // already lists the transmitters, not yet connected, when the creator first asks.
    recreateUnits();
    publish();
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         // The signal carries the raw value of whichever family changed; those of
                         // other families are ignored.
                         if (rawValue == OtherSystemKind(OtherSystemKind::psm1000).rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &PSM1000Manager::accessChanged, Qt::QueuedConnection);
}

PSM1000Manager::~PSM1000Manager()
{
    // Waits and searches end first, while the units and the other parts they may read through the
    // manager still exist.
    m_coordination.cancelWaits();
    m_discovery.finish();
    // The links stop before the engine goes, so that none reports back.
    m_units.clear();
}

void PSM1000Manager::readDefaults()
{
    m_placeholders.reload();
    reloadTargets();
    m_order.reload();
    m_groups.reload();
    m_zones.reload();
    m_bands.reload();
}

void PSM1000Manager::recreateUnits()
{
    // A new record has no reported name, so the one remembered by rememberName() stands in until
    // the transmitter reports again. A host without a saved name gets an empty text.
    const QMap<QString, QString> names = UserDefaults::standard().textMap(kNamesKey);
    m_units.clear();
    for (const QString& host : hosts())
        transmitterFor(host).record().deviceName = names.value(host);
}

// ---- publication -----------------------------------------------------------------------------

void PSM1000Manager::publish()
{
    QList<PSMDevice> list;
    list.reserve(hosts().size());
    for (const QString& host : hosts()) {
        // A host on the list without a unit is left out of the publication.
        const PSMTransmitter* tx = transmitter(host);
        if (!tx)
            continue;
        // This is a copy: the plan laid over it below reaches the published list only, and the
        // working record keeps what the transmitter reported.
        PSMDevice device = tx->record();
        if (!device.connected)
            m_plan.apply(device);
        list.append(std::move(device));
    }
    bool changedAny = false;
    // The whole list is compared, so a call that finds nothing new costs views no redraw.
    if (list != m_devices) {
        m_devices = std::move(list);
        changedAny = true;
    }
    m_meters.saveRawMax();
    // Called on its own, not joined to the test above, so that the log is published even when the
    // devices already changed. Both lead to a single changed().
    if (m_diagnostics.publishLog())
        changedAny = true;
    if (changedAny)
        Q_EMIT changed();
}

void PSM1000Manager::clearMessage()
{
    if (!m_lastMessage)
        return;
    m_lastMessage.reset();
    Q_EMIT changed();
}

void PSM1000Manager::setLastMessage(const QString& text)
{
    // With no message set the comparison is false for any text, so the first message is announced
    // even when it is empty.
    if (m_lastMessage == text)
        return;
    m_lastMessage = text;
    Q_EMIT changed();
}

// ---- access, stop and reload -----------------------------------------------------------------

void PSM1000Manager::accessChanged()
{
    FamilyManagerBase::accessChanged();
    // engineStopped() alters only the working records; this brings the lost connections and
    // blanked meters into devices().
    publish();
}

void PSM1000Manager::engineStopped()
{
    // Discovery stops too; its counts stay for the next start.
    m_discovery.halt();
    m_engine.stopLines();
    // The records stay in place, so names and frequencies remain visible while the family is off.
    // Only what depends on a live link is reset: writes, the connected mark and the meters.
    for (const std::shared_ptr<PSMTransmitter>& tx : std::as_const(m_units)) {
        tx->forgetWrites();
        tx->record().connected = false;
        for (PSMChannel& channel : tx->record().channels)
            PSMTransmitter::blankMeters(channel);
    }
}

// The order matters: the engine stops before its units are replaced, and the saved lists are read
// before recreateUnits() walks hosts(). accessChanged() comes last and starts the engine again if
// the family's switch and mode allow it.
void PSM1000Manager::reloadFromDefaults()
{
    stopEngine();
    readDefaults();
    m_diagnostics.forgetTests();
    recreateUnits();
    publish();
    accessChanged();
}

// ---- transmitters ----------------------------------------------------------------------------

PSMTransmitter& PSM1000Manager::transmitterFor(const QString& host)
{
    // The lookup inserts an empty pointer for a new host, which is filled through the same
    // reference. The transmitter lives on the heap, so the returned reference survives later
    // additions, but not the removal of its host.
    std::shared_ptr<PSMTransmitter>& held = m_units[host];
    if (!held)
        held = std::make_shared<PSMTransmitter>(host);
    return *held;
}

PSMTransmitter* PSM1000Manager::transmitter(const QString& host) const
{
    const auto it = m_units.constFind(host);
    return it == m_units.cend() ? nullptr : it->get();
}

PSMTransmitter* PSM1000Manager::transmitterOfChannel(const QString& channelId) const
{
    // Everything before the last "/" is the host: "rack/2" gives "rack". An id without "/" gives
    // an empty host.
    return transmitter(channelId.section(u'/', 0, -2));
}

std::optional<PSMDevice> PSM1000Manager::device(const QString& host) const
{
    const auto it = std::ranges::find(m_devices, host, &PSMDevice::id);
    return it == m_devices.cend() ? std::nullopt : std::optional(*it);
}

std::optional<PSMChannel> PSM1000Manager::channel(const QString& id) const
{
    for (const PSMDevice& device : m_devices) {
        for (const PSMChannel& c : device.channels) {
            if (c.id == id)
                return c;
        }
    }
    return std::nullopt;
}

QList<PSMChannel> PSM1000Manager::channels(const QSet<QString>& ids) const
{
    QList<PSMChannel> out;
    for (const PSMDevice& device : m_devices) {
        for (const PSMChannel& c : device.channels) {
            if (ids.contains(c.id))
                out.append(c);
        }
    }
    return out;
}

std::optional<PSMDevice> PSM1000Manager::state(const QString& host) const
{
    const PSMTransmitter* tx = transmitter(host);
    // The caller gets a copy; changing it does not touch the record.
    return tx ? std::optional(tx->record()) : std::nullopt;
}

std::optional<PSMChannel> PSM1000Manager::stateChannel(const QString& id) const
{
    const PSMTransmitter* tx = transmitterOfChannel(id);
    if (!tx)
        return std::nullopt;
    for (const PSMChannel& c : tx->record().channels) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

quint64 PSM1000Manager::linkGeneration(const QString& host) const
{
    const PSMTransmitter* tx = transmitter(host);
    return tx && tx->link() ? tx->link()->generation() : 0;
}

bool PSM1000Manager::hasLink(const QString& host) const
{
    const PSMTransmitter* tx = transmitter(host);
    if (!tx || !tx->link())
        return false;
    const DeviceLink::State state = tx->link()->state();
    return state == DeviceLink::State::connecting || state == DeviceLink::State::ready;
}

std::optional<QDateTime> PSM1000Manager::connectedAt(const QString& host) const
{
    const PSMTransmitter* tx = transmitter(host);
    return tx && tx->link() ? tx->link()->readyAt() : std::nullopt;
}

void PSM1000Manager::rememberName(const QString& host, const QString& name)
{
    QVariantMap names;
    const QVariantMap stored = UserDefaults::standard().dictionary(kNamesKey).value_or(QVariantMap{});
    // The stored names are kept only if every value is a text. With one number among three names,
    // the map starts empty and just this host's name is written back.
    const bool allTexts = std::ranges::all_of(
        stored, [](const QVariant& value) { return value.metaType().id() == QMetaType::QString; });
    if (allTexts)
        names = stored;
    names.insert(host, name);
    UserDefaults::standard().set(kNamesKey, names);
}

// ---- hosts -----------------------------------------------------------------------------------

bool PSM1000Manager::addHost(const QString& host)
{
    const QString trimmed = host.trimmed();
    // "/" separates host and channel in channel ids, so it may not be part of a host.
    if (trimmed.isEmpty() || trimmed.contains(u' ') || trimmed.contains(u'/'))
        return false;
    restoreIds({trimmed});
    // The host joins the list before publish() runs, since only listed hosts are published. For
    // one already known, transmitterFor() returns the existing unit.
    m_placeholders.add(trimmed);
    // Tried again at once, with no failures counted.
    m_engine.retryNow(transmitterFor(trimmed));
    m_scan.clearMiss();
    publish();
    // Steps the engine now instead of waiting up to a second for the Clock; while the family is
    // off this does nothing.
    tick();
    return true;
}

void PSM1000Manager::removeHost(const QString& host)
{
    m_placeholders.remove(host);
    // Its link goes with it: nothing it still sends is heard.
    m_units.remove(host);
    m_order.forgetHost(host);
    m_groups.forgetHost(host);
    m_bands.forgetHost(host);
    // Published last, once order, groups and bands have forgotten the host too.
    publish();
}

void PSM1000Manager::refresh()
{
    if (!familyActive())
        return;
    for (const QString& host : hosts()) {
        PSMTransmitter* tx = transmitter(host);
        if (!tx)
            continue;
        // A linked host is only marked as due here; the tick() below acts on it. A link still
        // connecting counts as linked and is not restarted.
        if (hasLink(host))
            tx->schedule().makeDue(ShureLineStep::poll);
        else
            m_engine.retryNow(*tx);
    }
    tick();
}

// ---- the devices role ------------------------------------------------------------------------

QList<FamilyDevice> PSM1000Manager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const PSMDevice& d : m_devices) {
        // The host serves as both of the first two fields. The values come from the published
        // list, so other roles see what the views show.
        FamilyDevice device{d.id,        d.id,       d.deviceName, m_plan.product(d.id),
                            d.connected, d.lastSeen, d.error,      {}};
        // A channel without a frequency is passed on without one, not as 0.
        for (const PSMChannel& c : d.channels)
            device.channels.append(
                FamilyChannel{c.id, c.index, c.name,
                              c.frequencyKHz ? std::optional<qint64>(*c.frequencyKHz) : std::nullopt});
        out.append(device);
    }
    return out;
}

QList<SessionDevice> PSM1000Manager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<const FamilyRolePart*> PSM1000Manager::roleParts() const
{
    // These point at members of the manager and are valid only as long as it lives.
    return {&m_plan, &m_coordination, &m_removal, &m_discovery, &m_diagnostics};
}

void PSM1000Manager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    // The connection ends by itself when the context object is destroyed.
    connect(this, &PSM1000Manager::changed, context, onChange);
}

std::optional<QString> PSM1000Manager::writeBlockReason(const OtherSystems& systems)
{
    return ShureLineEngine::writeBlockReason(systems, OtherSystemKind::psm1000);
}

std::optional<QString> PSM1000Manager::writeBlockReason()
{
    return writeBlockReason(OtherSystems::shared());
}
