#pragma once

#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/RoutingMaps.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

#include <QMap>
#include <QString>
#include <array>
#include <optional>

class StationRead;

/// A change chain: device id → the output its MIC link goes to.
using MICChainMap = QMap<qint64, qint64>;

/// What the MIC half of the routing matrix reads of a station at one moment:
/// the routing records with their look-ups, whether writes are allowed,
/// which interface cards are fitted and the page's default MIC link mode.
/// A plain value; the rules below are pure functions over it.
struct MICRoutingState
{
    RoutingRecords records;
    RoutingMaps maps;
    std::optional<QString> readOnly;
    qint64 defaultMode = 4;
    std::array<bool, 3> present{true, true, true}; ///< Dante, MADI 1, MADI 2 cards fitted

    [[nodiscard]] static MICRoutingState make(RoutingRecords records, std::optional<QString> readOnly,
                                              qint64 defaultMode,
                                              std::array<bool, 3> present = {true, true, true});
    [[nodiscard]] static MICRoutingState of(const StationRead& store, qint64 defaultMode);

    /// The MIC link the output plays; nothing when it carries none.
    [[nodiscard]] std::optional<qint64> outputLink(qint64 outputId) const;
    [[nodiscard]] bool outputExists(qint64 outputId) const;
};

/// The rules and texts of the MIC rows: which link mode a device's MIC link
/// gets, why a cell cannot be clicked, the tooltips, and how each cell of a
/// device row and of the Dante, MADI 1 and MADI 2 rows looks. Texts in the
/// current language.
namespace MICRouting {

/// One interface row: the output member that sends the output there, the
/// label, and the source key of the interface.
struct InterfaceRow
{
    QString key;
    QString label;
    QString source;
};
/// Dante, MADI 1, MADI 2, in this order.
[[nodiscard]] const std::array<InterfaceRow, 3>& interfaces();

/// The mode a new or moved MIC link of the device gets: its link's mode,
/// else its planned mode when that is a MIC mode using slots, else the default.
[[nodiscard]] qint64 modeFor(const MICRoutingState& state, const MobileDevice& device);
/// The slots of modeFor(); 0 for a mode outside the table.
[[nodiscard]] qint64 slotsFor(const MICRoutingState& state, const MobileDevice& device);

[[nodiscard]] std::optional<QString> blockedReason(const MICRoutingState& state, const MobileDevice& device,
                                                   bool routed);
/// Why a click cannot put the device on an output another link uses.
[[nodiscard]] std::optional<QString> occupiedReason(const MICRoutingState& state, const MobileDevice& device,
                                                    qint64 outputId, std::optional<qint64> link, bool routed);
[[nodiscard]] QString micHelp(const MICRoutingState& state, const MobileDevice& device, qint64 outputId,
                              bool routed);
[[nodiscard]] QString interfaceHelp(qint64 outputId, const QString& label, bool on, bool hasLink);

/// One device cell without its callbacks.
struct DeviceCell
{
    bool routed = false;
    MatrixCell::Style style = MatrixCell::Style::empty;
    std::optional<QString> blocked;
    QString help;
    bool canDrag = false; ///< a change chain may start here
};
[[nodiscard]] DeviceCell deviceCell(const MICRoutingState& state, const MobileDevice& device,
                                    const AudioPort& output, const std::optional<MICChainMap>& chain);

/// One interface cell without its callback.
struct InterfaceCell
{
    bool on = false;
    MatrixCell::Style style = MatrixCell::Style::empty;
    std::optional<QString> blocked;
    QString help;
};
/// index: 0 Dante, 1 MADI 1, 2 MADI 2.
[[nodiscard]] InterfaceCell interfaceCell(const MICRoutingState& state, const AudioPort& output, int index);

} // namespace MICRouting
