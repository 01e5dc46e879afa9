#pragma once

#include "zadezavu/records/DiscoveredStation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class StationManager;
class StationRead;
class ZadezavuStore;

/// What the list of found base stations shows: the results split into new
/// stations and those already open in a tab (in the discovery order), the
/// row texts, and what a click does. GUI thread.
namespace StationDiscoveryListModel {

struct Row
{
    DiscoveredStation station;
    bool isKnown = false;     ///< its address is among the hosts of the tab bar
    bool isOpen = false;      ///< another tab already reaches this station
    bool isConnected = false; ///< that tab is connected
};

struct Groups
{
    QList<Row> found; ///< not open in any tab
    QList<Row> open;  ///< "Already in the app"
};

/// Splits the results. manager: nullptr counts nothing as open; excluding:
/// the asking form's own tab, never counted as open.
[[nodiscard]] Groups group(const QList<DiscoveredStation>& results, const QStringList& known,
                           const StationManager* manager, const StationRead* excluding);

using OpenExisting = std::function<void(const std::shared_ptr<ZadezavuStore>&)>;
/// A click on a result, decided at click time: remembers its serial for its
/// address, then hands an open tab to openExisting (when given), else the
/// address to pick.
void pick(const DiscoveredStation& station, const StationManager* manager, const StationRead* excluding,
          const std::function<void(const QString&)>& onPick, const OpenExisting& openExisting);

[[nodiscard]] QString title(const DiscoveredStation& station);
[[nodiscard]] QString detail(const DiscoveredStation& station);
[[nodiscard]] QString rowTip(const Row& row);
[[nodiscard]] QString sourceTip(const QString& source);
[[nodiscard]] QString countText(qsizetype count);

[[nodiscard]] QString buttonLabel();
[[nodiscard]] QString buttonTip();
[[nodiscard]] QString headerTitle();
[[nodiscard]] QString progressTip();
[[nodiscard]] QString emptyHeading(bool running);
/// The explanation of an empty list; names the chosen adapter when the
/// search is limited to it.
[[nodiscard]] QString emptyExplanation();
[[nodiscard]] QString alreadyInAppCaption();
[[nodiscard]] QString stopLabel();
[[nodiscard]] QString stopTip();
[[nodiscard]] QString searchAgainLabel();
[[nodiscard]] QString searchAgainTip();
[[nodiscard]] QString keyTip();
[[nodiscard]] QString openPillText(bool connected);
[[nodiscard]] QString openTabText();
[[nodiscard]] QString addedPillText();
[[nodiscard]] QString addedPillTip();

/// How long one search runs.
inline constexpr qint64 kSearchMs = 8000;

} // namespace StationDiscoveryListModel
