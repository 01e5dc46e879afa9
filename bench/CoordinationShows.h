#pragma once

// The shows the coordination benchmarks plan and check: a mixed show of
// in-ear monitors among digital receivers, and the same show with every
// channel an in-ear transmitter.

#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/rules/RegionRules.h"

namespace CoordinationShows {

inline CoordChannel channel(const QString& id, OtherSystemKind system, CoordTechnology tech, qint64 lo,
                            qint64 hi, CoordRule rule)
{
    CoordChannel c;
    c.id = id;
    c.system = system;
    c.technology = tech;
    c.name = id;
    c.tuningMinKHz = lo;
    c.tuningMaxKHz = hi;
    c.stepKHz = 25;
    c.rule = std::move(rule);
    return c;
}

/// A show of n channels: a quarter in-ear monitors in two bands, the rest
/// digital receivers of four families; some already tuned, a few read only.
inline CoordInput show(int n)
{
    CoordInput in;
    const CoordRule lr{QStringLiteral("d6000.LR"), 400,
                       QStringLiteral("Sennheiser D6000 LR: 400 kHz (manual)")};
    const CoordRule ewdx{QStringLiteral("ewdx.Standard"), 500, QStringLiteral("Sennheiser EW-DX Standard")};
    for (int i = 0; i < n; ++i) {
        CoordChannel c;
        switch (i % 8) {
        case 0:
        case 4:
            c = channel(QStringLiteral("psm1000/%1").arg(i), OtherSystemKind::psm1000,
                        CoordTechnology::analogFM, i % 16 == 0 ? 470000 : 554000,
                        i % 16 == 0 ? 542000 : 626000, CoordRule::general());
            break;
        case 1:
        case 5:
            c = channel(QStringLiteral("d6000/rx%1/0").arg(i), OtherSystemKind::d6000,
                        CoordTechnology::digital, 470000, 714000, lr);
            break;
        case 2:
        case 6:
            c = channel(QStringLiteral("ewdx/%1").arg(i), OtherSystemKind::ewdx, CoordTechnology::digital,
                        i % 4 == 2 ? 470000 : 606000, i % 4 == 2 ? 550000 : 694000, ewdx);
            break;
        case 3:
            c = channel(QStringLiteral("axient/%1").arg(i), OtherSystemKind::axient, CoordTechnology::digital,
                        470000, 636000, CoordRule::general());
            break;
        default:
            c = channel(QStringLiteral("ulxd/%1").arg(i), OtherSystemKind::ulxd, CoordTechnology::digital,
                        470000, 534000, CoordRule::general());
            break;
        }
        if (i % 5 == 0)
            c.currentKHz =
                c.tuningMinKHz + (qint64(i) * 7919 % ((c.tuningMaxKHz - c.tuningMinKHz) / 25)) * 25;
        if (i % 23 == 7 && c.currentKHz)
            c.writable = false;
        in.channels << c;
    }
    const RFRegion& cept = RegionRules::all().first();
    in.exclusions = RegionRules::coordExclusions(cept);
    in.exclusions << CoordExclusion{558000, 566000, QStringLiteral("Station RF 1"),
                                    CoordExclusionKind::zadezavuRF}
                  << CoordExclusion{646000, 654000, QStringLiteral("Station RF 2"),
                                    CoordExclusionKind::zadezavuRF}
                  << CoordExclusion{600000, 600800, QStringLiteral("Intercom"), CoordExclusionKind::manual};
    in.settings.avoidTV = {29, 40};
    // Two occupied TV channels and scattered carriers in a scan.
    QList<QList<ScanPoint>> scans(1);
    for (qint64 f = 470000; f < 714000; f += 100) {
        const bool tv = (f >= 506000 && f < 514000) || (f >= 674000 && f < 682000);
        const bool carrier = f % 7300 == 0;
        scans[0] << ScanPoint{f, tv ? -55.0 : carrier ? -70.0 : -98.0};
    }
    in.hot = FrequencyCoordinator::hotPoints(scans, in.settings.thresholdDBm);
    return in;
}

/// The same show with every channel an in-ear transmitter, in four
/// overlapping bands of 72 MHz.
inline CoordInput inEarShow(int n)
{
    CoordInput in = show(n);
    const qint64 bands[][2] = {{470000, 542000}, {518000, 590000}, {554000, 626000}, {606000, 678000}};
    for (int i = 0; i < n; ++i) {
        CoordChannel& c = in.channels[i];
        c.id = QStringLiteral("psm1000/%1").arg(i);
        c.name = c.id;
        c.system = OtherSystemKind::psm1000;
        c.technology = CoordTechnology::analogFM;
        c.rule = CoordRule::general();
        c.tuningMinKHz = bands[i % 4][0];
        c.tuningMaxKHz = bands[i % 4][1];
        if (c.currentKHz)
            c.currentKHz =
                c.tuningMinKHz + (qint64(i) * 7919 % ((c.tuningMaxKHz - c.tuningMinKHz) / 25)) * 25;
    }
    return in;
}

} // namespace CoordinationShows
