#pragma once

#include "foundation/families/SystemAccess.h"
#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

/// The PSM 1000 page's rules over the manager's records: who is live, what
/// the header and summary say, who may be written, how the page's own
/// settings read. Pure functions; the page shows what they give.
namespace PSMScreenRules {

/// Connected and heard less than 20 s ago (exactly 20 s is no longer live).
[[nodiscard]] bool isLive(const PSMDevice& device, const QDateTime& now);
/// The value every channel reports alike; none for no channels, or when one
/// does not report it or differs.
template<typename T>
[[nodiscard]] std::optional<T> sharedValue(const QList<PSMChannel>& channels,
                                           std::optional<T> PSMChannel::*field)
{
    std::optional<T> shared;
    for (const PSMChannel& c : channels) {
        const std::optional<T>& v = c.*field;
        if (!v || (shared && *shared != *v))
            return std::nullopt;
        shared = v;
    }
    return shared;
}
/// "1 / 2 transmitters online" (planned transmitters counted in the total).
[[nodiscard]] QString onlineText(const QList<PSMDevice>& devices, const QDateTime& now);
/// The summary bar: channels, transmitters online, warnings.
[[nodiscard]] QStringList summary(const QList<PSMChannel>& ordered, const QList<PSMDevice>& devices,
                                  const QDateTime& now);
/// A transmitter's name on strips and menus: its trimmed name, "P10T <host>"
/// without one, the host alone when the manager does not know it.
[[nodiscard]] QString transmitterName(const std::optional<PSMDevice>& device, const QString& host);
/// Why the channel of this transmitter cannot be written now: the family's
/// block, else "Transmitter is not connected" unless it is live; none when it can.
[[nodiscard]] std::optional<QString> blockReason(const std::optional<QString>& familyBlock,
                                                 const std::optional<PSMDevice>& device,
                                                 const QDateTime& now);
/// The hosts of the channels, each once, in the order first met; ids the
/// lookup does not find are skipped.
[[nodiscard]] QStringList
deviceHosts(const QStringList& channelIds,
            const std::function<std::optional<PSMChannel>(const QString&)>& channel);

/// The page's strip size: its own setting (0, 1, 2) when it holds one,
/// else the application-wide size.
[[nodiscard]] StripSize stripSize(const std::optional<qint64>& pageSetting, StripSize appWide);
inline constexpr double kInspectorWidth = 330;
inline constexpr double kInspectorMinWidth = 260;
inline constexpr double kInspectorMaxWidth = 560;
/// The stored inspector width; 330 when absent or not a finite positive
/// number. A stored width outside 260…560 stays until the next drag.
[[nodiscard]] double inspectorWidth(const QVariant& stored);
/// The pane's width during a drag that started at `start` and moved the
/// handle by `translation` (left widens), held within 260…560.
[[nodiscard]] double dragWidth(double start, double translation);

/// Network actions (search, scan, tests, refresh): switched on and not offline.
[[nodiscard]] bool networkAvailable(bool enabled, SystemAccess access);

/// The banner above the grid for a family that is not online.
struct Banner
{
    enum class Kind : quint8 { none, off, offline, viewOnly };
    Kind kind = Kind::none;
    QString text;
};
[[nodiscard]] Banner banner(bool enabled, SystemAccess access);

/// The colour of a transmitter's state dot: live, else with an error, else idle.
enum class LinkState : quint8 { live, error, idle };
[[nodiscard]] LinkState linkState(const PSMDevice& device, const QDateTime& now);
/// "P10T <host> – connected (TCP 2202)", "… – <error>", "… – not connected".
[[nodiscard]] QString linkTip(const PSMDevice& device, const QDateTime& now);

} // namespace PSMScreenRules
