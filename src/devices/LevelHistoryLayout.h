#pragma once

#include "devices/LevelHistory.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

/// One drawn track of the level history chart; `id` is the level store's key.
struct LevelHistoryTrack
{
    QString id;
    QString title;
    QColor color;
    /// Consecutive tracks with the same group share one block; absent, the id is the group.
    std::optional<QString> group;
    /// The block's title; absent, the first track's title.
    std::optional<QString> deviceName;
    /// "MIC", "IEM", "IEM L" or "IEM R"; "IEM R" right after "IEM L" in a block pairs them.
    std::optional<QString> kind;
    friend bool operator==(const LevelHistoryTrack&, const LevelHistoryTrack&) = default;
};

/// The default spans of the chart's scale picker, in picker order.
enum class LevelHistoryScale { s30 = 0, m2 = 1, m10 = 2, h1 = 3 };

namespace LevelHistoryScales {
inline constexpr std::array<LevelHistoryScale, 4> kAll{LevelHistoryScale::s30, LevelHistoryScale::m2,
                                                       LevelHistoryScale::m10, LevelHistoryScale::h1};
/// The user-defaults key of the chosen scale, shared by every chart.
inline constexpr auto kDefaultsKey = "levelHistoryScale";
inline constexpr qint64 kDefaultRaw = 1;
[[nodiscard]] std::optional<LevelHistoryScale> fromRaw(qint64 raw);
[[nodiscard]] double span(LevelHistoryScale scale);
[[nodiscard]] QString label(LevelHistoryScale scale);
/// A stored value outside the cases counts as two minutes.
[[nodiscard]] double spanOfRaw(qint64 raw);
[[nodiscard]] QString labelOfRaw(qint64 raw);
} // namespace LevelHistoryScales

namespace LevelHistoryTicks {
inline constexpr std::array<double, 12> kSteps{1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
/// "7.5 s" below ten seconds, "45 s" below a minute, else "2 min" or "1 min 30 s".
[[nodiscard]] QString spanText(double seconds);
/// The first step that puts at most `maxLines` grid lines into the span; 1800 s when none does.
[[nodiscard]] double gridStep(double span, double maxLines);
/// The grid step of a plot `width` points wide (a line per 90 points, at least two).
[[nodiscard]] double gridStepForWidth(double span, double width);
} // namespace LevelHistoryTicks

/// The vertical arrangement of the tracks: 60-point rows gathered in one
/// framed block per run of tracks with the same group, under a 22-point
/// time band; an "IEM L" row directly followed by "IEM R" in the same block
/// is a stereo pair, 4 points apart with a divider between them.
struct LevelHistoryLayout
{
    static constexpr double kTop = 22;
    static constexpr double kRowHeight = 60;
    static constexpr double kInset = 6;
    static constexpr double kPairSpace = 4;
    static constexpr double kBlockSpace = 10;
    static constexpr double kBottom = 4;

    struct RowInfo
    {
        QString trackId;
        double top = 0;
        QString kind;
        friend bool operator==(const RowInfo&, const RowInfo&) = default;
    };
    struct Block
    {
        int index = 0;
        double top = 0;
        double height = 0;
        QString name;
        QColor color;
        friend bool operator==(const Block&, const Block&) = default;
    };
    struct Pair
    {
        double top = 0;
        double bottom = 0;
        double divider = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
    };

    QList<RowInfo> rows;
    QList<Block> blocks;
    QList<Pair> pairs;
    double height = kTop + kBottom;

    LevelHistoryLayout() = default;
    explicit LevelHistoryLayout(const QList<LevelHistoryTrack>& tracks);
};

/// Everything one redraw of the plot needs, in layout row order.
struct LevelHistoryFrame
{
    double start = 0;
    double end = 0;
    double columnWidth = 2;
    /// Columns per row and the time each covers; the reference time the rows are read at.
    int columns = 0;
    double columnSpan = 0;
    double now = 0;
    QList<QList<LevelSpan>> rows;
    QList<double> rowTops;
    QList<double> dividers;
    std::optional<double> hoverX;
    std::optional<double> hoverTime;
    QList<LevelSpan> hoverValues;
    double tick = 1;
    bool showSeconds = true;
    std::optional<std::pair<double, double>> selection;
};
