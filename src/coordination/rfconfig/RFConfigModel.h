#pragma once

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "zadezavu/records/RFChannel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class StationRead;

/// A change of one RF channel setting waiting for the user's confirmation.
struct RFSettingChange
{
    qint64 channelId = 0;
    QString key; ///< "bandwidthMode", "txPower" or "rfStateOnStartup"
    JSONValue value;
    JSONValue previous; ///< null when the channel had none
    QString label;      ///< "Bandwidth", "RF Power", "RF Startup"
    QString valueText;
    QString previousText;

    friend bool operator==(const RFSettingChange&, const RFSettingChange&) = default;
};

/// Connected devices fell during the watch that follows a change.
struct RFDropBanner
{
    RFSettingChange change;
    qint64 before = 0;
    qint64 after = 0;

    friend bool operator==(const RFDropBanner&, const RFDropBanner&) = default;
};

/// A new frequency for a channel waiting for the user's confirmation.
struct PendingRFFrequency
{
    RFChannel channel; ///< as mirrored when the change was raised
    double kHz = 0;

    friend bool operator==(const PendingRFFrequency&, const PendingRFFrequency&) = default;
};

/// The widget-free rules and texts of the RF configuration page: geometry,
/// row expansion, the confirmations' texts, the channel row's tips, the
/// detail pickers and the licence fixes. Texts are built in the current
/// language; a channel id shows as id + 1. GUI thread (reads stores).
namespace RFConfigModel {

inline constexpr double kDefaultWidth = 1620;
inline constexpr double kChannelHeaderWidth = 70;
inline constexpr double kRowMinHeight = 44;
inline constexpr double kCardGap = 6;
inline constexpr double kCellInset = 10;
inline const QStringList kAntennaIds{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                     QStringLiteral("d")};

// ---- geometry and expansion --------------------------------------------------------------------

/// The width the grid is laid out for, given the visible width: at least 760.
[[nodiscard]] double availableWidth(double visibleWidth);
[[nodiscard]] double channelColumn(double availableWidth);
[[nodiscard]] double antennaColumn(double availableWidth);
[[nodiscard]] double detailIndent(double availableWidth);
/// The antenna id of the column under x (grid coordinates), if any.
[[nodiscard]] std::optional<QString> antennaColumnId(double x, double availableWidth);
/// The ids of "rfExpandedChannels": split at ",", unreadable pieces skipped.
[[nodiscard]] QSet<qint64> parseExpanded(const QString& raw);
/// Ascending, joined with ",".
[[nodiscard]] QString formatExpanded(const QSet<qint64>& ids);
/// "Editing is locked: " + reason.
[[nodiscard]] QString lockedTip(const std::optional<QString>& reason);

// ---- devices and the setting change ------------------------------------------------------------

/// Paired devices on the channel in radio contact ("Connected", "Updating", "Syncing").
[[nodiscard]] qint64 connectedCount(const StationRead& store, qint64 channelId);
[[nodiscard]] QString rfChangeTitle(const RFSettingChange& change);
/// c: the connected devices on the channel now.
[[nodiscard]] QString rfChangeMessage(const RFSettingChange& change, qint64 connected);
[[nodiscard]] QString dropHeadline();
[[nodiscard]] QString dropDetail(const RFDropBanner& banner);
[[nodiscard]] QString restoreTitle(const RFSettingChange& change);
[[nodiscard]] QString restoreTip(const RFSettingChange& change);
[[nodiscard]] QString hideNoticeTip();

// ---- frequency confirmation --------------------------------------------------------------------

/// The frequency with three decimals and a point in both languages.
[[nodiscard]] QString mhzPoint(double kHz);
/// The same with the language's decimal mark.
[[nodiscard]] QString mhzLocal(double kHz);
[[nodiscard]] QString frequencyTitle(const PendingRFFrequency& pending);
[[nodiscard]] QString frequencyChangeButton(const PendingRFFrequency& pending);
[[nodiscard]] QString frequencyUseButton(double suggestionMHz);
/// The overlaps the pending frequency would have with the station's other channels.
[[nodiscard]] QList<RFOverlap> pendingOverlaps(const StationRead& store, const PendingRFFrequency& pending);
/// The nearest free TV channel centre (MHz) when the new frequency overlaps.
[[nodiscard]] std::optional<double> pendingSuggestionMHz(const StationRead& store,
                                                         const PendingRFFrequency& pending);
/// Bands of other stations the channel would overlap or come within 0.5 MHz of, worst first.
[[nodiscard]] QList<RFBandConflict> stationConflicts(double centerMHz, std::optional<double> bandwidthMHz,
                                                     const QList<RFStationBand>& others);
[[nodiscard]] QString frequencyMessage(const StationRead& store, const PendingRFFrequency& pending,
                                       const QList<RFBandConflict>& conflicts);
[[nodiscard]] QString frequencyToast(qint64 channelId, double kHz);

// ---- channel row ----------------------------------------------------------------------------------

/// The channel's "frequency" in kHz (number or numeric text), 0 otherwise.
[[nodiscard]] double frequencyKHz(const RFChannel& channel);
/// "RfActive" and served by a connected antenna.
[[nodiscard]] bool onAir(const StationRead& store, const RFChannel& channel);
[[nodiscard]] QString bandwidthLabel(const RFChannel& channel);
[[nodiscard]] QString powerLabel(const RFChannel& channel);
/// "On air", "No antenna" or "Muted".
[[nodiscard]] QString stateText(const RFChannel& channel, bool onAir);
[[nodiscard]] QString onAirTip(const RFChannel& channel, bool onAir);
[[nodiscard]] QString channelHeaderTip(qint64 channelId, bool expanded);
[[nodiscard]] QString switchTip(const RFChannel& channel);
[[nodiscard]] QString usageTip(qint64 used, qint64 devicesOn);
[[nodiscard]] QString watchTip(qint64 channelId);
[[nodiscard]] QString frequencyBaseTip();
[[nodiscard]] QString overlapTip(const QList<RFOverlap>& overlaps);
[[nodiscard]] QString stationConflictTip(const QList<RFBandConflict>& conflicts);
/// The TV channel centre to move to, when the frequency lies more than 1 kHz off it.
[[nodiscard]] std::optional<double> tvCentreMHz(const RFChannel& channel);
[[nodiscard]] QString moveToCenterTip(double mhz, double centerMHz);
[[nodiscard]] QString compliantTip();
[[nodiscard]] QList<RFViolation> violationReasons(const StationRead& store, const RFChannel& channel);

// ---- channel details ------------------------------------------------------------------------------

[[nodiscard]] QList<Choice> bandwidthChoices(const RFChannel& channel, const QList<qint64>& bandwidths);
[[nodiscard]] QList<Choice> powerChoices();
[[nodiscard]] QList<Choice> startupChoices();
/// The channel's value under key; null when it has none.
[[nodiscard]] JSONValue currentValue(const RFChannel& channel, const QString& key);
/// The change a choice raises; nothing when it equals the current value or editing is locked.
[[nodiscard]] std::optional<RFSettingChange> request(const RFChannel& channel, const QString& label,
                                                     const QList<Choice>& choices, const QString& key,
                                                     const JSONValue& value,
                                                     const std::optional<QString>& locked);
[[nodiscard]] QString pickerTip(const RFChannel& channel, const QString& label, const QList<Choice>& choices,
                                const QString& key, const QList<qint64>& bandwidths, bool licenceKnown,
                                const std::optional<QString>& locked);

// ---- licence fixes ----------------------------------------------------------------------------------

[[nodiscard]] QList<RFViolationFix> fixes(const StationRead& store, const RFChannel& channel);
[[nodiscard]] QString fixButtonTip(const RFViolationFix& fix, const std::optional<QString>& locked);
[[nodiscard]] QString fixMenuTip(const std::optional<QString>& locked);
[[nodiscard]] QString fixPreviousText(const RFChannel& channel, const RFViolationFix& fix);
[[nodiscard]] RFSettingChange fixSettingChange(const RFChannel& channel, const RFViolationFix& fix);
[[nodiscard]] QString fixTitle(const RFChannel& channel, const RFViolationFix& fix);
[[nodiscard]] QString fixMessage(const StationRead& store, const RFChannel& channel,
                                 const RFViolationFix& fix);

} // namespace RFConfigModel
