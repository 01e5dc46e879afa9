#pragma once

#include "devices/DeviceGroupSections.h"
#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/RFChannel.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

/// The rules and texts of a base station's overview page, widget-free and
/// read in the current language on every call.
namespace OverviewTexts {

/// The user-defaults key of the overview table's collapsed group sections,
/// apart from the other device pages' key.
inline constexpr auto kCollapsedKey = "groupsCollapsed.overview";

/// Pending audio actions in "/api/audio/pendingactions": an array's length;
/// of an object the first member (in key order) that is an array (its
/// length) or a finite number, or numeric text, that fits 64 bits once
/// rounded half away from zero; 0 for anything else.
[[nodiscard]] qint64 pendingCount(const JSONValue& value);

/// The suggested name of a saved setup: "<station>_<yyyy-MM-dd>.zadezavu",
/// the date being the UTC day. Path separators and leading dots of the
/// station's name become "_", so the name never leaves the chosen folder
/// nor makes a hidden file.
[[nodiscard]] QString setupFileName(const QString& stationName, const QDate& utcDay);

/// "2 / 3 connected": devices in radio contact out of all.
[[nodiscard]] QString connectedCount(const QList<MobileDevice>& devices);

/// A single resource's member as display text; "–" when the resource is
/// not mirrored or the member is absent.
[[nodiscard]] QString memberText(const std::optional<JSONValue>& resource, const char* key);
/// "aoIpVersion" of the firmware state, else "danteVersion", else "–".
[[nodiscard]] QString aoIpVersion(const std::optional<JSONValue>& firmware);

/// The rows of a device table in display order: every device without
/// groups, else the devices of the sections whose key is not collapsed.
[[nodiscard]] QList<qint64> visibleOrder(const QList<MobileDevice>& devices, const QList<DeviceGroup>& groups,
                                         const QSet<QString>& collapsed);
/// The device whose name editor opens after a rename confirmed with Tab
/// (by +1) or Shift-Tab (by −1); nothing at either end or for an id not shown.
[[nodiscard]] std::optional<qint64> renameStep(const QList<qint64>& visibleOrder, qint64 from, int by);

} // namespace OverviewTexts

/// The texts of one RF channel card.
namespace RFChannelCardTexts {

inline constexpr qint64 kSlotCapacity = 128;

/// "RF " and the channel's id + 1.
[[nodiscard]] QString title(const RFChannel& channel);
/// Whether the radio runs ("rfState" exactly "RfActive").
[[nodiscard]] bool isActive(const RFChannel& channel);
/// "Active", or the station's state text as it is ("?" when absent).
[[nodiscard]] QString stateText(const RFChannel& channel);
[[nodiscard]] QString stateTip(const RFChannel& channel);
/// "%.3f" with a point, or "–".
[[nodiscard]] QString frequencyText(const RFChannel& channel);
/// "6.5 MHz wide"; empty without a bandwidth.
[[nodiscard]] QString bandwidthText(const RFChannel& channel);
/// "Time slots: 129 / 128": the real count, also above the capacity.
[[nodiscard]] QString slotsLabel(qint64 used);
[[nodiscard]] QString slotsTip(qint64 used);
/// "RF Power 25"; "–" without "txPower".
[[nodiscard]] QString powerText(const RFChannel& channel);
/// Devices whose "rfChannelId" is the channel's id.
[[nodiscard]] qint64 deviceCount(const QList<MobileDevice>& devices, qint64 channelId);
[[nodiscard]] QString devicesText(qint64 count);
[[nodiscard]] QString violationText();
/// The violation reasons' text and the line telling a click opens the RF page.
[[nodiscard]] QString violationTip(const QString& reasons);

} // namespace RFChannelCardTexts
