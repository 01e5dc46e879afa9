#pragma once

#include "zadezavu/rules/RoutingRecords.h"

#include <QList>
#include <QString>
#include <optional>

/// A device's stereo in-ear link that sits on inputs other than one valid
/// pair (IN 1–2, 3–4 … 31–32), or whose channels take different sources.
/// Computed from the mirror on demand, never stored.
struct StereoPairIssue
{
    qint64 linkId = 0;
    QList<qint64> inputs;      ///< input ids carrying the link, ascending
    bool badPlacement = false; ///< the inputs are not one valid pair
    bool mismatchedSource = false;
    QString source;                   ///< the lowest input's source; "AoIp" when it has none
    std::optional<qint64> targetLeft; ///< left input of the pair the fix moves to

    /// The input numbers (id + 1) joined with "–": "4–5".
    [[nodiscard]] QString pairText() const;
    /// What is wrong, one line per finding, in the current language.
    [[nodiscard]] QString text() const;
    /// What the fix would do; nothing when there is nothing it can do.
    [[nodiscard]] std::optional<QString> fixText() const;

    friend bool operator==(const StereoPairIssue&, const StereoPairIssue&) = default;
};

/// The stereo pair rules over the routing records. Every text is built in
/// the current language when asked for.
namespace StereoPairs {

/// The stereo issue of a device's IEM link; nothing for a mono link, no
/// link, a link without inputs, or a valid pair with one source.
[[nodiscard]] std::optional<StereoPairIssue> issue(const RoutingRecords& records, const MobileDevice& device);
/// Left input ids to try for a link whose lowest input is first, in order:
/// the pair first belongs to, the neighbouring pair, then every other even
/// input by distance from first (ties ascending).
[[nodiscard]] QList<qint64> candidateLefts(const RoutingRecords& records, qint64 first);
/// The first candidate pair whose two inputs exist and are free or already carry linkId.
[[nodiscard]] std::optional<qint64> targetPair(const RoutingRecords& records, qint64 linkId, qint64 first);

/// Why inputs left and left + 1 cannot take a stereo link in modeId; nothing
/// when they can. ownLink may already sit on the pair and its slots count as
/// free; the capacity test runs only with an RF channel and a known mode.
[[nodiscard]] std::optional<QString> problem(const RoutingRecords& records, qint64 left,
                                             std::optional<qint64> ownLink, qint64 modeId,
                                             std::optional<qint64> rfChannelId);
/// "IN n is already used by <devices>" (or "by link #id" when nobody listens).
[[nodiscard]] QString inputBusyText(const RoutingRecords& records, qint64 input, qint64 link);
/// "No room on RFn: needs x, y free".
[[nodiscard]] QString capacityText(qint64 rf, qint64 need, qint64 free);
/// The inputs sharing the input's stereo link, ascending; else the input alone.
[[nodiscard]] QList<qint64> partnerInputs(const RoutingRecords& records, qint64 input);

/// The stereo in-ear mode named like a mono one ("LIVE" 4 → 7), else the
/// fallback when it is a stereo in-ear mode, else 7 or the first such mode.
[[nodiscard]] qint64 iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback);
/// The same the other way round, with 4 in place of 7.
[[nodiscard]] qint64 iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback);

} // namespace StereoPairs
