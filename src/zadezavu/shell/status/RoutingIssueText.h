#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <functional>

class StationRead;

/// The routing issue bar: the devices whose audio link lies on another RF
/// channel than the device, and the bar's texts. GUI thread.
namespace RoutingIssueText {

/// Where a bar takes the affected devices of a store from (a bar's seam
/// for tests and galleries).
using Source = std::function<QList<MobileDevice>(const StationRead&)>;
/// The affected devices of a store by its own link checks, in the store's
/// device order.
[[nodiscard]] QList<MobileDevice> affectedDevices(const StationRead& store);

/// The name, else type + " " + serial ("?" for a missing type): the rule
/// of MobileDevice::name(), which every list of devices in a text uses.
[[nodiscard]] QString deviceLabel(const JSONValue& record);
[[nodiscard]] QString message(const QList<MobileDevice>& devices);
[[nodiscard]] QString openAudioIOLabel();

} // namespace RoutingIssueText
