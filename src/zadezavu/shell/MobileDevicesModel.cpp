/*
 * Filters and orders device rows and keeps one page's expanded, selected and flashing ids. Names
 * posted through the shared announcer reach flashAdded(), which turns them into ids with
 * matchingIds() and displayKey(). The token it returns must come back through endFlash() to clear
 * the flash. The rules are pure functions over the lists passed in; the state object holds ids
 * only, so it has to be pruned when the device list changes.
 */
#include "zadezavu/shell/MobileDevicesModel.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

OfflineDevicesAdded& OfflineDevicesAdded::shared()
{
    return SharedInstance<OfflineDevicesAdded>::get();
}

namespace {
std::optional<QString> rawString(const MobileDevice& device, const char* key)
{
    const std::optional<JSONValue> value = device.json[key];
    return value ? value->stringValue() : std::nullopt;
}

QString rawText(const MobileDevice& device, const char* key)
{
    return rawString(device, key).value_or(QString());
}
} // namespace

QList<MobileDevice> MobileDevicesRules::shownDevices(const QList<MobileDevice>& devices,
                                                     const QString& typeFilter)
{
    if (typeFilter.isEmpty())
        return devices;
    QList<MobileDevice> shown;
    for (const MobileDevice& device : devices) {
        // A missing type reads as "?", so the filter "?" selects exactly the devices without a
        // type string, plus any whose type is literally "?".
        const std::optional<QString> type = rawString(device, "type");
        if (type.value_or(QStringLiteral("?")) == typeFilter)
            shown.append(device);
    }
    return shown;
}

QList<qint64> MobileDevicesRules::visibleOrder(const QList<MobileDevice>& shown,
                                               const QList<DeviceGroup>& groups, const QString& collapsedRaw)
{
    QList<qint64> ids;
    // Collapsed keys are ignored here: without groups there are no sections to fold, and every
    // shown device has a row.
    if (groups.isEmpty()) {
        for (const MobileDevice& device : shown)
            ids.append(device.id);
        return ids;
    }
    const QSet<QString> collapsed = CollapsedGroups::set(collapsedRaw);
    for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
        if (collapsed.contains(section.key()))
            continue;
        for (const MobileDevice& device : section.devices)
            ids.append(device.id);
    }
    return ids;
}

QString MobileDevicesRules::displayKey(const MobileDevice& device)
{
    if (!device.json.isObject())
        return QStringLiteral("? ");
    const QString name = rawText(device, "name");
    if (!name.isEmpty())
        return name;
    // An absent serial leaves the trailing space, so a record with neither type nor serial also
    // gives "? ".
    const std::optional<QString> type = rawString(device, "type");
    return type.value_or(QStringLiteral("?")) + u' ' + rawText(device, "serial");
}

QList<qint64> MobileDevicesRules::matchingIds(const QList<MobileDevice>& devices, const QStringList& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
    QList<qint64> ids;
    // Devices sharing a display key all match, and a name listed twice still yields each device
    // once.
    for (const MobileDevice& device : devices)
        if (wanted.contains(displayKey(device)))
            ids.append(device.id);
    return ids;
}

MobileDevicesState::MobileDevicesState(QUuid storeId, QObject* parent)
    : QObject(parent)
    , m_storeId(storeId)
{
}

bool MobileDevicesState::consumeOpenDevice()
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString key = QString::fromLatin1(MobileDevicesRules::kOpenDeviceKey);
    if (!defaults.contains(key))
        return false;
    const qint64 id = defaults.integer(key);
    // Removing the key makes the request one-shot; otherwise every later showing would open the
    // row again.
    defaults.remove(key);
    expanded.insert(id);
    return true;
}

void MobileDevicesState::pruneSelection(const QList<MobileDevice>& devices)
{
    QSet<qint64> present;
    for (const MobileDevice& device : devices)
        present.insert(device.id);
    selection.intersect(present);
}

std::optional<int> MobileDevicesState::flashAdded(const QUuid& storeId, const QStringList& names,
                                                  const QList<MobileDevice>& devices)
{
    // A null id is rejected first, so it cannot match a state that was itself built with a null
    // id.
    if (storeId.isNull() || storeId != m_storeId)
        return std::nullopt;
    const QList<qint64> ids = MobileDevicesRules::matchingIds(devices, names);
    if (ids.isEmpty())
        return std::nullopt;
    m_flashed = ids;
    Q_EMIT flashChanged();
    Q_EMIT scrollRequested(ids.first());
    // Each flash gets a higher token: after flashes 1 and 2, a late endFlash(1) is ignored and the
    // second keeps its full time.
    return ++m_flashToken;
}

void MobileDevicesState::endFlash(int token)
{
    if (token != m_flashToken || m_flashed.isEmpty())
        return;
    m_flashed.clear();
    Q_EMIT flashChanged();
}
