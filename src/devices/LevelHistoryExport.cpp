#include "devices/LevelHistoryExport.h"

#include "foundation/data/ReferenceSeconds.h"

#include <QStringList>
#include <cmath>

namespace LevelHistoryExport {

namespace {

/// The local clock text of a whole count of tenths of a second; the count
/// keeps every line's tenth exact where summing steps would drift.
QString tenthsText(qint64 tenths)
{
    const qint64 whole = tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10);
    const qint64 tenth = tenths - whole * 10;
    const std::optional<QDateTime> time = ReferenceSeconds::time(double(whole));
    if (!time)
        return QString();
    return time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('.') +
           QString::number(tenth);
}

QString quotedCell(const QString& title, const char* suffix)
{
    QString text = title;
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + text + QLatin1String(suffix) + QLatin1Char('"');
}

QString levelText(double dbfs)
{
    return QString::asprintf("%.1f", dbfs);
}

} // namespace

double csvStep(double duration)
{
    return duration <= 600 ? 0.1 : 1;
}

QString csv(const LevelHistory& history, const QList<LevelHistoryTrack>& tracks, double end, double duration,
            double now)
{
    const double step = csvStep(duration);
    const qint64 tenthsPerStep = step < 1 ? 1 : 10;
    QStringList header{QStringLiteral("time")};
    for (const LevelHistoryTrack& track : tracks) {
        header.append(quotedCell(track.title, " Peak dBFS"));
        header.append(quotedCell(track.title, " RMS dBFS"));
    }
    QString text = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    const double first = std::floor((end - duration) / step);
    if (!std::isfinite(first))
        return text;
    const auto firstStep = qint64(first);
    for (qint64 i = 0;; ++i) {
        const qint64 n = firstStep + i;
        const double t = double(n) * step;
        if (!(t < end))
            break;
        QStringList cells{tenthsText(n * tenthsPerStep)};
        for (const LevelHistoryTrack& track : tracks) {
            const LevelSpan span = history.span(track.id, t, t + step, now);
            if (!span.peak) {
                cells.append(QString());
                cells.append(QString());
                continue;
            }
            cells.append(levelText(*span.peak));
            cells.append(levelText(span.rms.value_or(*span.peak)));
        }
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString fileStamp(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

QString csvFileName(const QDateTime& time)
{
    return QStringLiteral("level-history_") + fileStamp(time) + QStringLiteral(".csv");
}

QString pngFileName(const QDateTime& time)
{
    return QStringLiteral("level-history_") + fileStamp(time) + QStringLiteral(".png");
}

} // namespace LevelHistoryExport
