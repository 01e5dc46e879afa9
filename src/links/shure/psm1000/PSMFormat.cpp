#include "links/shure/psm1000/PSMFormat.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace PSMFormat {

QString raw(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    if (std::isfinite(*value) && std::trunc(*value) == *value)
        return QString::asprintf("%.0f", *value);
    return QString::asprintf("%.1f", *value);
}

QString mhz(int kHz)
{
    QString text = QString::asprintf("%.3f", kHz / 1000.0);
    if (AppLanguage::current() != AppLanguage::en)
        text.replace(u'.', u',');
    return text;
}

QString mhzFigure(int kHz)
{
    if (kHz % 1000 == 0)
        return QString::number(kHz / 1000);
    return mhz(kHz);
}

} // namespace PSMFormat
