#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "zadezavu/store/StationChanges.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class QColor;
class StationRead;

/// Who a tab's station is: its host, whether it is an offline station, the
/// key its device groups are kept under and the API it speaks. Free
/// functions over the read face, so that a view that reads them compiles
/// against this header. GUI thread.
namespace StationIdentity {

/// The tab's UUID: the station part of level-history keys.
[[nodiscard]] QUuid id(const StationRead& station);
/// The offline station's own name, the user's nickname of the host, the
/// station's site name, another system's title or the host, in that order.
[[nodiscard]] QString displayName(const StationRead& station);
/// The connected station's trimmed host; "offline:" + UUID for an offline store.
[[nodiscard]] QString host(const StationRead& station);
[[nodiscard]] bool isOffline(const StationRead& station);
/// What a reader reads of the offline station behind the tab: its own name
/// and colour name (empty for a live tab) and whether it changed since it was
/// last saved to a file. The station itself, which changes and writes its
/// file, is the writing side's (StationWrites::offlineStation()).
[[nodiscard]] QString offlineName(const StationRead& station);
[[nodiscard]] QString offlineColorName(const StationRead& station);
[[nodiscard]] bool offlineUnsaved(const StationRead& station);
/// The badge colour of an offline station; purple for a live store.
[[nodiscard]] QColor offlineColor(const StationRead& station);
/// The family another system's tab stands for; nothing for a station's tab.
[[nodiscard]] std::optional<OtherSystemKind> otherSystemsTab(const StationRead& station);
/// Where the application keeps the station's device groups: the serial of
/// the mirrored identity when it is a non-empty text, else the host.
[[nodiscard]] QString groupsKey(const StationRead& station);
/// The schema of "/api/ssc/version"; "?" when not reported.
[[nodiscard]] QString apiSchema(const StationRead& station);
/// The major version of that schema, when it starts with a decimal integer.
[[nodiscard]] std::optional<qint64> apiMajor(const StationRead& station);
/// The store's facts displayName() reads besides the site kind (ResourcePaths::kSite).
[[nodiscard]] const QList<StationFact>& nameFacts();

} // namespace StationIdentity
