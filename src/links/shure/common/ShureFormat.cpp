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

} // namespace ShureFormat
