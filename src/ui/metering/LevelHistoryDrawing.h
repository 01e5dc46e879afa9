#pragma once

#include "devices/LevelHistoryLayout.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPalette>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>

class QPainter;

/// The colours, font and words the level history is painted with, taken
/// from a palette (and the language) so the chart, the PNG export and the
/// tests share one painting; with them the painting needs nothing of the
/// GUI thread, and an export is drawn on another.
struct LevelHistoryInk
{
    QColor primary;
    QColor secondary;
    QColor accent;
    QColor window;
    QFont font;
    /// "connection lost" over a long gap.
    QString connectionLost;
    /// "× clip" after a row's clip count.
    QString clipSuffix;
    [[nodiscard]] static LevelHistoryInk of(const QPalette& palette, const QFont& font);
    /// A font of `size` points (painter units) in this ink's family.
    [[nodiscard]] QFont sized(double size, QFont::Weight weight = QFont::Normal) const;
};

/// The marks of one 60-point row, each collected into one shape so a row
/// costs a fixed number of fills however many columns it has.
struct LevelHistoryRowMarks
{
    std::array<QPainterPath, 3> peaks; ///< green, yellow, red
    std::array<QPainterPath, 3> rms;
    QPainterPath gaps;
    QPainterPath clips;
    /// Centres of the "connection lost" texts (gap runs wider than 80 points).
    QList<QPointF> gapLabels;
};

/// The plot rows of one chart kept as device-pixel pictures on a column grid
/// fixed in time: as the window moves, a repaint shifts each picture by whole
/// pixels and draws only the columns that are new or read differently, so a
/// live chart costs a few columns per row instead of all of them. One owner
/// thread.
class LevelHistoryRowPictures
{
public:
    struct Row
    {
        QImage image;
        /// The row's top and the grid's origin in device pixels, the first column's number in time.
        double top = 0;
        double origin = 0;
        qint64 first = 0;
        QList<LevelSpan> spans;
    };
    /// The part of the plot (points, plot origin) a repaint shows: rows
    /// outside it are neither drawn nor kept.
    void setShown(double top, double bottom)
    {
        m_shownTop = top;
        m_shownBottom = bottom;
    }
    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }

private:
    friend struct LevelHistoryRowPainter;
    QList<Row> m_rows;
    double m_shownTop = 0;
    double m_shownBottom = 1e12;
    /// What every picture was drawn with; a change draws them all afresh.
    QList<double> m_key;
};

/// Painting of the level history in points, origin top left; any thread.
namespace LevelHistoryDrawing {

inline constexpr double kHalfBar = 28;
inline constexpr double kMinHalfBar = 0.5;
inline constexpr double kFlipMargin = 160;
inline constexpr double kGapTextWidth = 80;

/// Green, yellow, red: the live meters' colours, so both agree.
[[nodiscard]] const std::array<QColor, 3>& levelColors();
/// 0 green, 1 yellow, 2 red.
[[nodiscard]] int band(double dbfs);
/// Half the height of a level's bar, never under half a point.
[[nodiscard]] double halfBar(double dbfs);
[[nodiscard]] LevelHistoryRowMarks rowMarks(const QList<LevelSpan>& columns, double top, double columnWidth);
/// The hover read-out goes left of the line near the right edge.
[[nodiscard]] bool readoutFlipped(double x, double width);
/// "Peak -3.0 · RMS -12.0 dBFS", with "  CLIP" after a clip; "connection lost" or "–" without a peak.
[[nodiscard]] QString valueText(const LevelSpan& span);

/// "HH:mm:ss", "HH:mm" and "HH:mm:ss.S" of a reference time, local.
[[nodiscard]] QString timeText(double seconds);
[[nodiscard]] QString shortTimeText(double seconds);
[[nodiscard]] QString hoverTimeText(double seconds);

void drawBlocks(QPainter& painter, const QSizeF& size, const LevelHistoryLayout& layout,
                const LevelHistoryInk& ink);
/// The plot; `proceed`, told the rows drawn so far out of all, may stop it
/// (false), and then the rest is left undrawn and draw() says false.
/// pictures: where the rows are kept between repaints of one chart (the
/// pixels a row's marks cover may then differ from a drawing afresh by a
/// pixel's rounding at column edges); without it every row is drawn.
bool draw(QPainter& painter, const QSizeF& size, const LevelHistoryFrame& frame, const LevelHistoryInk& ink,
          const std::function<bool(qsizetype, qsizetype)>& proceed = {},
          LevelHistoryRowPictures* pictures = nullptr);
/// The 220-point label column: block titles, kinds, clip counts, stereo brackets.
void drawLabels(QPainter& painter, const LevelHistoryLayout& layout, const QHash<QString, int>& clips,
                const LevelHistoryInk& ink);
inline constexpr double kLabelWidth = 220;

} // namespace LevelHistoryDrawing
