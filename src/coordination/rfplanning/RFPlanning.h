#pragma once

#include "coordination/rfplanning/TVChannel.h"
#include "foundation/data/JSONValue.h"
#include "records/coordination/CoordinatorSettings.h"
#include "zadezavu/records/RFChannel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class StationTabs;
class StationRead;
class StationState;

/// One RF channel of one base station as an occupied band (MHz).
struct RFStationBand
{
    QString stationKey;
    QString stationName;
    qint64 channelId = 0;
    double centerMHz = 0.0;
    double bandwidthMHz = 8.0;
    QString power;        ///< the transmit-power label ("50 mW"), "–" when absent
    QString state;        ///< "rfState", "?" when absent
    bool offline = false; ///< an offline station, or one not connected now

    /// stationKey + "#" + channelId.
    [[nodiscard]] QString id() const;
    /// "Stage A · RF2 · 570.250 MHz"; a whole centre without decimals;
    /// decimal comma in Estonian.
    [[nodiscard]] QString label() const;

    friend bool operator==(const RFStationBand&, const RFStationBand&) = default;
};

[[nodiscard]] size_t qHash(const RFStationBand& band, size_t seed = 0) noexcept;

/// Another channel of the same station that a channel overlaps.
struct RFOverlap
{
    qint64 other = 0;
    double overlapMHz = 0.0;

    friend bool operator==(const RFOverlap&, const RFOverlap&) = default;
};

/// A planned band too close to, or overlapping, another station's band.
struct RFBandConflict
{
    RFStationBand band;
    double overlapMHz = 0.0; ///< 0 when the bands do not overlap
    double gapMHz = 0.0;     ///< edge to edge, negative when they overlap

    [[nodiscard]] QString id() const { return band.id(); }
    friend bool operator==(const RFBandConflict&, const RFBandConflict&) = default;
};

/// A closed MHz range, both ends included.
struct MHzRange
{
    double lowMHz = 0.0;
    double highMHz = 0.0;

    friend bool operator==(const MHzRange&, const MHzRange&) = default;
};

/// One allowed range of a base station's radio licence.
struct RFRestrictionZone
{
    double startMHz = 0.0;
    double endMHz = 0.0; ///< above startMHz and below 1000
    std::optional<double> bandwidthLimitKHz;
    std::optional<double> powerLimitMW;

    friend bool operator==(const RFRestrictionZone&, const RFRestrictionZone&) = default;
};

/// One interfering signal an antenna reports.
struct RFInterferer
{
    double frequencyKHz = 0.0;
    double powerDBm = -120.0;

    friend bool operator==(const RFInterferer&, const RFInterferer&) = default;
};

/// The interference report of one antenna (its "interference" member).
struct RFInterferenceData
{
    QString severity = QStringLiteral("None");
    std::optional<double> totalPowerDBm;
    QList<RFInterferer> interferers; ///< strongest first

    RFInterferenceData() = default;
    explicit RFInterferenceData(const std::optional<JSONValue>& json);

    /// "low" 1, "mid"/"medium" 2, "high" 3 (any letter case), else 0.
    [[nodiscard]] int level() const;
    /// A numeric value in dBm; a magnitude above 300 is in tenths of a dBm.
    [[nodiscard]] static std::optional<double> dBm(const std::optional<JSONValue>& value);
    /// "-62dBm 612.4MHz" (decimal points in both languages).
    [[nodiscard]] static QString text(const RFInterferer& interferer);

    friend bool operator==(const RFInterferenceData&, const RFInterferenceData&) = default;
};

/// One new value for one RF channel setting that ends a licence violation.
class RFViolationFix
{
public:
    enum class Kind : quint8 { power, bandwidth, frequency };

    [[nodiscard]] static RFViolationFix power(qint64 mW) { return {Kind::power, double(mW)}; }
    [[nodiscard]] static RFViolationFix bandwidth(qint64 kHz) { return {Kind::bandwidth, double(kHz)}; }
    /// kHz, a whole number.
    [[nodiscard]] static RFViolationFix frequency(double kHz) { return {Kind::frequency, kHz}; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    /// mW, kHz or kHz by kind.
    [[nodiscard]] double value() const { return m_value; }
    /// The member the fix writes: "txPower", "bandwidthMode" or "frequency".
    [[nodiscard]] QString memberKey() const;
    /// "RF Power", "Bandwidth", "Sagedus"/"Frequency".
    [[nodiscard]] QString label() const;
    /// "20 mW", "6 MHz", "561.025 MHz" (decimal comma in Estonian).
    [[nodiscard]] QString valueText() const;
    /// "Set Bandwidth to 6 MHz" and the like.
    [[nodiscard]] QString actionText() const;

    friend bool operator==(const RFViolationFix&, const RFViolationFix&) = default;

private:
    RFViolationFix(Kind kind, double value)
        : m_kind(kind)
        , m_value(value)
    {
    }
    Kind m_kind;
    double m_value;
};

/// One reason why a channel breaks its station's licence; a list holds each
/// kind at most once, in the order frequency, bandwidth, power (or unknown
/// alone).
struct RFViolation
{
    enum class Kind : quint8 { frequency, bandwidth, power, unknown };

    Kind kind = Kind::unknown;
    QString text;
    std::optional<RFViolationFix> fix;

    /// "frequency", "bandwidth", "power" or "unknown".
    [[nodiscard]] QString id() const;
    friend bool operator==(const RFViolation&, const RFViolation&) = default;
};

/// The planning questions about a base station's wideband RF channels
/// (centre and 6, 8 or 10 MHz bandwidth): occupied bands of the open
/// stations, exclusions for the coordinator, overlaps and conflicts, TV
/// channel positions, licence zones, violations and their fixes. Stateless;
/// none fails: members that are missing or unreadable count as absent.
///
/// A member read as a number is a JSON number or a text that is wholly a
/// decimal number (JSONValue::doubleValue). Frequencies and bandwidths are
/// MHz unless the name ends in KHz; texts number RF channels from id + 1.
/// GUI thread (they read stores and the station manager).
namespace RFPlanning {

/// The RF channel bandwidths, kHz.
[[nodiscard]] const QList<qint64>& allBandwidthsKHz();
/// The transmit powers, mW.
[[nodiscard]] const QList<qint64>& allPowersMW();

// ---- station bands --------------------------------------------------------------------------

/// An offline station's host ("offline:" + its UUID), else "host:" + host,
/// else "name:" + display name.
[[nodiscard]] QString stationKey(const StationRead& store);
/// The bands of the store's RF channels with a frequency above 0, ascending
/// channel id.
[[nodiscard]] QList<RFStationBand> stationBands(const StationRead& store, const StationState& connection);
/// The bands of every tab in tab order; with liveOnly only connected live stations.
[[nodiscard]] QList<RFStationBand> allStationBands(const StationTabs& tabs, bool liveOnly);
/// The bands of every tab but `excluding` (by id), offline and disconnected included.
[[nodiscard]] QList<RFStationBand> otherStationBands(const StationTabs& tabs, const StationRead& excluding);
/// Each band widened by the guard, outwards to whole kHz, ascending low edge (stable).
[[nodiscard]] QList<CoordExclusion> coordinationExclusions(const QList<RFStationBand>& bands,
                                                           double guardMHz);
/// The bands a planned band would overlap or come closer to than the guard,
/// deepest overlap first (stable).
[[nodiscard]] QList<RFBandConflict> conflicts(double centerMHz, double bandwidthMHz,
                                              const QList<RFStationBand>& with, double guardMHz);
[[nodiscard]] QString conflictText(const RFBandConflict& conflict);

// ---- channels of one station ------------------------------------------------------------------

/// Channel id → the channels it overlaps, in list order; only channels that overlap.
[[nodiscard]] QMap<qint64, QList<RFOverlap>> rfOverlaps(const QList<RFChannel>& channels);
/// The overlaps channel `channelId` would have at `toMHz` (bandwidth: the
/// given one, else the channel's own, else 8 MHz).
[[nodiscard]] QList<RFOverlap> overlapIfSet(qint64 channelId, double toMHz,
                                            std::optional<double> bandwidthMHz,
                                            const QList<RFChannel>& channels);
[[nodiscard]] QString overlapText(const RFOverlap& overlap);

// ---- TV raster ----------------------------------------------------------------------------------

/// Channel n centred at 306 + 8n MHz, n held within 21..69 (the fixed 8 MHz
/// raster the RF channels are placed on, whatever the country).
[[nodiscard]] TVChannel tvChannel(double mhz);
/// How far the frequency lies from its TV channel's centre; none within 1 kHz.
[[nodiscard]] std::optional<QString> offCenterText(double mhz);
/// The TV-channel centre nearest `nearMHz` (lower first on a tie) where the
/// channel fits inside an allowed range (none given: anywhere) and overlaps
/// no other channel of the station.
[[nodiscard]] std::optional<double> nearestFreeTVCenter(qint64 channelId, double nearMHz,
                                                        std::optional<double> bandwidthMHz,
                                                        const QList<RFChannel>& channels,
                                                        const QList<MHzRange>& allowed);

// ---- licence zones ("/api/rf/restrictions") --------------------------------------------------

/// The zones of the restrictions resource (object or list form, member
/// aliases, Hz/kHz/MHz told by size), ascending start (stable).
[[nodiscard]] QList<RFRestrictionZone> restrictionZones(const std::optional<JSONValue>& json);
/// The power limit of an object in mW (units "dBm", "W", "uW"/"µW", else mW).
[[nodiscard]] std::optional<double> powerLimitMW(const JSONValue& json);
/// The first of the named members that is numeric.
[[nodiscard]] std::optional<double> firstDouble(const JSONValue& json, const QStringList& names);
/// The zones as closed whole-kHz ranges, in zone order.
[[nodiscard]] QList<KHzRange> allowedKHzRanges(const std::optional<JSONValue>& json);
/// The "allowedFreq" entries (kHz) as MHz ranges to draw and search, in list order.
[[nodiscard]] QList<MHzRange> licenseRanges(const std::optional<JSONValue>& json);
/// The largest bandwidth limit of the "allowedFreq" entries holding the
/// frequency, else of all entries; kHz.
[[nodiscard]] std::optional<double> bandwidthLimitKHz(const std::optional<JSONValue>& json,
                                                      std::optional<double> atMHz);
/// The bandwidths to offer at a frequency; the zone's limit decides, else allow10.
[[nodiscard]] QList<qint64> allowedBandwidthsKHz(const std::optional<JSONValue>& json,
                                                 std::optional<double> atMHz, bool allow10);

// ---- licence violations -------------------------------------------------------------------------

/// Why the channel breaks its zones, each reason with a fix where one is
/// found; "unknown" alone when the station flags it and no reason is found.
[[nodiscard]] QList<RFViolation> violationReasons(const JSONValue& channel,
                                                  const std::optional<JSONValue>& restrictions,
                                                  std::optional<qint64> channelId,
                                                  const QList<RFChannel>& channels);
/// The 25 kHz raster frequency nearest `wantMHz` where the channel fits
/// wholly inside a zone, moved to a free TV-channel centre when it would
/// overlap another channel of the station.
[[nodiscard]] std::optional<double> nearestFittingMHz(double wantMHz, double bandwidthMHz,
                                                      const QList<RFRestrictionZone>& zones,
                                                      std::optional<qint64> channelId,
                                                      const QList<RFChannel>& channels);
/// "⚠ reason" and "→ action" lines, joined by line feeds.
[[nodiscard]] QString violationTipText(const QList<RFViolation>& violations);

// ---- number texts shared by the texts above -------------------------------------------------

/// `decimals` decimals with a point; in Estonian every point becomes a comma.
[[nodiscard]] QString decimalText(double value, int decimals);

} // namespace RFPlanning
