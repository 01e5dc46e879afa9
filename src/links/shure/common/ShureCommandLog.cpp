#include "links/shure/common/ShureCommandLog.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QLocale>

namespace ShureCommandLog {

void append(QStringList& log, const QString& host, const QString& arrow, const QString& text, qsizetype limit)
{
    // Made once a second: the local time asks the system's time zone each
    // time (a file looked at), and a flood of messages comes in thousands a second.
    thread_local qint64 shownSecond = -1;
    thread_local QString shownTime;
    const QDateTime now = Clock::shared().now();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != shownSecond) {
        shownSecond = second;
        shownTime = QLocale(QLocale::C).toString(now.toLocalTime(), QStringLiteral("HH:mm:ss"));
    }
    log.append(shownTime + u' ' + host + u' ' + arrow + u' ' + text);
    if (log.size() > limit)
        log.remove(0, log.size() - limit);
}

} // namespace ShureCommandLog
