/*
 * Turns the station's resources, the other open tabs, the families' carriers and the stored scans
 * into the plain lists and texts the scan chart draws. Everything is a free function that keeps no
 * state, so results follow from the arguments and the shared stores they read. Station data flows
 * in a chain: otherStations fixes each station's index, overlayBands turns it into colour and row,
 * conflictZones compares the resulting bands, and conflictTitle and conflictTip word those zones.
 * Frequencies that arrive in kHz leave here in MHz.
 */
#include "coordination/scans/ScanOverlays.h"

#include "coordination/scans/ScanLibrary.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QColor>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

/// The number under `key`, or nothing. Returned rather than chosen in a
/// conditional expression: copying an empty optional number out of one
/// reads its unset value, which optimised builds report.
std::optional<double> zoneNumber(const JSONValue& entry, const char* key)
{
    if (const std::optional<JSONValue> value = entry[key])
        return value->doubleValue();
    return std::nullopt;
}

} // namespace

namespace ScanOverlays {

QList<LicenseZone> zones(const std::optional<JSONValue>& restrictions)
{
    QList<LicenseZone> out;
    // Each step passes on the absence of the one before, so missing restrictions, a missing key
    // and a value that is not an array all end as an empty list, which a caller cannot tell apart.
    const std::optional<JSONValue> allowed = restrictions ? (*restrictions)["allowedFreq"] : std::nullopt;
    const std::optional<JSONValue::Array> entries = allowed ? allowed->arrayValue() : std::nullopt;
    if (!entries)
        return out;
    for (const JSONValue& entry : *entries) {
        if (!entry.isObject())
            continue;
        const std::optional<double> start = zoneNumber(entry, "start");
        const std::optional<double> end = zoneNumber(entry, "end");
        // The end test is written as a negated "less than" so that a NaN end is dropped too; "end
        // >= limit" would let it through.
        if (!start || !end || !(*end < 1'000'000.0))
            continue;
        const std::optional<double> bandwidth = zoneNumber(entry, "bandwidthLimit");
        const std::optional<JSONValue> limit = entry["powerLimit"];
        const std::optional<JSONValue> value = limit ? (*limit)["value"] : std::nullopt;
        const std::optional<JSONValue> unit = limit ? (*limit)["unit"] : std::nullopt;
        // The unit is added only when it is text, but the space always is: value 50 with unit "mW"
        // gives "50 mW", and an entry without a limit gives "? ".
        const QString power = (value ? value->displayString() : QStringLiteral("?")) + QLatin1Char(' ') +
                              (unit && unit->isString() ? *unit->stringValue() : QString());
        // From kHz to MHz: start 470000 and end 608000 become 470 and 608. A missing bandwidth
        // limit becomes 0 and does not drop the zone.
        out.append({*start / 1000.0, *end / 1000.0, bandwidth.value_or(0.0) / 1000.0, power});
    }
    return out;
}

QSet<QString> keySet(const QString& text)
{
    QSet<QString> out;
    // Dropping empty parts makes an empty text an empty set, not a set holding one empty key. A
    // key must not contain a line feed itself, or it comes back as two.
    for (const QString& piece : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out.insert(piece);
    return out;
}

QString keyText(const QSet<QString>& keys)
{
    // A QSet has no defined order, so sorting is what makes equal sets give equal texts.
    QStringList sorted(keys.cbegin(), keys.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char('\n'));
}

QList<ReadTab> otherStations(const StationTabs& tabs, const StationRead& own)
{
    QList<ReadTab> out;
    for (const ReadTab& tab : tabs.tabs()) {
        // The tab is tested before its read side is dereferenced; the order of the two conditions
        // matters.
        if (tab && StationIdentity::id(*tab.read) != StationIdentity::id(own))
            out.append(tab);
    }
    return out;
}

QColor stationColor(const StationRead& station, int index)
{
    if (StationIdentity::isOffline(station))
        return StationIdentity::offlineColor(station);
    const auto& palette = ScanOverlayBand::palette();
    // The index wraps around: with six colours, station 7 takes entry 1.
    return palette[size_t(index) % palette.size()];
}

QList<ScanOverlayBand> overlayBands(const QList<ReadTab>& others, const QSet<QString>& hidden)
{
    QList<ScanOverlayBand> out;
    for (qsizetype i = 0; i < others.size(); ++i) {
        // Both the read and the connection of a tab are dereferenced without a test, so the list
        // must hold only tabs that have them.
        const StationRead& station = *others[i].read;
        if (hidden.contains(RFPlanning::stationKey(station)))
            continue;
        // The colour and row use the position in the full list, so hiding station 0 leaves station
        // 1 in its own colour and row.
        const QColor colour = stationColor(station, int(i));
        for (const RFStationBand& band : RFPlanning::stationBands(station, *others[i].connection))
            out.append({band, colour, int(i)});
    }
    return out;
}

QList<ScanConflictZone> conflictZones(const QList<RFStationBand>& own, const QList<ScanOverlayBand>& others)
{
    // Own bands come first, so in a pair with another station the own band is always `a` and leads
    // the texts. Pairs between two other stations are compared as well.
    QList<RFStationBand> bands = own;
    for (const ScanOverlayBand& o : others)
        bands.append(o.band);
    QList<ScanConflictZone> out;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a band with itself.
        for (qsizetype j = i + 1; j < bands.size(); ++j) {
            const RFStationBand& a = bands[i];
            const RFStationBand& b = bands[j];
            if (a.stationKey == b.stationKey)
                continue;
            // Only `b` is passed as a candidate, so the first result describes exactly this pair.
            const QList<RFBandConflict> found =
                RFPlanning::conflicts(a.centerMHz, a.bandwidthMHz, {b}, kGuardMHz);
            if (found.isEmpty())
                continue;
            const RFBandConflict& conflict = found.first();
            // e1 is the higher of the lower edges, e2 the lower of the upper edges. Bands that
            // overlap give e1 < e2, the shared part; bands apart give e1 > e2, the gap. Centres
            // 500.0 and 500.5, each 0.2 wide, give e1 = 500.4 and e2 = 500.1, hence the min and
            // max below: a zone from 500.1 to 500.4.
            const double e1 = std::max(a.centerMHz - a.bandwidthMHz / 2, b.centerMHz - b.bandwidthMHz / 2);
            const double e2 = std::min(a.centerMHz + a.bandwidthMHz / 2, b.centerMHz + b.bandwidthMHz / 2);
            ScanConflictZone zone;
            zone.id = a.stationKey + QLatin1Char('#') + QString::number(a.channelId) + QLatin1Char('|') +
                      b.stationKey + QLatin1Char('#') + QString::number(b.channelId);
            zone.lowMHz = std::min(e1, e2);
            zone.highMHz = std::max(e1, e2);
            // The small tolerance keeps rounding noise at touching edges from counting as an
            // overlap.
            zone.overlap = conflict.overlapMHz > 0.000001;
            zone.text = a.label() + QStringLiteral(" ↔ ") + RFPlanning::conflictText(conflict);
            // Channel ids count from 0 and the label from 1, so id 0 reads "RF1"; the zone id
            // above keeps the raw number.
            zone.label = QStringLiteral("RF") + QString::number(a.channelId + 1) + QStringLiteral(" ↔ ") +
                         b.stationName + QStringLiteral(" RF") + QString::number(b.channelId + 1);
            out.append(zone);
        }
    }
    return out;
}

QString conflictTitle(const QList<ScanConflictZone>& zones)
{
    if (zones.isEmpty())
        return {};
    const QString n = QStringLiteral(" (") + QString::number(zones.size()) + QLatin1Char(')');
    // One overlapping zone decides the wording, yet the number counts every zone: one overlap
    // among three zones reads "(3)".
    const bool overlap =
        std::any_of(zones.cbegin(), zones.cend(), [](const ScanConflictZone& z) { return z.overlap; });
    return overlap ? L("Kattub teise baasjaamaga", "Overlaps another base station") + n
                   : L("Liiga lähedal teisele baasjaamale", "Too close to another base station") + n;
}

QString conflictTip(const QList<ScanConflictZone>& zones)
{
    // Taken from the constant, so the text follows when the guard changes.
    const QString guard = RFPlanning::decimalText(kGuardMHz, 1);
    QStringList lines{L("Punased alad graafikul: RF-kanalid kattuvad või nende vahe on alla ",
                        "Red areas on the chart: RF Channels overlap or are less than ") +
                      guard + L(" MHz:", " MHz apart:")};
    for (const ScanConflictZone& z : zones)
        lines.append(z.text);
    return lines.join(QLatin1Char('\n'));
}

QString stationChipTip(const QString& name, qsizetype bands, bool dashed, bool hidden)
{
    // A hidden station returns here, so `bands` and `dashed` matter only for a shown one.
    if (hidden)
        return L(name + " on peidetud – klõps näitab selle RF-kanaleid",
                 name + " is hidden – click to show its RF Channels");
    const QString n = QString::number(bands);
    return L(name + ": " + n + " RF-kanalit graafikul" + (dashed ? " (offline – kriipsjoon)" : "") +
                 " – klõps peidab",
             name + ": " + n + " RF Channels on the chart" + (dashed ? " (offline – dashed)" : "") +
                 " – click to hide");
}

QString familyChipTip(const QString& title, bool shown)
{
    return shown ? L(title + " kandjad on graafikul õhukeste joontena – klõps peidab",
                     title + " carriers are shown as thin lines – click to hide")
                 : L("Klõps näitab " + title + " kandjaid graafikul õhukeste joontena",
                     "Click to show " + title + " carriers as thin lines on the chart");
}

QList<ScanCarrierMarker> carrierMarkers(bool offlineStation, const QList<FamilyCarriers>& families)
{
    QList<ScanCarrierMarker> out;
    if (offlineStation)
        return out;
    for (const FamilyCarriers& family : families) {
        for (const ForeignCarrier& c : family.carriers)
            out.append({family.idPrefix + c.id, family.system, c.name, double(c.kHz) / 1000.0, family.color,
                        false, false});
    }
    return out;
}

QList<ScanTrace> visibleTraces(const ScanLibrary& library, const QList<DeviceScanResult>& deviceScans,
                               const QSet<QString>& shownDeviceScans, bool offlineStation)
{
    QList<ScanTrace> out;
    for (const StoredScan& scan : library.scans()) {
        if (library.visible().contains(scan.id))
            out.append(ScanTrace{QStringLiteral("lib:") + scan.id.toString(QUuid::WithoutBraces), scan.name,
                                 library.color(scan.id), scan.points});
    }
    // Stored scans are already in the list here, so an offline station still shows them and loses
    // only the device scans.
    if (offlineStation)
        return out;
    const auto& palette = ScanLibrary::palette();
    for (qsizetype k = 0; k < deviceScans.size(); ++k) {
        const DeviceScanResult& scan = deviceScans[k];
        if (!shownDeviceScans.contains(scan.id))
            continue;
        // Counts all stored scans and all device scans, shown or not, so toggling one does not
        // recolour the others. With 6 stored scans and 8 colours, the third device scan (k = 2)
        // gets entry 0.
        const size_t colour = size_t(library.scans().size() + k) % palette.size();
        out.append(ScanTrace{QStringLiteral("d6k:") + scan.id, QStringLiteral("D6000 ") + scan.receiverName,
                             palette[colour], scan.points});
    }
    return out;
}

} // namespace ScanOverlays
