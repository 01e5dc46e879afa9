#include "links/shure/common/ShureCommandLog.h"

#include "platform/Clock.h"

#include <QLocale>

namespace ShureCommandLog {

void append(QStringList& log, const QString& host, const QString& arrow, const QString& text, qsizetype limit)
{
    const QString time =
        QLocale(QLocale::C).toString(Clock::shared().now().toLocalTime(), QStringLiteral("HH:mm:ss"));
    log.append(time + u' ' + host + u' ' + arrow + u' ' + text);
    if (log.size() > limit)
        log.remove(0, log.size() - limit);
}

} // namespace ShureCommandLog
