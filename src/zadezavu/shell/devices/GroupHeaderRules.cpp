#include "zadezavu/shell/devices/GroupHeaderRules.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/kit/BatteryLevel.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationWrites.h"

#include <QRegularExpression>
#include <algorithm>

namespace GroupHeaderRules {

QString title(const std::optional<DeviceGroup>& group, const std::optional<QString>& titleOverride)
{
    if (group)
        return group->name;
    return titleOverride ? *titleOverride : L("Grupita", "Ungrouped");
}

qsizetype connectedCount(const QList<MobileDevice>& devices)
{
    return std::ranges::count_if(devices, [](const MobileDevice& d) { return d.hasRadioContact(); });
}

std::optional<qint64> minBattery(const QList<MobileDevice>& devices)
{
    std::optional<qint64> lowest;
    for (const MobileDevice& device : devices) {
        if (!device.hasRadioContact())
            continue;
        if (const std::optional<qint64> level = device.battery(); level && (!lowest || *level < *lowest))
            lowest = level;
    }
    return lowest;
}

QString devicesText(qsizetype count)
{
    return QString::number(count) + L(" seadet", " devices");
}

QString connectedShortText(qsizetype connected)
{
    return QString::number(connected) + L(" ühend.", " conn.");
}

QString connectedText(qsizetype connected)
{
    return QString::number(connected) + L(" ühendatud", " connected");
}

QString batteryMinText(qint64 percent)
{
    return L("aku min ", "battery min ") + QString::number(percent) + QStringLiteral(" %");
}

QString summaryText(const QList<MobileDevice>& devices)
{
    QString text =
        devicesText(devices.size()) + QStringLiteral(" · ") + connectedShortText(connectedCount(devices));
    if (const std::optional<qint64> battery = minBattery(devices))
        text += QStringLiteral(" · ") + QString::number(*battery) + QStringLiteral(" %");
    return text;
}

QString countTip(qsizetype count)
{
    return L("Selles grupis on ", "This group contains ") + QString::number(count) +
           L(" seotud seadet", " paired devices");
}

QString connectedTip(qsizetype connected, qsizetype count)
{
    if (connected == count)
        return L("Kõik grupi seadmed on ühendatud", "All devices in the group are connected");
    return QString::number(connected) + QStringLiteral(" / ") + QString::number(count) +
           L(" ühendatud – ", " connected – ") + QString::number(count - connected) +
           L(" on väljas või levist väljas", " are off or out of range");
}

QString batteryTip(qint64 percent)
{
    const QString head =
        L("Grupi tühjim aku on ", "Lowest battery in the group is ") + QString::number(percent);
    if (BatteryLevel::of(percent) == BatteryLevel::low)
        return head + L(" % – vaheta aku varsti", " % – replace it soon");
    return head + L(" % (ühendatud seadmed)", " % (connected devices)");
}

QString headerTip(bool isAll, bool hasGroup, bool hasTitleOverride, bool collapsible, qsizetype count)
{
    if (isAll)
        return L("Muuda kõiki: selle rea seaded muudavad korraga kõiki allolevaid seadmeid (",
                 "Edit all: the settings in this row change all devices below at once (") +
               QString::number(count) +
               L("). „—“ = väärtused erinevad. ⚙ avab kõik ühised seaded.",
                 "). “—” = values differ. ⚙ opens all common settings.");
    if (!hasGroup && hasTitleOverride)
        return L("Kõik seadmed (gruppe pole) – ⚙ seab ühised seaded kõigile nähtavatele seadmetele",
                 "All devices (no groups) – ⚙ sets common settings on all visible devices");
    if (!hasGroup)
        return L("Seadmed, mis pole üheski grupis. Lohista seade siia, et see grupist eemaldada.",
                 "Devices not in any group. Drag a device here to remove it from its group.");
    QString tip = L("Lohista seade siia, et see gruppi lisada", "Drag a device here to add it to the group");
    if (collapsible)
        tip += L(" · topeltklõps avab/sulgeb", " · double-click to expand/collapse");
    return tip;
}

QString disclosureTip(bool collapsed, bool hasCollapseKey)
{
    QString tip = collapsed ? L("Grupp on kokku pandud – klõps avab", "Group is collapsed – click to expand")
                            : L("Klõps paneb grupi kokku", "Click to collapse the group");
    if (hasCollapseKey)
        tip += L(QStringLiteral(" · %1-klõps avab/sulgeb kõik grupid").arg(KeyNames::alt()),
                 QStringLiteral(" · %1-click expands/collapses all groups").arg(KeyNames::alt()));
    return tip;
}

QString toggledAll(bool collapsed, const QList<DeviceGroup>& stationGroups)
{
    if (collapsed)
        return {};
    QStringList keys{QString::fromLatin1(CollapsedGroups::kUngrouped)};
    for (const DeviceGroup& group : stationGroups)
        keys.append(DeviceGroupSection{group, {}}.key());
    keys.sort();
    keys.removeDuplicates();
    return keys.join(QLatin1Char(','));
}

QList<qint64> droppedIds(const QList<qint64>& dragging, const QStringList& texts,
                         const std::function<bool(qint64)>& isPaired)
{
    QList<qint64> ids = dragging;
    if (ids.isEmpty()) {
        static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
        for (const QString& text : texts) {
            if (!kWhole.match(text).hasMatch())
                continue;
            bool ok = false;
            const qint64 id = text.toLongLong(&ok);
            if (ok)
                ids.append(id);
        }
    }
    ids.removeIf([&](qint64 id) { return !isPaired(id); });
    return ids;
}

QCoro::Task<void> identifyAll(QPointer<StationWrites> writes, QList<MobileDevice> devices)
{
    for (const MobileDevice& device : devices) {
        if (!writes)
            co_return;
        co_await writes->identify(device);
    }
}

QCoro::Task<void> setLEDColor(QPointer<StationWrites> writes, QList<MobileDevice> devices, QString hex)
{
    for (const MobileDevice& device : devices) {
        if (!writes)
            co_return;
        if (!device.json["connectedStateColor"])
            continue;
        JSONValue::Object fields;
        fields.insert(QStringLiteral("connectedStateColor"), JSONValue(hex));
        co_await writes->setDevice(device, fields);
    }
}

} // namespace GroupHeaderRules
