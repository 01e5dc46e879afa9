#include "foundation/kit/MeterScale.h"

#include <array>
#include <cmath>
#include <utility>

double MeterScale::position(double dbfs)
{
    if (!std::isfinite(dbfs) || dbfs < -120)
        return 0;
    if (dbfs >= 0)
        return 1;
    // The ear-shaped scale of the station's own meters: more room for the
    // upper range where levels are set.
    static constexpr std::array<std::pair<double, double>, 10> kPoints{{{0, 1.0},
                                                                        {-3, 0.851},
                                                                        {-6, 0.75},
                                                                        {-12, 0.616},
                                                                        {-18, 0.522},
                                                                        {-30, 0.396},
                                                                        {-42, 0.306},
                                                                        {-66, 0.183},
                                                                        {-90, 0.097},
                                                                        {-120, 0.0}}};
    for (size_t i = 1; i < kPoints.size(); ++i) {
        const auto [db0, p0] = kPoints[i - 1];
        const auto [db1, p1] = kPoints[i];
        if (dbfs >= db1)
            return p1 + (dbfs - db1) / (db0 - db1) * (p0 - p1);
    }
    return 0;
}

MeterScale::LevelColor MeterScale::levelColor(double dbfs)
{
    if (dbfs >= -3)
        return LevelColor::red;
    if (dbfs >= -12)
        return LevelColor::yellow;
    return LevelColor::green;
}
