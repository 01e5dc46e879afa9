#pragma once

// The random shows the coordinator's tests plan and check: crowded mixed
// shows of in-ear transmitters among digital receivers, and in-ear shows on
// one raster among a few receivers.

#include "records/coordination/CoordinatorSettings.h"

#include <algorithm>
#include <random>

namespace CoordinationTestShows {

inline CoordChannel chan(const QString& id, CoordTechnology tech, qint64 lo, qint64 hi,
                         std::optional<qint64> current = {}, qint64 step = 25)
{
    CoordChannel c;
    c.id = id;
    c.system = tech.isAnalog() ? OtherSystemKind::psm1000 : OtherSystemKind::ewdx;
    c.technology = tech;
    c.name = id;
    c.currentKHz = current;
    c.tuningMinKHz = lo;
    c.tuningMaxKHz = hi;
    c.stepKHz = step;
    return c;
}

inline CoordRule familyRule(const QString& family, qint64 spacing)
{
    return CoordRule{family, spacing, QStringLiteral("note")};
}

/// A crowded but solvable set: in-ear transmitters and digital receivers in
/// one band, a TV channel avoided, a hot point and an exclusion.
inline CoordInput crowded(int analog, int digital)
{
    CoordInput in;
    for (int i = 0; i < analog; ++i)
        in.channels << chan(QStringLiteral("psm1000/%1").arg(i), CoordTechnology::analogFM, 470000, 486000,
                            {}, 50);
    for (int i = 0; i < digital; ++i)
        in.channels << chan(QStringLiteral("ewdx/%1").arg(i), CoordTechnology::digital, 479000, 510000, {},
                            50);
    in.exclusions << CoordExclusion{500000, 501000, QStringLiteral("Stage"), CoordExclusionKind::manual};
    in.hot << ScanPoint{480000, -60};
    in.settings.avoidTV = {24};
    return in;
}

/// A random crowded show: analogue carriers among digital ones of several
/// families, some tuned, some fixed, wide ranges that are sampled on a grid,
/// hot points, exclusions (one reversed) and unequal IMD spacings.
inline CoordInput randomShow(quint64 seed, int analog, int digital)
{
    std::mt19937_64 g(seed);
    auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
    CoordInput in;
    in.settings.analogIMDSpacingMHz = 0.15;
    in.settings.digitalIMDSpacingMHz = 0.05;
    in.settings.analogSpacingMHz = 0.3;
    const CoordRule rules[] = {CoordRule{}, familyRule("d6000.LR", 400), familyRule("ewdx.Standard", 250),
                               familyRule("d6000.LD", 200)};
    for (int i = 0; i < analog + digital; ++i) {
        const bool isAnalog = i < analog;
        const qint64 lo = 470000 + pick(0, 20) * 1000;
        // Every fourth range is wide enough to be sampled on a grid.
        const qint64 hi = lo + (i % 4 == 3 ? 130000 : pick(8, 30) * 1000);
        auto c = chan(QStringLiteral("%1/%2").arg(isAnalog ? "psm1000" : "ewdx").arg(i),
                      isAnalog ? CoordTechnology::analogFM : CoordTechnology::digital, lo, hi, {},
                      i % 3 == 0 ? 25 : 50);
        c.rule = isAnalog ? CoordRule{} : rules[i % 4];
        if (i % 5 == 1)
            c.currentKHz = lo + pick(0, (hi - lo) / 25) * 25;
        in.channels << c;
    }
    in.fixed.insert(in.channels[0].id, 478000);
    in.fixed.insert(in.channels[analog].id, 481000);
    for (int h = 0; h < 12; ++h)
        in.hot << ScanPoint{470000 + pick(0, 60000), -60};
    std::sort(in.hot.begin(), in.hot.end(),
              [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    in.exclusions << CoordExclusion{490000, 490600, "x", CoordExclusionKind::manual}
                  << CoordExclusion{505000, 504000, "reversed", CoordExclusionKind::manual};
    return in;
}

/// A random in-ear show: transmitters on a 25 kHz raster `offset` kHz from
/// whole MHz in overlapping bands, crowded enough that their products cover
/// the raster, among a few receivers; some tuned, one fixed at `fixedKHz`
/// (on the raster or off it), hot points and an exclusion.
inline CoordInput randomInEarShow(quint64 seed, int analog, qint64 offset, qint64 fixedKHz)
{
    std::mt19937_64 g(seed);
    auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
    CoordInput in;
    for (int i = 0; i < analog + 4; ++i) {
        const bool isAnalog = i < analog;
        const qint64 lo = 470000 + pick(0, 3) * 4000 + (isAnalog ? offset : 0);
        const qint64 hi = lo + pick(8, 14) * 1000;
        auto c = chan(QStringLiteral("%1/%2").arg(isAnalog ? "psm1000" : "ewdx").arg(i),
                      isAnalog ? CoordTechnology::analogFM : CoordTechnology::digital, lo, hi, {},
                      isAnalog ? 25 : 5);
        if (i % 4 == 1)
            c.currentKHz = lo + pick(0, (hi - lo) / 25) * 25;
        in.channels << c;
    }
    in.fixed.insert(in.channels[0].id, fixedKHz);
    for (int h = 0; h < 6; ++h)
        in.hot << ScanPoint{470000 + pick(0, 30000), -60};
    std::sort(in.hot.begin(), in.hot.end(),
              [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    in.exclusions << CoordExclusion{481000, 481400, "x", CoordExclusionKind::manual};
    return in;
}

} // namespace CoordinationTestShows
