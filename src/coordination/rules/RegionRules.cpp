#include "coordination/rules/RegionRules.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <algorithm>

const QList<RFRegion>& RegionRules::all()
{
    static const QList<RFRegion> table = makeTable();
    return table;
}

std::optional<RFRegion> RegionRules::selected()
{
    const auto id = UserDefaults::standard().string(QString::fromLatin1(kKey));
    if (!id || id->isEmpty())
        return std::nullopt;
    for (const RFRegion& r : all()) {
        if (r.id == *id)
            return r;
    }
    return std::nullopt;
}

QList<KHzRange> RegionRules::forbidden(const RFRegion& region, qint64 lo, qint64 hi)
{
    QList<RFRegionBand> bands = region.bands;
    std::stable_sort(bands.begin(), bands.end(),
                     [](const RFRegionBand& a, const RFRegionBand& b) { return a.minKHz < b.minKHz; });
    QList<KHzRange> ranges;
    qint64 cursor = lo;
    bool stopped = false;
    for (const RFRegionBand& b : bands) {
        if (cursor >= b.maxKHz)
            continue;
        if (cursor < b.minKHz)
            ranges.append({cursor, std::min(hi, b.minKHz)});
        if (b.maxKHz >= hi) {
            stopped = true;
            break;
        }
        cursor = b.maxKHz;
    }
    if (!stopped && cursor < hi)
        ranges.append({cursor, hi});
    // Also drops the empty or reversed range a band above hi would leave.
    ranges.removeIf([](const KHzRange& r) { return r.lowKHz >= r.highKHz; });
    return ranges;
}

QList<CoordExclusion> RegionRules::coordExclusions(const RFRegion& region)
{
    const QString label = L(QStringLiteral("Riigis keelatud (%1)").arg(region.nameET),
                            QStringLiteral("Forbidden in the country (%1)").arg(region.nameEN));
    QList<CoordExclusion> out;
    for (const KHzRange& r : forbidden(region, 30000, 2000000))
        out.append({r.lowKHz, r.highKHz, label, CoordExclusionKind::country});
    return out;
}

QList<KHzRange> RegionRules::licence(const RFRegion& region)
{
    QList<KHzRange> out;
    for (const RFRegionBand& b : region.bands) {
        if (b.licence)
            out.append({b.minKHz, b.maxKHz});
    }
    return out;
}

RegionRule RegionRules::rule(const RFRegion& region, qint64 kHz)
{
    const RFRegionBand* chosen = nullptr;
    for (const RFRegionBand& b : region.bands) {
        if (b.minKHz > kHz || kHz > b.maxKHz)
            continue;
        if (!chosen)
            chosen = &b;
        // A licence-exempt band wins where bands meet.
        if (!b.licence) {
            chosen = &b;
            break;
        }
    }
    if (!chosen)
        return {true, false, std::nullopt};
    return {false, chosen->licence, L(chosen->noteET, chosen->noteEN)};
}

void RegionRules::setDefaultIfUnset()
{
    setDefaultIfUnset(QLocale::system().territory());
}

void RegionRules::setDefaultIfUnset(QLocale::Territory territory)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString key = QString::fromLatin1(kKey);
    if (defaults.contains(key))
        return;
    QString code =
        territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory).toLower();
    if (code == QLatin1String("gb"))
        code = QStringLiteral("uk");
    const bool known = !code.isEmpty() && std::any_of(all().cbegin(), all().cend(),
                                                      [&](const RFRegion& r) { return r.id == code; });
    defaults.set(key, known ? code : QStringLiteral("cept"));
}
