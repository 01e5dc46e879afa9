/*
 * Holds the application's working state in memory and mirrors it in the user defaults, so the next
 * start can pick it up again. The constructor reads the stored values once; after that a setter
 * changes the member first and then the stored copy, and where it has a signal, emits it
 * afterwards, so that listeners read the new state. Single edits to the plan end in one helper
 * that stores it, hands the family's list to its link and signals. The gathering functions work
 * the other way round: they ask the links what they hold and combine that with the plan without
 * altering it.
 */
#include "session/SessionManager.h"

#include "foundation/settings/StationNickname.h"
#include "links/family/FamilyRegistry.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionSync.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QFileInfo>
#include <algorithm>

namespace {

UserDefaults& sessionDefaults()
{
    return UserDefaults::standard();
}

// An absent key gives nothing instead of an empty JSON value, so the constructor leaves the member
// at its default.
std::optional<JSONValue> storedSessionJSON(const QString& key)
{
    const std::optional<QByteArray> data = sessionDefaults().data(key);
    return data ? JSONValue::parse(*data) : std::nullopt;
}

// A value that cannot be encoded is not written, and the key keeps what it held before.
void storeSessionJSON(const QString& key, const JSONValue& value)
{
    if (const std::optional<QByteArray> bytes = value.encodedBytes())
        sessionDefaults().set(key, *bytes);
}

} // namespace

SessionManager::SessionManager(QObject* parent)
    : QObject(parent)
{
    // Paths whose file is gone are dropped from memory only; the stored list keeps them until
    // storeRecent() next runs.
    for (const QString& path : sessionDefaults().texts(recentKey)) {
        if (QFileInfo(path).isFile())
            m_recent.append(path);
    }
    // When the last file has disappeared m_current stays empty, so title() reports unsaved work
    // after the start.
    if (const auto current = sessionDefaults().string(currentKey); current && QFileInfo(*current).isFile())
        m_current = *current;
    m_baseline = sessionDefaults().string(baselineKey);
    // Reading and decoding can each yield nothing; the list then stays empty and the other one is
    // still tried. The restored plan is not handed to the links here: that takes a separate
    // publishPlanned() call.
    if (const auto json = storedSessionJSON(stationsKey)) {
        if (auto stations = SessionRecords::stationsFromJSON(*json))
            m_openedStations = std::move(*stations);
    }
    if (const auto json = storedSessionJSON(plannedKey)) {
        if (auto planned = SessionRecords::devicesFromJSON(*json))
            m_planned = std::move(*planned);
    }
}

QString SessionManager::stationAddress(const StationRead& store, const StationState& connection)
{
    return StationIdentity::host(store).isEmpty() ? connection.prefillHost() : StationIdentity::host(store);
}

SessionManager& SessionManager::shared()
{
    return SharedInstance<SessionManager>::get();
}

// Only the prefix counts; the digits after it are not checked.
bool SessionManager::isOfflineId(const QString& id)
{
    return id.startsWith(QLatin1String("offline-"));
}

void SessionManager::setBaseline(const std::optional<QString>& baseline)
{
    m_baseline = baseline;
    // With no baseline the key is removed, not set to empty text, because the constructor would
    // restore an empty text as a baseline that exists.
    if (baseline)
        sessionDefaults().set(baselineKey, *baseline);
    else
        sessionDefaults().remove(baselineKey);
}

void SessionManager::setOpenedStations(const QList<SessionStation>& stations)
{
    m_openedStations = stations;
    storeSessionJSON(stationsKey, SessionRecords::stationsJSON(stations));
}

QString SessionManager::title() const
{
    if (!m_current)
        return L("Salvestamata töö", "Unsaved work");
    // completeBaseName() cuts at the last dot only, so "show.final.json" gives "show.final".
    return QFileInfo(*m_current).completeBaseName();
}

// ---- current file and recent files ----------------------------------------------------------

void SessionManager::setCurrent(const QString& path)
{
    m_current = path;
    sessionDefaults().set(currentKey, path);
    // Emitted after the path is set and stored but before the recent list moves, so a listener
    // here still sees the old recent(); recentChanged follows from noteRecent().
    Q_EMIT currentChanged();
    noteRecent(path);
}

void SessionManager::noteRecent(const QString& path)
{
    // Removing first keeps a path from appearing twice. With 8 entries, noting the third again
    // moves it to the front and leaves 8; a new path makes 9, and the resize drops the last, which
    // is the oldest.
    m_recent.removeAll(path);
    m_recent.prepend(path);
    if (m_recent.size() > kRecentLimit)
        m_recent.resize(kRecentLimit);
    storeRecent();
}

void SessionManager::forgetRecent(const QString& path)
{
    m_recent.removeAll(path);
    storeRecent();
}

void SessionManager::storeRecent()
{
    sessionDefaults().set(recentKey, QVariant(QVariantList(m_recent.cbegin(), m_recent.cend())));
    Q_EMIT recentChanged();
}

// ---- session preferences -------------------------------------------------------------------

QStringList SessionManager::prefPrefixes()
{
    // These are compared as prefixes. An entry without a closing dot therefore covers the key of
    // that name and longer ones too: "scanShow" also matches "scanShowAll".
    QStringList prefixes{QStringLiteral("groups."),      QStringLiteral("external."),
                         QStringLiteral("deviceGroups"), StationNickname::prefix(),
                         QStringLiteral("hub."),         QStringLiteral("scanShow"),
                         QStringLiteral("scanHidden"),   QStringLiteral("scanLib.")};
    // Each family carries its own keys.
    for (const OtherSystemKind kind : FamilyRegistry::shared().kinds())
        prefixes += kind.facts().sessionKeyPrefixes;
    return prefixes;
}

QStringList SessionManager::prefExcluded()
{
    QStringList excluded;
    for (const OtherSystemKind kind : FamilyRegistry::shared().kinds())
        excluded += kind.facts().sessionKeysKept;
    return excluded;
}

// An exclusion beats a matching prefix and is itself compared as a prefix, so excluding "a.b" also
// keeps "a.b.c" out. Both lists are built anew on each call and so follow the families registered
// at that moment.
bool SessionManager::isSessionKey(const QString& key)
{
    auto prefixOf = [&key](const QString& prefix) { return key.startsWith(prefix); };
    const QStringList prefixes = prefPrefixes();
    const QStringList excluded = prefExcluded();
    return std::ranges::any_of(prefixes, prefixOf) && std::ranges::none_of(excluded, prefixOf);
}

QVariantMap SessionManager::currentPrefs()
{
    // Works on its own copy of the defaults; filtering it removes nothing from the stored
    // settings.
    QVariantMap prefs = sessionDefaults().dictionaryRepresentation();
    prefs.removeIf([](const auto& entry) { return !isSessionKey(entry.key()); });
    return prefs;
}

// ---- gathering a document ------------------------------------------------------------------

SessionDeviceMap SessionManager::liveDevices() const
{
    SessionDeviceMap live;
    for (const OtherSystemKind kind : SessionSync::systems()) {
        QList<SessionDevice> devices;
        const FamilyRegistry& families = FamilyRegistry::shared();
        if (const FamilyDevicesRole* link = families.role<FamilyDevicesRole>(kind)) {
            const FamilyDescriptor& rules = *families.descriptor(kind);
            for (SessionDevice& device : link->sessionDevices())
                devices.append(rules.sessionDevice(std::move(device)));
        }
        // Inserted even when the family has no devices role. The empty list matters to
        // mergedDevices(), which lets it replace that family's planned list.
        live.insert(kind.rawValue(), devices);
    }
    return live;
}

SessionDeviceMap SessionManager::mergedDevices() const
{
    // Starting from the plan keeps families that liveDevices() does not report; the reported ones
    // are overwritten below.
    SessionDeviceMap merged = m_planned;
    const SessionDeviceMap live = liveDevices();
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        const QList<SessionDevice> planned = m_planned.value(it.key());
        QList<SessionDevice> list;
        for (const SessionDevice& device : it.value()) {
            // A twin shares the id or a host. The test for an empty host is needed because two
            // devices that both lack one would otherwise count as the same device.
            const auto twin = std::ranges::find_if(planned, [&device](const SessionDevice& p) {
                return p.id == device.id || (!device.host.isEmpty() && p.host == device.host);
            });
            // A device with no channels at all is blank as well, since none_of is true for an
            // empty list.
            const bool blank = std::ranges::none_of(device.channels, [](const SessionChannel& c) {
                return c.frequencyKHz.has_value() || !c.name.isEmpty();
            });
            // The twin replaces the whole device, not just the missing values. If the plan has
            // "Vocal" on a channel and the live twin reports neither names nor frequencies, the
            // planned device is taken; one live name or frequency is enough to keep the live
            // device as it is.
            list.append(twin != planned.cend() && blank ? *twin : device);
        }
        merged.insert(it.key(), list);
    }
    return merged;
}

std::optional<JSONValue> SessionManager::previousSetup(const QString& host) const
{
    // The result is empty both for a host that is not listed and for a listed station without a
    // setup. Hosts are compared as written, unlike in setupFile().
    const auto it =
        std::ranges::find_if(m_openedStations, [&host](const SessionStation& s) { return s.host == host; });
    return it == m_openedStations.cend() ? std::nullopt : it->setup;
}

std::optional<SetupFile> SessionManager::setupFile(const StationRead& store,
                                                   const StationState& connection) const
{
    // Both sides are normalised before comparing, so different spellings of one host can still
    // meet.
    const QString address = StationDiscovery::normalizeHost(stationAddress(store, connection));
    const auto it = std::ranges::find_if(m_openedStations, [&address](const SessionStation& s) {
        return StationDiscovery::normalizeHost(s.host) == address;
    });
    if (it == m_openedStations.cend() || !it->setup)
        return std::nullopt;
    // The setup is kept as JSON while SetupFile loads from bytes, so it is encoded again first. A
    // failure in either step gives nothing, just as a station without a setup does.
    const std::optional<QByteArray> bytes = it->setup->encodedBytes();
    if (!bytes)
        return std::nullopt;
    auto file = SetupFile::load(*bytes, it->name);
    return file ? std::optional(std::move(*file)) : std::nullopt;
}

// ---- planned devices -------------------------------------------------------------------------

std::optional<SessionDevice> SessionManager::plannedDevice(OtherSystemKind kind, const QString& id) const
{
    // The caller gets a copy; changing it does not change the plan, which goes through
    // setPlanned().
    const QList<SessionDevice> list = m_planned.value(kind.rawValue());
    const auto it = std::ranges::find_if(list, [&id](const SessionDevice& d) { return d.id == id; });
    return it == list.cend() ? std::nullopt : std::optional(*it);
}

std::optional<SessionChannel> SessionManager::plannedChannel(OtherSystemKind kind, const QString& deviceId,
                                                             const QString& key) const
{
    const std::optional<SessionDevice> device = plannedDevice(kind, deviceId);
    if (!device)
        return std::nullopt;
    const auto it =
        std::ranges::find_if(device->channels, [&key](const SessionChannel& c) { return c.key == key; });
    return it == device->channels.cend() ? std::nullopt : std::optional(*it);
}

void SessionManager::setPlanned(OtherSystemKind kind, const QString& deviceId, const QString& host,
                                const QString& product, const QString& channelKey, qint64 index,
                                const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz,
                                const std::optional<QString>& deviceName)
{
    // operator[] creates the family's list when there is none yet, and the reference lets the
    // edits below act on the plan itself.
    QList<SessionDevice>& list = m_planned[kind.rawValue()];
    auto device =
        std::ranges::find_if(list, [&deviceId](const SessionDevice& d) { return d.id == deviceId; });
    if (device == list.end()) {
        list.append(SessionDevice{deviceId, host, QString(), product, {}});
        // Appending can move the list's storage, so the iterator is taken again from the end.
        device = list.end() - 1;
    }
    // An absent optional means "leave as it is", here and for the name and frequency below. An
    // empty name is a value and does overwrite; a planned frequency cannot be cleared this way.
    if (deviceName)
        device->name = *deviceName;
    auto& channels = device->channels;
    auto channel = std::ranges::find_if(
        channels, [&channelKey](const SessionChannel& c) { return c.key == channelKey; });
    if (channel == channels.end()) {
        channels.append(SessionChannel{channelKey, index, QString(), std::nullopt});
        channel = channels.end() - 1;
    }
    if (name)
        channel->name = *name;
    if (frequencyKHz)
        channel->frequencyKHz = *frequencyKHz;
    // A new channel is appended last and sorted into place: indexes 1, 3 plus a new 2 become 1, 2,
    // 3. Equal indexes keep their order. The sort moves elements, so the channel iterator must not
    // be used after it.
    std::stable_sort(channels.begin(), channels.end(),
                     [](const SessionChannel& a, const SessionChannel& b) { return a.index < b.index; });
    plannedListChanged(kind);
}

void SessionManager::noteDeviceWrite(OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
                                     const std::optional<QString>& name,
                                     const std::optional<qint64>& frequencyKHz)
{
    const std::optional<SessionDevice> device = plannedDevice(kind, deviceId);
    const std::optional<SessionChannel> channel = plannedChannel(kind, deviceId, channelKey);
    // setPlanned() would create a missing device or channel, so this check is what keeps a write
    // to unplanned hardware out of the plan.
    if (!device || !channel)
        return;
    setPlanned(kind, deviceId, device->host, device->product, channelKey, channel->index, name, frequencyKHz,
               std::nullopt);
}

void SessionManager::setPlannedDevices(const SessionDeviceMap& planned)
{
    // The old families are collected before the plan is replaced, so one that drops out is also
    // signalled. Going from A, B to B, C signals A, B and C, once each.
    QStringList families = m_planned.keys();
    families.append(planned.keys());
    m_planned = planned;
    persistPlanned();
    families.removeDuplicates();
    // The links get their lists before the signals go out, so a listener that asks a link finds
    // the new plan handed over.
    publishPlanned();
    for (const QString& family : std::as_const(families))
        Q_EMIT plannedChanged(family);
}

void SessionManager::persistPlanned()
{
    storeSessionJSON(plannedKey, SessionRecords::devicesJSON(m_planned));
}

void SessionManager::publishPlanned()
{
    for (const OtherSystemKind kind : SessionSync::systems()) {
        // A family with nothing planned is handed an empty list and not skipped, which tells its
        // link that an earlier plan is gone.
        if (FamilyPlanningRole* link = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
            link->publishPlanned(m_planned.value(kind.rawValue()));
    }
}

void SessionManager::plannedListChanged(OtherSystemKind kind)
{
    // Same order as in setPlannedDevices(): store, then link, then signal, but for one family
    // only.
    persistPlanned();
    if (FamilyPlanningRole* link = FamilyRegistry::shared().role<FamilyPlanningRole>(kind))
        link->publishPlanned(m_planned.value(kind.rawValue()));
    Q_EMIT plannedChanged(kind.rawValue());
}
