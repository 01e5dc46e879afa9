#include "zadezavu/shell/devices/MobileDevicesModel.h"

#include "foundation/settings/AppLanguage.h"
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
    const std::optional<QString> type = rawString(device, "type");
    return type.value_or(QStringLiteral("?")) + u' ' + rawText(device, "serial");
}

QList<qint64> MobileDevicesRules::matchingIds(const QList<MobileDevice>& devices, const QStringList& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        if (wanted.contains(displayKey(device)))
            ids.append(device.id);
    return ids;
}

QString MobileDevicesRules::pairedKey(const MobileDevice& device)
{
    const QString serial = rawText(device, "serial");
    return serial.isEmpty() ? QStringLiteral("uid:") + QString::number(device.id) : serial;
}

QString MobileDevicesRules::allScopeText(qsizetype shownCount, const QString& typeFilter)
{
    const QString n = QString::number(shownCount);
    // Estonian counts take the singular after every number; English only after one.
    const bool one = shownCount == 1;
    if (typeFilter.isEmpty())
        return L("kehtib ", "applies to ") + n + L(" seadmele", one ? " device" : " devices");
    return L("kehtib ", "applies to ") + n + u' ' + typeFilter + L("-ile", one ? "" : "s");
}

QString MobileDevicesRules::commonSettingsEntry(qsizetype count)
{
    return L("Ühised seaded (", "Common settings (") + QString::number(count) + L(" seadet)…", " devices)…");
}

QString MobileDevicesRules::removePairingEntry(qsizetype count)
{
    if (count == 1)
        return L("Eemalda sidumine…", "Remove pairing…");
    return L("Eemalda sidumine (", "Remove pairing (") + QString::number(count) +
           L(" seadet)…", " devices)…");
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
    if (storeId.isNull() || storeId != m_storeId)
        return std::nullopt;
    const QList<qint64> ids = MobileDevicesRules::matchingIds(devices, names);
    if (ids.isEmpty())
        return std::nullopt;
    m_flashed = ids;
    Q_EMIT flashChanged();
    Q_EMIT scrollRequested(ids.first());
    return ++m_flashToken;
}

void MobileDevicesState::endFlash(int token)
{
    if (token != m_flashToken || m_flashed.isEmpty())
        return;
    m_flashed.clear();
    Q_EMIT flashChanged();
}

bool MobileDevicesState::rowTap(qint64 id, Qt::KeyboardModifiers modifiers, const QList<qint64>& visibleOrder)
{
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (!selection.remove(id))
            selection.insert(id);
        anchor = id;
        Q_EMIT changed();
        return false;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        const qsizetype from = anchor ? visibleOrder.indexOf(*anchor) : -1;
        const qsizetype to = visibleOrder.indexOf(id);
        if (from >= 0 && to >= 0) {
            for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i)
                selection.insert(visibleOrder[i]);
        } else {
            selection.insert(id);
        }
        anchor = id;
        Q_EMIT changed();
        return false;
    }
    setExpanded(id, !expanded.contains(id));
    return true;
}

QList<qint64> MobileDevicesState::dragIds(qint64 id, const QList<qint64>& visibleOrder) const
{
    if (selection.contains(id) && selection.size() >= 2) {
        QList<qint64> ids;
        for (qint64 shown : visibleOrder)
            if (selection.contains(shown) && !ids.contains(shown))
                ids.append(shown);
        if (ids.contains(id))
            return ids;
    }
    return {id};
}

void MobileDevicesState::renameNext(qint64 after, const QList<qint64>& visibleOrder)
{
    const qsizetype at = visibleOrder.indexOf(after);
    renaming = at >= 0 && at + 1 < visibleOrder.size() ? std::optional(visibleOrder[at + 1]) : std::nullopt;
    Q_EMIT changed();
}

void MobileDevicesState::renamePrevious(qint64 before, const QList<qint64>& visibleOrder)
{
    const qsizetype at = visibleOrder.indexOf(before);
    renaming = at > 0 ? std::optional(visibleOrder[at - 1]) : std::nullopt;
    Q_EMIT changed();
}

void MobileDevicesState::setRenaming(qint64 id, bool on)
{
    if (on)
        renaming = id;
    else if (renaming == id)
        renaming.reset();
    else
        return;
    Q_EMIT changed();
}

void MobileDevicesState::setExpanded(qint64 id, bool open)
{
    if (open == expanded.contains(id))
        return;
    if (open)
        expanded.insert(id);
    else
        expanded.remove(id);
    Q_EMIT changed();
}

void MobileDevicesState::setSelection(const QSet<qint64>& ids)
{
    if (ids == selection)
        return;
    selection = ids;
    Q_EMIT changed();
}

bool MobileDevicesState::isNew(const MobileDevice& device) const
{
    const std::optional<QString> serial = rawString(device, "serial");
    if (serial && !serial->isEmpty() && newlyPaired.contains(*serial))
        return true;
    return newlyPaired.contains(QStringLiteral("uid:") + QString::number(device.id));
}

MobileDevicesState::RowBackground MobileDevicesState::rowBackground(const MobileDevice& device) const
{
    if (m_flashed.contains(device.id))
        return RowBackground::flashed;
    if (selection.contains(device.id))
        return RowBackground::selected;
    if (isNew(device))
        return RowBackground::fresh;
    return RowBackground::clear;
}

bool MobileDevicesState::keyActive(TableKey key) const
{
    const bool editing = renaming.has_value();
    switch (key) {
    case TableKey::escape:
    case TableKey::right:
    case TableKey::left:
    case TableKey::space: return !selection.isEmpty() && !editing;
    case TableKey::enter: return selection.size() == 1 && !editing;
    case TableKey::moveUp:
    case TableKey::moveDown:
    case TableKey::remove: return !selection.isEmpty();
    }
    return false;
}

bool MobileDevicesState::applyKey(TableKey key)
{
    if (!keyActive(key))
        return false;
    const QList<qint64> ids(selection.cbegin(), selection.cend());
    switch (key) {
    case TableKey::escape: selection.clear(); break;
    case TableKey::enter: renaming = ids.first(); break;
    case TableKey::right:
    case TableKey::left:
        for (qint64 id : ids)
            key == TableKey::right ? (void)expanded.insert(id) : (void)expanded.remove(id);
        break;
    case TableKey::space:
        for (qint64 id : ids)
            if (!expanded.remove(id))
                expanded.insert(id);
        break;
    default: return false;
    }
    Q_EMIT changed();
    return true;
}

QList<MobileDevice> MobileDevicesState::menuTargets(const MobileDevice& device,
                                                    const QList<MobileDevice>& devices) const
{
    if (!selection.contains(device.id))
        return {device};
    return selectedDevices(devices);
}

QList<MobileDevice> MobileDevicesState::selectedDevices(const QList<MobileDevice>& devices) const
{
    QList<MobileDevice> picked;
    for (const MobileDevice& device : devices)
        if (selection.contains(device.id))
            picked.append(device);
    return picked;
}
