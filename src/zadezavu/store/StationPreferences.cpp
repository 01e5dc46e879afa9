// What the application keeps of a station besides the station's own
// values: the user's device order, the routing defaults, the nickname, the
// planned link modes and when a scan started; read here, and kept by the
// write face's part beside the reads it shares its keys with.

#include "zadezavu/store/StationPreferences.h"

#include "foundation/settings/StationNickname.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StorePreferences.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <cmath>

namespace {

QList<qint64> idsOf(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    ids.reserve(devices.size());
    for (const MobileDevice& d : devices)
        ids.append(d.id);
    return ids;
}

// The key is the prefix and the device's serial, without the host, so a plan follows the device
// from one station to another. An empty serial is refused, since all devices lacking one would
// share a key.
std::optional<qint64> plannedFor(const char* prefix, const QString& serial)
{
    if (serial.isEmpty())
        return std::nullopt;
    const QVariant value = UserDefaults::standard().object(QString::fromLatin1(prefix) + serial);
    // A value of another type counts as no plan and is not converted: a stored text "3" gives
    // nothing.
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return std::nullopt;
    return value.toLongLong();
}

/// Stores or (nothing) removes a planned mode; whether it changed.
bool keepPlanned(const char* prefix, std::optional<qint64> modeId, const QString& serial)
{
    if (serial.isEmpty())
        return false;
    const QString key = QString::fromLatin1(prefix) + serial;
    // Storing compares with the plan as read, while removing asks whether the key exists at all. A
    // stored value that plannedFor() cannot use is therefore still removed, and reported as a
    // change.
    if (modeId ? plannedFor(prefix, serial) == modeId : !UserDefaults::standard().contains(key))
        return false;
    if (modeId)
        UserDefaults::standard().set(key, *modeId);
    else
        UserDefaults::standard().remove(key);
    return true;
}

// Keeps the defaults of each host apart: the prefix "defaultInputSource." and the host "h" give
// "defaultInputSource.h".
QString key(const char* prefix, const QString& host)
{
    return QString::fromLatin1(prefix) + host;
}

// Both parts are needed because different stations may use the same antenna id. Host "h" and
// antenna "2" give "scanStart.h.2", and markScanStart() and scanStarted() have to agree on it.
QString scanKey(const QString& host, const QString& antennaId)
{
    return QStringLiteral("scanStart.") + host + u'.' + antennaId;
}

} // namespace

// ---- read ----------------------------------------------------------------------------------

QList<qint64> StationPreferences::deviceOrder(const StationRead& station)
{
    return station.preferences().deviceOrder;
}

QString StationPreferences::defaultInputSource(const StationRead& station)
{
    return station.preferences().defaultInputSource;
}

QSet<QString> StationPreferences::defaultOutputInterfaces(const StationRead& station)
{
    return station.preferences().defaultOutputInterfaces;
}

std::optional<qint64> StationPreferences::plannedMode(const QString& serial)
{
    return plannedFor("plan.mode.", serial);
}

std::optional<qint64> StationPreferences::plannedIEMMode(const QString& serial)
{
    return plannedFor("plan.iemMode.", serial);
}

// Reads what markScanStart() stored, seconds since the epoch with a fraction. Zero or a negative
// number means no start is known.
std::optional<QDateTime> StationPreferences::scanStarted(const StationRead& station, const QString& antennaId)
{
    const double seconds =
        UserDefaults::standard().doubleValue(scanKey(StationIdentity::host(station), antennaId));
    // A stored value is the user's file: nothing unreadable reaches the cast.
    constexpr double kLatestSeconds = 253402300799.0; // 9999-12-31
    // The finiteness test cannot be dropped in favour of the two comparisons: both are false for
    // NaN, which would then reach the rounding.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kLatestSeconds)
        return std::nullopt;
    // Rounded, not cut off, so that a fraction a double cannot hold exactly does not lose a
    // millisecond: 1700000000.5 becomes 1700000000500.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000.0)), Qt::UTC);
}

// A key apart from the scan's start, so markScanStart() with on false leaves the value under it
// alone.
QString StationPreferences::scanRestoreKey(const StationRead& station, const QString& antennaId)
{
    return QStringLiteral("scanRestore.") + StationIdentity::host(station) + u'.' + antennaId;
}

// ---- kept ----------------------------------------------------------------------------------

PreferenceWrites::PreferenceWrites(StorePreferences& preferences, const StoreIdentity& identity,
                                   const StationConnection& connection, StationNotifier& notifier,
                                   const StationRead& read)
    : m_preferences(preferences)
    , m_identity(identity)
    , m_connection(connection)
    , m_notifier(notifier)
    , m_read(read)
{
}

void PreferenceWrites::setDeviceOrder(const QList<qint64>& order)
{
    // An unchanged order is neither kept again nor told, so callers may pass the result of a move
    // that moved nothing.
    if (m_preferences.deviceOrder == order)
        return;
    // Kept where the next start reads it: the offline station's file, or the
    // user defaults of the connected host.
    if (const std::shared_ptr<StationTransport> transport = m_connection.transport())
        transport->keepDeviceOrder(order);
    // Reached without a transport too: the order then holds in memory and views hear of it, but it
    // has not been kept for the next start.
    m_notifier.assign(m_preferences.deviceOrder, order, &StationRead::deviceOrderChanged);
}

// Saves even when the source is the same, but tells views only of a real change. The comparison
// has to come before the field is overwritten.
void PreferenceWrites::setDefaultInputSource(const QString& source)
{
    const bool moved = source != m_preferences.defaultInputSource;
    m_preferences.defaultInputSource = source;
    saveDefaults();
    if (moved)
        m_notifier.notify(&StationRead::defaultsChanged);
}

void PreferenceWrites::setDefaultOutputInterfaces(const QSet<QString>& interfaces)
{
    const bool moved = interfaces != m_preferences.defaultOutputInterfaces;
    m_preferences.defaultOutputInterfaces = interfaces;
    saveDefaults();
    if (moved)
        m_notifier.notify(&StationRead::defaultsChanged);
}

// The name belongs to the host and not to the connection; views are told only when
// StationNickname::set() returns true.
void PreferenceWrites::setNickname(const QString& name)
{
    if (StationNickname::set(m_identity.host, name))
        m_notifier.notify(&StationRead::nicknameChanged);
}

void PreferenceWrites::setPlannedMode(std::optional<qint64> modeId, const QString& serial)
{
    if (keepPlanned("plan.mode.", modeId, serial))
        m_notifier.notify(&StationRead::plannedModesChanged);
}

void PreferenceWrites::setPlannedIEMMode(std::optional<qint64> modeId, const QString& serial)
{
    if (keepPlanned("plan.iemMode.", modeId, serial))
        m_notifier.notify(&StationRead::plannedModesChanged);
}

// The time is stored as seconds in a double, with the milliseconds as its fraction, the form
// scanStarted() expects. Starting again overwrites the earlier time, and no signal is sent in
// either case.
void PreferenceWrites::markScanStart(const QString& antennaId, bool on)
{
    const QString key = scanKey(m_identity.host, antennaId);
    if (on)
        UserDefaults::standard().set(key, double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0);
    else
        UserDefaults::standard().remove(key);
}

// ---- the device order ---------------------------------------------------------------------------

void PreferenceWrites::moveDevice(qint64 dragged, qint64 target)
{
    // The move starts from the devices as the read face lists them, not from the stored order,
    // which need not name each of them. When moveOnto() gives nothing, the order stays as it is.
    if (const auto order = DeviceOrder::moveOnto(idsOf(m_read.devices()), dragged, target))
        setDeviceOrder(*order);
}

// Returns the full resulting order, also when it equals the current one and setDeviceOrder()
// therefore tells nothing. Nothing is returned, and nothing changed, when place() finds no order.
std::optional<QList<qint64>> PreferenceWrites::placeDevices(const QList<qint64>& ids, qint64 anchor,
                                                            bool after)
{
    const auto order = DeviceOrder::place(idsOf(m_read.devices()), ids, anchor, after);
    if (order)
        setDeviceOrder(*order);
    return order;
}

void PreferenceWrites::moveDevices(const QList<qint64>& ids, int step)
{
    setDeviceOrder(DeviceOrder::step(idsOf(m_read.devices()), ids, step));
}

void PreferenceWrites::moveDevicesToEdge(const QList<qint64>& ids, bool top)
{
    setDeviceOrder(DeviceOrder::toEdge(idsOf(m_read.devices()), ids, top));
}

void PreferenceWrites::sortDevices(DeviceSort key)
{
    const StationRead& read = m_read;
    // Only the resulting ids are stored, not the sort key, so the outcome is an ordinary order
    // that later moves can alter. The callback supplies the output's sort key, which depends on
    // the station's records and not on the device alone.
    setDeviceOrder(DeviceOrder::sorted(read.devices(), key, [&read](const MobileDevice& d) {
        return StationLinks::outputSortKey(read, d);
    }));
}

// ---- the routing defaults, kept per host --------------------------------------------------

void PreferenceWrites::loadDefaults()
{
    const QString& host = m_identity.host;
    UserDefaults& defaults = UserDefaults::standard();
    const QVariant source = defaults.object(key("defaultInputSource.", host));
    if (source.isValid() && source.typeId() == QMetaType::QString)
        setDefaultInputSource(source.toString());
    if (const std::optional<QVariantList> list = defaults.array(key("defaultOutputInterfaces.", host))) {
        QSet<QString> interfaces;
        for (const QVariant& v : *list) {
            // One entry that is not text gives up the whole list, and the interfaces held in
            // m_preferences stay as they are.
            if (v.typeId() != QMetaType::QString)
                return;
            interfaces.insert(v.toString());
        }
        setDefaultOutputInterfaces(interfaces);
    }
}

void PreferenceWrites::takeOfflineDefaults(const OfflineStation& station)
{
    // Taken as a copy before the setters below run, since each of them saves and hands the
    // defaults to the transport.
    const JSONValue::Object defaults = station.defaults();
    // A missing entry, or one of the wrong type, leaves the default in force untouched.
    if (const auto source = defaults.constFind(QStringLiteral("inputSource"));
        source != defaults.cend() && source->isString())
        setDefaultInputSource(*source->stringValue());
    if (const auto outputs = defaults.constFind(QStringLiteral("outputInterfaces"));
        outputs != defaults.cend() && outputs->isArray()) {
        QSet<QString> interfaces;
        const JSONValue::Array names = outputs->arrayValue().value_or(JSONValue::Array{});
        for (const JSONValue& v : names) {
            // An entry that is not text is skipped and the others are kept; loadDefaults() is
            // stricter.
            if (const std::optional<QString> text = v.stringValue())
                interfaces.insert(*text);
        }
        setDefaultOutputInterfaces(interfaces);
    }
    // Assigned directly and not through setDeviceOrder(): the order comes from the offline station
    // itself, so it is not handed back to the transport to keep.
    m_notifier.assign(m_preferences.deviceOrder, station.deviceOrder(), &StationRead::deviceOrderChanged);
}

// Writes both defaults together, whichever of them changed. Without a host there is no key to file
// them under, so nothing is saved and the transport is not told either; the values in memory still
// apply.
void PreferenceWrites::saveDefaults()
{
    const QString& host = m_identity.host;
    if (host.isEmpty())
        return;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(key("defaultInputSource.", host), m_preferences.defaultInputSource);
    // A QSet has no dependable order, so the names are sorted to make equal sets give the same
    // stored list.
    QStringList sorted(m_preferences.defaultOutputInterfaces.cbegin(),
                       m_preferences.defaultOutputInterfaces.cend());
    sorted.sort();
    defaults.set(key("defaultOutputInterfaces.", host), QVariant(sorted));
    // The transport gets the same source and sorted names, in addition to the user defaults.
    if (const std::shared_ptr<StationTransport> transport = m_connection.transport())
        transport->keepDefaults(m_preferences.defaultInputSource, sorted);
}
