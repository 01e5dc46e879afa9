#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

/// A country's TV channel raster: channel firstChannel + n covers
/// startKHz + n·widthKHz up to startKHz + (n + 1)·widthKHz.
struct TVRaster
{
    int firstChannel = 21;
    qint64 startKHz = 470000;
    qint64 widthKHz = 8000;
    friend bool operator==(const TVRaster&, const TVRaster&) = default;
};

/// One band a country permits; both edges included.
struct RFRegionBand
{
    qint64 minKHz = 0;
    qint64 maxKHz = 0;
    /// Use may need an individual licence, an assignment or a registration.
    bool licence = false;
    QString noteET;
    QString noteEN;
    friend bool operator==(const RFRegionBand&, const RFRegionBand&) = default;
};

/// One row of the country rules.
struct RFRegion
{
    QString id; ///< stored as the selection
    QString nameET;
    QString nameEN;
    TVRaster tv;
    QString confidence; ///< "high" or "medium"
    QString checked;    ///< year-month-day
    QStringList sources;
    QList<RFRegionBand> bands; ///< ascending by minKHz; bands may touch
    friend bool operator==(const RFRegion&, const RFRegion&) = default;
};

/// What applies at one frequency.
struct RegionRule
{
    bool forbidden = true;
    bool licence = false;
    std::optional<QString> note;
    friend bool operator==(const RegionRule&, const RegionRule&) = default;
};

/// The country rules and the user's choice of one ("rf.region": a row's id;
/// an empty text means no country rules; absent means not chosen yet).
/// Texts follow the interface language at each call.
class RegionRules
{
public:
    static constexpr auto kKey = "rf.region";

    /// Nine rows: CEPT, then Estonia, Finland, Latvia, Lithuania, Sweden,
    /// Germany, the United Kingdom and the United States.
    [[nodiscard]] static const QList<RFRegion>& all();
    /// Read anew at every call; nothing when none is chosen or the stored id
    /// names no row.
    [[nodiscard]] static std::optional<RFRegion> selected();
    /// The ranges between lo and hi outside every permitted band; a range
    /// shares its ends with the neighbouring bands.
    [[nodiscard]] static QList<KHzRange> forbidden(const RFRegion& region, qint64 lo, qint64 hi);
    /// The forbidden ranges between 30 and 2000 MHz as exclusions.
    [[nodiscard]] static QList<CoordExclusion> coordExclusions(const RFRegion& region);
    /// The bands that need a licence, in table order.
    [[nodiscard]] static QList<KHzRange> licence(const RFRegion& region);
    [[nodiscard]] static RegionRule rule(const RFRegion& region, qint64 kHz);
    /// Chooses a first row from the system's territory unless a value (an
    /// empty text too) is stored already.
    static void setDefaultIfUnset();
    /// The same for a given territory; AnyTerritory counts as none.
    static void setDefaultIfUnset(QLocale::Territory territory);

private:
    static QList<RFRegion> makeTable();
};
