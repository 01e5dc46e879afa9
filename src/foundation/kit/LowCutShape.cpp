#include "foundation/kit/LowCutShape.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

LowCutShape::Face LowCutShape::face(std::optional<qint64> hz, bool off)
{
    if (off)
        return Face::off;
    return hz ? Face::hz : Face::none;
}

double LowCutShape::curveStart(qint64 hz)
{
    const double c = double(hz - 20) / 100.0;
    if (c <= 0)
        return 0.04;
    return 0.04 + 0.34 * std::min(c, 1.0);
}

QString lowCutTip(std::optional<qint64> hz, bool off)
{
    if (off)
        return QStringLiteral("Low cut: OFF") +
               L(" – madalaid sagedusi ei lõigata", " – low frequencies are not cut");
    if (!hz)
        return QStringLiteral("Low cut: –");
    return QStringLiteral("Low cut: ") + QString::number(*hz) + QStringLiteral(" Hz") +
           L(" – lõikab madalad sagedused (müra, käsitsemine, tuul)",
             " – cuts low frequencies (rumble, handling noise, wind)");
}
