#include "links/shure/common/ShureFormat.h"

#include "foundation/settings/AppLanguage.h"

namespace ShureFormat {

QString mhz(qint64 kHz)
{
    QString text = QString::asprintf("%.3f", kHz / 1000.0);
    if (AppLanguage::current() != AppLanguage::en)
        text.replace(u'.', u',');
    return text;
}

std::optional<QString> hoursMinutes(qint64 minutes)
{
    if (minutes < 0)
        return std::nullopt;
    return QString::number(minutes / 60) + u':' + QString::number(minutes % 60).rightJustified(2, u'0');
}

} // namespace ShureFormat
