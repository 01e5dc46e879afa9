#pragma once

#include "zadezavu/records/MobileDevice.h"

#include <QList>
#include <QString>
#include <functional>

class ZadezavuStore;

/// The routing issue bar: the devices whose audio link lies on another RF
/// channel than the device, and the bar's texts. GUI thread.
namespace RoutingIssueText {

/// The affected devices of a store, in the store's device order.
using Source = std::function<QList<MobileDevice>(const ZadezavuStore&)>;
/// Replaces where the affected devices come from (tests, galleries); an
/// empty source restores the store's own link checks.
void setSource(Source source);
[[nodiscard]] QList<MobileDevice> affectedDevices(const ZadezavuStore& store);

/// The name, else type + " " + serial ("?" for a missing type).
[[nodiscard]] QString deviceLabel(const JSONValue& record);
[[nodiscard]] QString message(const QList<MobileDevice>& devices);
[[nodiscard]] QString openAudioIOLabel();

} // namespace RoutingIssueText
