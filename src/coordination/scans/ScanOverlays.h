#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/ForeignCarrier.h"
#include "links/family/FamilyRecords.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class ScanLibrary;
class StationTabs;
class StationRead;
class ZadezavuStore;

/// What the frequency scan page lays over its sweep, built from the
/// station's resources, the other open stations, the families' carriers
/// and the stored scans. Pure functions.
namespace ScanOverlays {

/// Two RF channels of different stations closer than this (MHz) conflict.
inline constexpr double kGuardMHz = 0.5;

/// The "allowedFreq" entries of "/api/rf/restrictions" (kHz) in the
/// station's order: an entry without a numeric "start" or "end", or ending
/// at 1 000 000 kHz or above, is left out; the bandwidth limit is 0 when
/// unreadable, the power "value unit" ("? " without a limit or value).
[[nodiscard]] QList<LicenseZone> zones(const std::optional<JSONValue>& restrictions);

/// A set of keys kept as one text: split at line feeds, empty parts dropped.
[[nodiscard]] QSet<QString> keySet(const QString& text);
/// The keys sorted ascending, joined by line feeds.
[[nodiscard]] QString keyText(const QSet<QString>& keys);

/// Every open station but `own`, in tab order; a station's position is its
/// index (colour and label row), hidden ones counted.
[[nodiscard]] QList<ReadTab> otherStations(const StationTabs& tabs, const StationRead& own);
/// An offline station's own colour, else the band palette's entry index mod 6.
[[nodiscard]] QColor stationColor(const StationRead& station, int index);
/// The RF channels of the other stations not hidden (by station key), each
/// in its station's colour, label row = the station's index.
[[nodiscard]] QList<ScanOverlayBand> overlayBands(const QList<ReadTab>& others, const QSet<QString>& hidden);

/// Pairs of bands of different stations (own first, then the shown others)
/// whose facing edges lie less than kGuardMHz apart, by pair order; each
/// spans the shared part or the gap.
[[nodiscard]] QList<ScanConflictZone> conflictZones(const QList<RFStationBand>& own,
                                                    const QList<ScanOverlayBand>& others);
/// "Overlaps another base station (N)" when one zone overlaps, else "Too
/// close to another base station (N)"; empty without zones.
[[nodiscard]] QString conflictTitle(const QList<ScanConflictZone>& zones);
/// The header naming the guard, then every zone's text, one per line.
[[nodiscard]] QString conflictTip(const QList<ScanConflictZone>& zones);

/// The legend chip of another station: shown with its number of bands
/// ("offline – dashed" when drawn dashed), or hidden.
[[nodiscard]] QString stationChipTip(const QString& name, qsizetype bands, bool dashed, bool hidden);
/// The legend chip of a family's carriers, shown or hidden.
[[nodiscard]] QString familyChipTip(const QString& title, bool shown);

/// One family's carriers as the page shows them.
struct FamilyCarriers
{
    QString idPrefix; ///< "d6000." …
    QString system;   ///< the family label
    QColor color;
    QList<ForeignCarrier> carriers;
};
/// The families' carriers in the order given; none for an offline station.
[[nodiscard]] QList<ScanCarrierMarker> carrierMarkers(bool offlineStation,
                                                      const QList<FamilyCarriers>& families);

/// The library's visible scans ("lib:" + id) in its order, then, unless the
/// station is offline, the shown device scans ("d6k:" + id, "D6000 " +
/// receiver) continuing the library's palette after all its scans.
[[nodiscard]] QList<ScanTrace> visibleTraces(const ScanLibrary& library,
                                             const QList<DeviceScanResult>& deviceScans,
                                             const QSet<QString>& shownDeviceScans, bool offlineStation);

} // namespace ScanOverlays
