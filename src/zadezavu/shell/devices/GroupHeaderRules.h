#pragma once

#include "devices/DeviceGroupStore.h"
#include "records/zadezavu/MobileDevice.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class StationWrites;

/// What a device group header shows and does without its widgets: the
/// title, the device, connection and battery summary with their tips, the
/// collapse-all text, which dropped texts name devices, and the one-by-one
/// identify and LED writes of its menu. Texts in the current language.
namespace GroupHeaderRules {

/// The group's name, else the override, else "Grupita" / "Ungrouped".
[[nodiscard]] QString title(const std::optional<DeviceGroup>& group,
                            const std::optional<QString>& titleOverride);
/// Devices in radio contact.
[[nodiscard]] qsizetype connectedCount(const QList<MobileDevice>& devices);
/// The lowest battery among the devices in radio contact that report one.
[[nodiscard]] std::optional<qint64> minBattery(const QList<MobileDevice>& devices);

/// N " devices" (no singular form).
[[nodiscard]] QString devicesText(qsizetype count);
/// M " conn." of the compact title.
[[nodiscard]] QString connectedShortText(qsizetype connected);
/// M " connected" and "battery min " B " %" of the wide title.
[[nodiscard]] QString connectedText(qsizetype connected);
[[nodiscard]] QString batteryMinText(qint64 percent);
/// "3 devices · 2 conn. · 55 %": the compact summary line as read aloud.
[[nodiscard]] QString summaryText(const QList<MobileDevice>& devices);
[[nodiscard]] QString countTip(qsizetype count);
[[nodiscard]] QString connectedTip(qsizetype connected, qsizetype count);
[[nodiscard]] QString batteryTip(qint64 percent);

/// The tip of the whole header: the edit-all header, all devices without
/// groups, the ungrouped section or a group (with the double-click note when
/// it can collapse).
[[nodiscard]] QString headerTip(bool isAll, bool hasGroup, bool hasTitleOverride, bool collapsible,
                                qsizetype count);
[[nodiscard]] QString disclosureTip(bool collapsed, bool hasCollapseKey);

/// The collapse text ⌥-click writes under the list's key: empty when the
/// clicked section is collapsed (all expand), else every group of the
/// station and "ungrouped", sorted and joined with ",".
[[nodiscard]] QString toggledAll(bool collapsed, const QList<DeviceGroup>& stationGroups);

/// The device ids a drop carries: the running drag's ids when there are
/// any, else each text that is a whole decimal number (optional sign, 64
/// bits); ids isPaired does not know are left out, order kept.
[[nodiscard]] QList<qint64> droppedIds(const QList<qint64>& dragging, const QStringList& texts,
                                       const std::function<bool(qint64)>& isPaired);

/// Identifies every device in order, each after the previous one ended;
/// disconnected devices too, results not looked at.
QCoro::Task<void> identifyAll(QPointer<StationWrites> writes, QList<MobileDevice> devices);
/// Writes hex as "connectedStateColor" to every device whose record holds
/// that field, one after another; a refused write does not stop the rest.
QCoro::Task<void> setLEDColor(QPointer<StationWrites> writes, QList<MobileDevice> devices, QString hex);

} // namespace GroupHeaderRules
