#include "devices/LevelHistoryLayout.h"

#include <cmath>

namespace LevelHistoryScales {

std::optional<LevelHistoryScale> fromRaw(qint64 raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return LevelHistoryScale(int(raw));
}

double span(LevelHistoryScale scale)
{
    switch (scale) {
    case LevelHistoryScale::s30: return 30;
    case LevelHistoryScale::m2: return 120;
    case LevelHistoryScale::m10: return 600;
    case LevelHistoryScale::h1: return 3600;
    }
    return 120;
}

QString label(LevelHistoryScale scale)
{
    switch (scale) {
    case LevelHistoryScale::s30: return QStringLiteral("30 s");
    case LevelHistoryScale::m2: return QStringLiteral("2 min");
    case LevelHistoryScale::m10: return QStringLiteral("10 min");
    case LevelHistoryScale::h1: return QStringLiteral("1 h");
    }
    return QStringLiteral("2 min");
}

double spanOfRaw(qint64 raw)
{
    return span(fromRaw(raw).value_or(LevelHistoryScale::m2));
}

QString labelOfRaw(qint64 raw)
{
    return label(fromRaw(raw).value_or(LevelHistoryScale::m2));
}

} // namespace LevelHistoryScales

namespace LevelHistoryTicks {

QString spanText(double seconds)
{
    if (seconds < 10)
        return QString::asprintf("%.1f s", seconds);
    const qint64 r = qint64(std::round(seconds));
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(r);
    const qint64 minutes = r / 60;
    const qint64 rest = r % 60;
    if (rest == 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
}

double gridStep(double span, double maxLines)
{
    for (const double step : kSteps) {
        if (span / step <= maxLines)
            return step;
    }
    return kSteps.back();
}

double gridStepForWidth(double span, double width)
{
    return gridStep(span, std::max(width / 90, 2.0));
}

} // namespace LevelHistoryTicks

LevelHistoryLayout::LevelHistoryLayout(const QList<LevelHistoryTrack>& tracks)
{
    if (tracks.isEmpty())
        return;
    double y = kTop;
    QString blockKey;
    Block block;
    std::optional<QString> previousKind;
    const auto startBlock = [&](const LevelHistoryTrack& track, const QString& key) {
        blockKey = key;
        block = Block{int(blocks.size()), y, 0, track.deviceName.value_or(track.title), track.color};
    };
    const auto closeBlock = [&] {
        block.height = y + kInset - block.top;
        blocks.append(block);
    };
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const LevelHistoryTrack& track = tracks[i];
        const QString key = track.group.value_or(track.id);
        double top = y + kInset;
        if (i == 0) {
            startBlock(track, key);
        } else if (key == blockKey) {
            if (track.kind == QStringLiteral("IEM R") && previousKind == QStringLiteral("IEM L")) {
                top = y + kPairSpace;
                pairs.append(Pair{rows.last().top, top + kRowHeight, top - 2});
            }
        } else {
            closeBlock();
            y += kInset + kBlockSpace;
            startBlock(track, key);
            top = y + kInset;
        }
        rows.append(RowInfo{track.id, top, track.kind.value_or(QString())});
        y = top + kRowHeight;
        previousKind = track.kind;
    }
    closeBlock();
    height = y + kBlockSpace;
}
