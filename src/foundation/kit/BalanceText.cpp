#include "foundation/kit/BalanceText.h"

#include <cmath>

QString BalanceText::of(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2013");
    const double n = std::round(std::fabs(value));
    if (n == 0)
        return QStringLiteral("C");
    return (value < 0 ? QStringLiteral("L ") : QStringLiteral("R ")) + QString::number(n, 'f', 0);
}
