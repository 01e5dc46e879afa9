#include "zadezavu/shell/tiles/DeviceTilesRules.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <algorithm>

namespace DeviceTilesRules {

QString connectionCount(const QList<MobileDevice>& devices)
{
    const auto connected =
        std::ranges::count_if(devices, [](const MobileDevice& d) { return d.hasRadioContact(); });
    const QString counts =
        QString::number(connected) + QStringLiteral(" / ") + QString::number(devices.size());
    return counts + L(" ühendatud", " connected");
}

double tileWidth(qint64 size)
{
    static constexpr double kWidths[] = {170, 215, 275};
    return kWidths[std::clamp<qint64>(size, 0, 2)];
}

std::optional<qint64> droppedId(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 id = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

namespace {

/// The index of the group that lists the device first, or -1.
qsizetype tilesGroupOf(const QList<DeviceGroup>& groups, const QString& member)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups[i].members.contains(member))
            return i;
    }
    return -1;
}

} // namespace

void dropDevice(StationWrites& writes, DeviceGroupStore& groupStore, qint64 dragged, qint64 target)
{
    const StationRead& store = writes.read();
    const QString key = StationIdentity::groupsKey(store);
    QList<DeviceGroup> groups = groupStore.groups(key);
    const std::optional<MobileDevice> moved = StationLookups::device(store, dragged);
    const std::optional<MobileDevice> onto = StationLookups::device(store, target);
    if (!groups.isEmpty() && moved && onto) {
        const QString member = groupMemberKey(*moved);
        const qsizetype from = tilesGroupOf(groups, member);
        const qsizetype to = tilesGroupOf(groups, groupMemberKey(*onto));
        if (from != to) {
            for (DeviceGroup& g : groups)
                g.members.removeAll(member);
            if (to >= 0)
                groups[to].members.append(member);
            groupStore.setGroups(key, groups);
        }
    }
    writes.preferences().moveDevice(dragged, target);
}

std::optional<qint64> renameStep(const QList<qint64>& visibleOrder, qint64 from, int step)
{
    const qsizetype at = visibleOrder.indexOf(from);
    if (at < 0 || at + step < 0 || at + step >= visibleOrder.size())
        return std::nullopt;
    return visibleOrder[at + step];
}

QString allGroups(const QList<DeviceGroup>& groups, bool collapsed)
{
    if (!collapsed)
        return {};
    QStringList keys{QString::fromLatin1(CollapsedGroups::kUngrouped)};
    for (const DeviceGroup& g : groups)
        keys.append(DeviceGroupSection{g, {}}.key());
    keys.sort();
    return keys.join(QLatin1Char(','));
}

std::optional<bool> sectionsFollow(const QString& before, const QString& after)
{
    const QSet<QString> a = CollapsedGroups::set(before);
    const QSet<QString> b = CollapsedGroups::set(after);
    const QSet<QString> changed = (a - b) | (b - a);
    if (changed.size() < 2)
        return std::nullopt;
    return !b.isEmpty();
}

} // namespace DeviceTilesRules

std::optional<QString> StoreDeviceFacts::firmwareWarning(const MobileDevice& device) const
{
    return StationFacts::firmwareWarning(m_store, device);
}

std::optional<int> StoreDeviceFacts::interferenceLevel(const MobileDevice& device) const
{
    const std::optional<InterferenceInfo> info = StationFacts::interferenceInfo(m_store, device);
    return info ? std::optional<int>(info->level) : std::nullopt;
}
