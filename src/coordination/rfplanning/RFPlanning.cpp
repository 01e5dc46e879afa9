// Occupied bands of the open stations, their exclusions and conflicts, the
// overlaps of one station's channels and the TV raster.

#include "coordination/rfplanning/RFPlanning.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <algorithm>
#include <cmath>

namespace {

// Stands in for a bandwidth that can't be read, so the channel still occupies a band and takes
// part in the overlap and conflict checks.
constexpr double kDefaultBandwidthMHz = 8.0;
// In MHz, thus 1 Hz. Bands that merely touch, such as 8 MHz channels at 474 and 482 MHz, must not
// count as overlapping because of floating-point rounding.
constexpr double kOverlapEpsilon = 0.000001;
/// Bounds of a kHz edge, so no conversion overflows (as mhzToKHz holds them).
constexpr double kEdgeBoundKHz = 1e12;

qint64 boundedKHz(double kHz)
{
    // Tested first because std::clamp passes a NaN through, and casting a NaN to an integer is
    // undefined.
    if (std::isnan(kHz))
        return 0;
    return static_cast<qint64>(std::clamp(kHz, -kEdgeBoundKHz, kEdgeBoundKHz));
}

/// The numeric "frequency" of a channel object, in MHz.
std::optional<double> channelCenterMHz(const RFChannel& channel)
{
    if (!channel.json.isObject())
        return std::nullopt;
    return channel.frequencyMHz();
}

double channelWidthMHz(const RFChannel& channel)
{
    return channel.bandwidthMHz().value_or(kDefaultBandwidthMHz);
}

// A given width wins, so a planned bandwidth can be tried before the channel has it. An id that is
// not in the list gets the default instead of failing.
double resolvedWidthMHz(qint64 channelId, std::optional<double> given, const QList<RFChannel>& channels)
{
    if (given)
        return *given;
    for (const RFChannel& c : channels) {
        if (c.id == channelId)
            return channelWidthMHz(c);
    }
    return kDefaultBandwidthMHz;
}

// The 49 raster centres from 474 to 858 MHz, nearest first. They are built ascending and sorted
// stably, so the lower centre wins a tie: near 478 MHz, 474 comes before 482.
QList<double> tvCentersNearest(double nearMHz)
{
    QList<double> centers;
    for (int n = 21; n <= 69; ++n)
        centers.append(306.0 + 8.0 * n);
    std::stable_sort(centers.begin(), centers.end(),
                     [nearMHz](double a, double b) { return std::abs(a - nearMHz) < std::abs(b - nearMHz); });
    return centers;
}

// An offline store never counts as live, whatever its connection state says.
bool isConnectedLive(const StationRead& store, const StationState& connection)
{
    return !StationIdentity::isOffline(store) &&
           connection.state().kind() == StationState::ConnectionState::connected;
}

} // namespace

// QString::number ignores the locale and writes neither group separators nor any mark but the
// point, so replacing the point is all that Estonian needs.
QString RFPlanning::decimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (AppLanguage::current() == AppLanguage::et)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString RFStationBand::id() const
{
    return stationKey + QLatin1Char('#') + QString::number(channelId);
}

QString RFStationBand::label() const
{
    // An exact comparison: 570 shows as "570", but 570.0000001 is not whole and shows as
    // "570.000".
    const bool whole = std::isfinite(centerMHz) && centerMHz == std::floor(centerMHz);
    const QString center = RFPlanning::decimalText(centerMHz, whole ? 0 : 3);
    return stationName + QStringLiteral(" · RF") + QString::number(channelId + 1) + QStringLiteral(" · ") +
           center + QStringLiteral(" MHz");
}

// Covers the same members as the defaulted operator==, so equal bands hash alike. A member added
// to the struct joins the comparison by itself, but the hash only when listed here.
size_t qHash(const RFStationBand& band, size_t seed) noexcept
{
    return qHashMulti(seed, band.stationKey, band.stationName, band.channelId, band.centerMHz,
                      band.bandwidthMHz, band.power, band.state, band.offline);
}

const QList<qint64>& RFPlanning::allBandwidthsKHz()
{
    static const QList<qint64> list{6000, 8000, 10000};
    return list;
}

const QList<qint64>& RFPlanning::allPowersMW()
{
    static const QList<qint64> list{10, 20, 30, 50, 100};
    return list;
}

// The prefixes keep a host and a display name with the same text from giving the same key. The
// offline test comes first, otherwise such a host would get "host:" in front of its own prefix.
QString RFPlanning::stationKey(const StationRead& store)
{
    // An offline tab's host is its station's ("offline:" + UUID).
    if (StationIdentity::isOffline(store))
        return StationIdentity::host(store);
    if (!StationIdentity::host(store).isEmpty())
        return QStringLiteral("host:") + StationIdentity::host(store);
    return QStringLiteral("name:") + StationIdentity::displayName(store);
}

QList<RFStationBand> RFPlanning::stationBands(const StationRead& store, const StationState& connection)
{
    const QString key = stationKey(store);
    const QString name = StationIdentity::displayName(store);
    const bool offline = StationIdentity::isOffline(store) || !isConnectedLive(store, connection);
    QList<RFStationBand> out;
    for (const RFChannel& channel : store.rfChannels()) {
        const std::optional<double> center = channelCenterMHz(channel);
        // Written as a negated "greater than" so that a NaN is skipped too; "<= 0.0" would let it
        // through.
        if (!center || !(*center > 0.0))
            continue;
        const std::optional<JSONValue> state = channel.json["rfState"];
        out.append({key, name, channel.id, *center, channelWidthMHz(channel),
                    Params::choiceLabel(Params::txPower(), channel.json["txPower"]),
                    state && state->isString() ? *state->stringValue() : QStringLiteral("?"), offline});
    }
    return out;
}

QList<RFStationBand> RFPlanning::allStationBands(const StationTabs& tabs, bool liveOnly)
{
    QList<RFStationBand> out;
    for (const ReadTab& tab : tabs.tabs()) {
        // Without liveOnly, disconnected tabs still contribute their bands, marked offline by
        // stationBands.
        if (liveOnly && !isConnectedLive(*tab.read, *tab.connection))
            continue;
        out.append(stationBands(*tab.read, *tab.connection));
    }
    return out;
}

QList<RFStationBand> RFPlanning::otherStationBands(const StationTabs& tabs, const StationRead& excluding)
{
    QList<RFStationBand> out;
    for (const ReadTab& tab : tabs.tabs()) {
        // Compares ids, not store objects, so every tab with the id of `excluding` is left out,
        // even one that reads through another object.
        if (StationIdentity::id(*tab.read) != StationIdentity::id(excluding))
            out.append(stationBands(*tab.read, *tab.connection));
    }
    return out;
}

// Rounding goes outwards so that an exclusion never ends up narrower than the guarded band. With 8
// MHz at 570.2505 MHz and a 0.5 MHz guard, the edges 565750.5 and 574750.5 kHz become 565750 and
// 574751.
QList<CoordExclusion> RFPlanning::coordinationExclusions(const QList<RFStationBand>& bands, double guardMHz)
{
    QList<CoordExclusion> out;
    for (const RFStationBand& b : bands) {
        const double half = b.bandwidthMHz / 2.0;
        out.append({boundedKHz(std::floor((b.centerMHz - half - guardMHz) * 1000.0)),
                    boundedKHz(std::ceil((b.centerMHz + half + guardMHz) * 1000.0)), b.label(),
                    CoordExclusionKind::zadezavuRF});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CoordExclusion& a, const CoordExclusion& b) { return a.lowKHz < b.lowKHz; });
    return out;
}

// The gap is the centre distance less half of both widths. For 8 MHz bands, a plan at 570 MHz
// against 578.25 gives a gap of 0.25 and no overlap, a conflict under a 0.5 MHz guard; against 574
// the gap is -4 and the overlap 4.
QList<RFBandConflict> RFPlanning::conflicts(double centerMHz, double bandwidthMHz,
                                            const QList<RFStationBand>& with, double guardMHz)
{
    QList<RFBandConflict> out;
    for (const RFStationBand& b : with) {
        const double distance = std::abs(centerMHz - b.centerMHz);
        const double half = (b.bandwidthMHz + bandwidthMHz) / 2.0;
        const double gap = distance - half;
        // The small allowance lets a gap of exactly the guard pass when rounding leaves it a hair
        // short.
        if (gap < guardMHz - 0.000000001)
            out.append({b, std::max(0.0, half - distance), gap});
    }
    // A negative gap is the overlap with its sign turned, so ascending order puts the deepest
    // overlaps first and then the tightest gaps.
    std::stable_sort(out.begin(), out.end(),
                     [](const RFBandConflict& a, const RFBandConflict& b) { return a.gapMHz < b.gapMHz; });
    return out;
}

QString RFPlanning::conflictText(const RFBandConflict& conflict)
{
    const QString label = conflict.band.label();
    // Overlaps up to the tolerance are worded as "too close", since their size would read as 0.0
    // MHz.
    if (conflict.overlapMHz > kOverlapEpsilon) {
        const QString x = decimalText(conflict.overlapMHz, 1);
        return L("Kattub: ", "Overlaps: ") + label + L(" (", " (by ") + x + L(" MHz ulatuses)", " MHz)");
    }
    // Held at zero because a gap within the tolerance can be slightly negative and would print as
    // "-0.0".
    const QString gap = decimalText(std::max(conflict.gapMHz, 0.0), 1);
    // The required gap is written out here, as RFBandConflict does not carry the guard it was
    // found with. The text fits conflicts found with a 0.5 MHz guard.
    const QString need = decimalText(0.5, 1);
    return L("Liiga lähedal: ", "Too close: ") + label + L(" (vahe ", " (gap ") + gap +
           L(" MHz, vaja vähemalt ", " MHz, at least ") + need + L(" MHz)", " MHz needed)");
}

// Visits each pair from both sides, so an overlap is listed under both channels: 8 MHz channels at
// 474 and 480 MHz each list the other with 2 MHz.
QMap<qint64, QList<RFOverlap>> RFPlanning::rfOverlaps(const QList<RFChannel>& channels)
{
    QMap<qint64, QList<RFOverlap>> out;
    for (const RFChannel& a : channels) {
        const std::optional<double> fa = channelCenterMHz(a);
        if (!fa)
            continue;
        const double wa = channelWidthMHz(a);
        for (const RFChannel& b : channels) {
            const std::optional<double> fb = channelCenterMHz(b);
            if (b.id == a.id || !fb)
                continue;
            const double overlap = std::max(0.0, (wa + channelWidthMHz(b)) / 2.0 - std::abs(*fa - *fb));
            // operator[] creates the entry, so it is used only once an overlap is found; a channel
            // without one stays out of the map.
            if (overlap > kOverlapEpsilon)
                out[a.id].append({b.id, overlap});
        }
    }
    return out;
}

// The channel's own entry is skipped by id, so its present frequency never blocks the new one.
// Moving an 8 MHz channel to 570.25 MHz beside a 6 MHz one at 576 gives 7 - 5.75 = 1.25 MHz of
// overlap.
QList<RFOverlap> RFPlanning::overlapIfSet(qint64 channelId, double toMHz, std::optional<double> bandwidthMHz,
                                          const QList<RFChannel>& channels)
{
    if (channels.isEmpty())
        return {};
    const double width = resolvedWidthMHz(channelId, bandwidthMHz, channels);
    QList<RFOverlap> out;
    for (const RFChannel& b : channels) {
        const std::optional<double> fb = channelCenterMHz(b);
        if (b.id == channelId || !fb)
            continue;
        const double overlap = std::max(0.0, (width + channelWidthMHz(b)) / 2.0 - std::abs(toMHz - *fb));
        if (overlap > kOverlapEpsilon)
            out.append({b.id, overlap});
    }
    return out;
}

QString RFPlanning::overlapText(const RFOverlap& overlap)
{
    const QString x = decimalText(overlap.overlapMHz, 1);
    const QString n = QString::number(overlap.other + 1);
    return L("Kattub RF Channel ", "Overlaps RF Channel ") + n + L("-ga ", " by ") + x +
           L(" MHz ulatuses", " MHz");
}

TVChannel RFPlanning::tvChannel(double mhz)
{
    // Not a number: the lowest channel; infinities land on the ends.
    const double raw = std::isnan(mhz) ? 21.0 : std::round((mhz - 306.0) / 8.0);
    // Clamped while still a double, since casting an infinity or a huge value to int is undefined.
    // For example, 561.025 MHz gives 31.88, thus channel 32, centred at 562; the shared edge 566
    // gives 32.5, which rounds up to 33.
    const int n = static_cast<int>(std::clamp(raw, 21.0, 69.0));
    const double centre = 306.0 + 8.0 * n;
    return {n, centre, centre - 4.0, centre + 4.0};
}

std::optional<QString> RFPlanning::offCenterText(double mhz)
{
    const TVChannel tv = tvChannel(mhz);
    const double distance = std::abs(mhz - tv.centerMHz);
    // The limit sits a hair above 0.001 so that an offset of exactly 1 kHz stays silent despite
    // rounding. The negated test also returns nothing for a NaN.
    if (!(distance > 0.001000001))
        return std::nullopt;
    const QString d = decimalText(distance, 3);
    const QString c = decimalText(tv.centerMHz, 3);
    const QString n = QString::number(tv.number);
    if (mhz >= tv.centerMHz)
        return L(d + QStringLiteral(" MHz üle TV-kanali ") + n + QStringLiteral(" keskpunkti (") + c +
                     QStringLiteral(" MHz)"),
                 d + QStringLiteral(" MHz above the centre of TV channel ") + n + QStringLiteral(" (") + c +
                     QStringLiteral(" MHz)"));
    return L(d + QStringLiteral(" MHz alla TV-kanali ") + n + QStringLiteral(" keskpunktist (") + c +
                 QStringLiteral(" MHz)"),
             d + QStringLiteral(" MHz below the centre of TV channel ") + n + QStringLiteral(" (") + c +
                 QStringLiteral(" MHz)"));
}

std::optional<double> RFPlanning::nearestFreeTVCenter(qint64 channelId, double nearMHz,
                                                      std::optional<double> bandwidthMHz,
                                                      const QList<RFChannel>& channels,
                                                      const QList<MHzRange>& allowed)
{
    const double width = resolvedWidthMHz(channelId, bandwidthMHz, channels);
    for (const double c : tvCentersNearest(nearMHz)) {
        if (!allowed.isEmpty()) {
            // The whole width must lie inside one single range; adjoining ranges are not joined.
            // At 562 MHz an 8 MHz channel needs 558 to 566 within the same range.
            const bool fits = std::any_of(allowed.cbegin(), allowed.cend(), [c, width](const MHzRange& r) {
                return c - width / 2.0 >= r.lowMHz - kOverlapEpsilon &&
                       c + width / 2.0 <= r.highMHz + kOverlapEpsilon;
            });
            if (!fits)
                continue;
        }
        // The candidates come nearest first, so the first one without an overlap is the answer.
        // The width already resolved is passed on, which spares a lookup for each candidate.
        if (overlapIfSet(channelId, c, width, channels).isEmpty())
            return c;
    }
    return std::nullopt;
}
