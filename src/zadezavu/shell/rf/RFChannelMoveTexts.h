#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/rules/RFChannelMove.h"

#include <QString>
#include <optional>

class StationRead;

/// What the RF channel buttons of a device row say and allow: whether a
/// channel can take the device (and whether the block is a lock rather than
/// capacity), the confirmation text of a move with links, the buttons'
/// tooltips and the toasts. The targets are the RF channel ids 0 and 1,
/// shown as RF1 and RF2. Reads the store; the current language.
namespace RFChannelMoveTexts {

inline constexpr qint64 kTargets[] = {0, 1};

struct TargetState
{
    std::optional<QString> reason; ///< why rf cannot take the device
    bool locked = false;           ///< shared links or a missing device, not capacity

    friend bool operator==(const TargetState&, const TargetState&) = default;
};
[[nodiscard]] TargetState targetState(const StationRead& store, const MobileDevice& device, qint64 rf);

/// "Moves to RF2: MIC (output 1, 3) and IEM (IN 5–6, stereo)".
[[nodiscard]] QString moveText(const RFChannelMovePlan& plan, qint64 rf);
/// The tooltip of the button of rf.
[[nodiscard]] QString tipText(const StationRead& store, const MobileDevice& device, qint64 rf, bool active,
                              bool busy, const TargetState& state);
/// A button's state and tooltip, from one move plan.
struct ButtonLook
{
    TargetState state;
    QString tip;
};
[[nodiscard]] ButtonLook buttonLook(const StationRead& store, const MobileDevice& device, qint64 rf,
                                    bool active, bool busy);
/// A plan that carries no link: the device moves with one click.
[[nodiscard]] bool movesAlone(const RFChannelMovePlan& plan);
/// The toasts after a move without links and after a confirmed one.
[[nodiscard]] QString movedAloneToast(const QString& name, qint64 rf);
[[nodiscard]] QString movedToast(const QString& name, qint64 rf);
[[nodiscard]] QString moveTip(qint64 rf);
[[nodiscard]] QString cancelTip();

} // namespace RFChannelMoveTexts
