#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class D6000Manager;

/// What the inspector's receiver section shows for a list of receiver ids,
/// without widgets. Ids the manager does not know take no part in the values.
namespace D6KReceiverRules {

enum class LockState : quint8 { none, all, mixed };

/// The values the rows derive from the receivers of the ids.
struct Values
{
    QList<D6KReceiver> resolved;
    bool writable = true;        ///< no id has a write-block reason
    std::optional<qint64> clock; ///< the one clock the resolved receivers report
    bool badClock = false;       ///< "BadClock" or "NoClock" on a channel
    QSet<bool> booster;          ///< distinct reported booster feeds
    QSet<qint64> brightness;     ///< distinct reported brightnesses
    LockState lock = LockState::none;
};
[[nodiscard]] Values values(const D6000Manager& manager, const QStringList& ids);

/// "Online" while heard less than 10 s ago; else its error or "Not responding".
[[nodiscard]] QString statusText(const D6KReceiver& receiver, const QDateTime& now);
/// The measured clock row: "Clock Error" (" · " and the measured clock) on a
/// bad clock, else the measured clock, else "–".
[[nodiscard]] QString measuredText(const D6KReceiver& receiver, bool badClock);
/// "12 V" for at most one reported value, else "mixed".
[[nodiscard]] QString boosterLabel(const Values& values);
[[nodiscard]] bool boosterTicked(const Values& values);
/// The slider: the one reported brightness, else 50.
[[nodiscard]] int brightnessPosition(const Values& values);
/// "75 %" of the drag, else of the one reported value, else "—".
[[nodiscard]] QString brightnessReadout(const Values& values, std::optional<qint64> dragged);
/// The Dante name, then "FW " and the version, joined by " · ".
[[nodiscard]] QString danteText(const D6KReceiver& receiver);
/// Each id's receiver name (the id when unknown), joined by ", ".
[[nodiscard]] QString names(const D6000Manager& manager, const QStringList& ids);

} // namespace D6KReceiverRules

/// The network editor's form and rules: what it loads, checks and sends.
namespace D6KNetworkRules {

enum Mode : quint8 { automatic = 0, staticMDNS = 1, manual = 2 };

struct Form
{
    int mode = automatic;
    QString ip;
    QString mask;
    QString gateway;
    bool danteAuto = true;
    QString dIP;
    QString dMask;
    QString dGateway;

    friend bool operator==(const Form&, const Form&) = default;
};

/// The receiver's settings as the editor starts with them.
[[nodiscard]] Form load(const D6KReceiver& receiver);
/// A dotted IPv4 address: four parts of one to three ASCII digits, each 0…255.
[[nodiscard]] bool valid(const QString& text);
/// A product naming Dante, or a reported Dante mode.
[[nodiscard]] bool hasDante(const D6KReceiver& receiver);
/// Apply… in mode 0, else with a valid address and mask; gateways are free.
[[nodiscard]] bool canApply(const Form& form);
[[nodiscard]] bool canApplyDante(const Form& form);
/// "Stage A: 10.0.0.5 → 10.0.0.9 / 255.255.255.0 / 10.0.0.1 (mDNS)".
[[nodiscard]] QString summary(const D6KReceiver& receiver, const Form& form);
/// "Dante: Auto", or "Dante: ip / mask / gateway".
[[nodiscard]] QString danteSummary(const Form& form);

} // namespace D6KNetworkRules

/// The receiver RF scan block's rules.
namespace D6KScanRules {

/// A range field in MHz as whole kHz (a decimal comma read as a point,
/// halves away from zero); nothing for text that is no finite number or
/// does not fit.
[[nodiscard]] std::optional<qint64> parseKHz(const QString& text);
/// A range field in MHz as kHz; blank or unreadable text gives the default.
[[nodiscard]] qint64 kHzOr(const QString& text, qint64 fallback);
/// Why Scan… is unavailable, first match wins; none when it may start.
[[nodiscard]] std::optional<QString> blockReason(const D6000Manager& manager, const D6KReceiver& receiver,
                                                 const QDateTime& now);
/// The button's tooltip: the reason, else what a scan does.
[[nodiscard]] QString tip(const D6000Manager& manager, const D6KReceiver& receiver, const QDateTime& now);
/// The receiver's results (name + " RX" prefix), newest first, at most three.
[[nodiscard]] QList<D6KScanResult> results(const QList<D6KScanResult>& all, const QString& receiverName);
/// "470.100–713.900 MHz, max -42 dBm", or the name for an empty result.
[[nodiscard]] QString resultTip(const D6KScanResult& result);
/// "13 %" for 0.125.
[[nodiscard]] QString percentText(double progress);

} // namespace D6KScanRules

/// The walk test panel's arithmetic: thinning, chart points and the summary texts.
namespace D6KWalkRules {

inline constexpr qsizetype kMostPoints = 240;
/// Dropouts shorter than this are drawn this wide.
inline constexpr double kDropoutMinWidth = 0.2;
inline constexpr double kLeastSpan = 10.0;

/// "%d:%02d" of whole seconds; negative counts as 0.
[[nodiscard]] QString time(double seconds);
/// At most 240 samples: consecutive groups, each its first id and time and
/// the minimum of every value.
[[nodiscard]] QList<D6KWalkSample> buckets(const D6KWalkSession& session);
/// Seconds from the start to the end, or to now while running.
[[nodiscard]] double elapsed(const D6KWalkSession& session, const QDateTime& now);
/// The x axis's end: the elapsed time, at least 10 s.
[[nodiscard]] double span(const D6KWalkSession& session, const QDateTime& now);
/// Each dropout's drawn stretch (start, end), at least 0.2 s wide.
[[nodiscard]] QList<std::pair<double, double>> dropoutSpans(const D6KWalkSession& session,
                                                            const QDateTime& now);
/// "A -72 dBm · B –".
[[nodiscard]] QString minRFText(const D6KWalkSession& session);
[[nodiscard]] QString dBmText(std::optional<double> dBm);
/// "none", or "1 · total 1.2 s · longest 1.2 s".
[[nodiscard]] QString dropoutsText(const D6KWalkSession& session, const QDateTime& now);

} // namespace D6KWalkRules
