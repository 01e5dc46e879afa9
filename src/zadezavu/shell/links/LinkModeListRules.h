#pragma once

#include "records/zadezavu/LinkMode.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <limits>
#include <optional>

/// What the link-mode list and the picker button show and allow, without
/// widgets: the modes listed and their groups, the capacity figures of each
/// row on the device's RF channel (128 time slots), which rows may be
/// picked, the texts and tips, and where the list opens around the button.
/// Texts in the current language; "%.1f" never follows the user's locale.
namespace LinkModeListRules {

/// The fit count of a mode that takes no slots: any number of them fit.
inline constexpr qint64 kFitsAny = std::numeric_limits<qint64>::max();

/// The modes of `modes` that take a slot, in order, plus the selected one
/// even when it takes none (so an empty mode is listed only while chosen).
[[nodiscard]] QList<LinkMode> usable(const QList<LinkMode>& modes, std::optional<qint64> selection);

struct Group
{
    QString title; ///< also the group's identity
    QList<LinkMode> modes;
};
/// Mono (titled "Mic" when a mode carries MIC audio only, else "Mono IEM")
/// then "Stereo IEM"; empty groups are left out.
[[nodiscard]] QList<Group> groups(const QList<LinkMode>& usableModes);

/// How many more links of the mode fit: nothing without an RF channel (or
/// its free count), kFitsAny for a mode of no slots.
[[nodiscard]] std::optional<qint64> fitCount(const LinkMode& mode, std::optional<qint64> rfChannelId,
                                             std::optional<qint64> freeSlots);
/// "–" for nothing or kFitsAny, "full" for 0, else "+N".
[[nodiscard]] QString fitText(std::optional<qint64> count);
/// The fit text is the red "full".
[[nodiscard]] bool isFull(std::optional<qint64> count);
/// The selected row, or one that fits (or has nothing to fit against).
[[nodiscard]] bool enabled(bool selected, std::optional<qint64> count);
/// Links of the mode on one empty RF channel: "8 / RF", or "–".
[[nodiscard]] QString maxText(const LinkMode& mode);
/// The usage bar's fill in points (of 40): at least 2 for a mode with a slot.
[[nodiscard]] double barFill(const LinkMode& mode);
/// "Reduced" orange, "Standard" blue, "Extended" green, "Maximum" pink.
[[nodiscard]] QColor rangeColor(LinkMode::Range range);
/// The range word, or "–" for a mode of no slots.
[[nodiscard]] QString rangeText(const LinkMode& mode);
/// The codec, or "–" when it has none.
[[nodiscard]] QString codecText(const LinkMode& mode);

/// A row's tooltip: the selection, the click hint with latency and slots,
/// or why it does not fit. rowEnabled: enabled() of the row.
[[nodiscard]] QString rowTip(const LinkMode& mode, const QList<LinkMode>& modes,
                             std::optional<qint64> selection, bool rowEnabled,
                             std::optional<qint64> rfChannelId, std::optional<qint64> freeSlots);
/// "RF Channel 1: 100 / 128 free" (channel ids count from 0).
[[nodiscard]] QString freeSlotsText(qint64 rfChannelId, qint64 freeSlots);
[[nodiscard]] QString freeSlotsTip();
/// The "none" entry's tooltip, whatever its title says.
[[nodiscard]] QString noneTip();
/// Column titles: Mode, Latency, Codec, Range, RF usage, Max, Fits.
[[nodiscard]] QStringList columnTitles();
[[nodiscard]] QString maxTip();
[[nodiscard]] QString fitsTip();
[[nodiscard]] QString closeText();

/// `hovered` after the pointer left the row `id`: cleared only while it
/// still holds that row, so a late leave of the previous row keeps the new one.
[[nodiscard]] std::optional<qint64> afterLeave(std::optional<qint64> hovered, qint64 id);

/// Beside the picker of a side without a link: "None (plan)" with a planned
/// mode, else "None".
[[nodiscard]] QString noLinkText(bool planned);

/// The picker button: the mode's short name ("LIVE ULL st"), or "–".
[[nodiscard]] QString buttonText(std::optional<qint64> selection);
/// The button's range-colour dot; nothing without a current mode.
[[nodiscard]] std::optional<QColor> buttonDot(std::optional<qint64> selection);
/// The button's tooltip; a disabled button has no click hint.
[[nodiscard]] QString buttonTip(std::optional<qint64> selection, const QList<LinkMode>& modes, bool disabled);

/// The list's estimated size in points: 560 wide with an RF channel, else
/// 500; 27 per usable mode plus 90 high.
[[nodiscard]] QSizeF estimatedSize(const QList<LinkMode>& modes, std::optional<qint64> selection,
                                   bool hasRfChannel);

/// The button's edge the popover opens at.
enum class Edge : quint8 { top, leading, bottom, trailing };
struct Placement
{
    bool sheet = false;       ///< no side has room: a sheet instead
    Edge edge = Edge::bottom; ///< for a popover
    friend bool operator==(const Placement&, const Placement&) = default;
};
/// Where the list opens, from the button and the screen's available area
/// (both in one coordinate space, y growing downwards) and the estimated
/// size: below, above, a sheet when the area is lower than needed, to the
/// right, to the left, else a sheet. 24 points of margin each way. No
/// screen: below.
[[nodiscard]] Placement place(const QRectF& button, const std::optional<QRectF>& available,
                              const QSizeF& estimated);
/// The popover's top-left for its size at an edge of the button, moved back
/// into the available area where it would stick out sideways (along the edge).
[[nodiscard]] QPointF popoverOrigin(Edge edge, const QRectF& button, const QSizeF& size,
                                    const std::optional<QRectF>& available);

} // namespace LinkModeListRules
