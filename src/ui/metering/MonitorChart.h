#pragma once

#include "devices/MonitorChartModel.h"
#include "ui/kit/charts/ChartAxis.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

/// The x of the hover cursor, in chart points; every chart given the same
/// object shows and moves the same cursor.
class MonitorHover : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] std::optional<double> x() const { return m_x; }
    void setX(std::optional<double> x);

Q_SIGNALS:
    void changed();

private:
    std::optional<double> m_x;
};

/// The time chart of the device monitoring page: lanes with their value
/// axes and thresholds, the time axis, the lines, the shared hover cursor
/// and a tooltip with the value of every line nearest the cursor.
///
/// Lanes, axes and lines are painted into a cached pixmap redrawn only when
/// the data, the size or the theme change; a move of the cursor repaints
/// only the cursor and the tooltip over it. GUI thread.
class MonitorChart : public QWidget
{
    Q_OBJECT
public:
    using Line = MonitorChartModel::Line;
    using Axis = MonitorChartModel::Axis;
    using Lane = MonitorChartModel::Lane;
    using Threshold = MonitorChartModel::Threshold;
    using Row = MonitorChartModel::Row;

    explicit MonitorChart(QWidget* parent = nullptr);

    void setData(QList<Line> lines, const QDateTime& start, const QDateTime& end);
    void setEmptyText(const QString& text);
    /// The tooltip's heading.
    void setTitle(const std::optional<QString>& title);
    /// Two tooltip columns from five lines on instead of from thirteen.
    void setCompact(bool compact);
    void setBatteryLow(double percent);
    /// The shared cursor; nothing gives the chart a cursor of its own.
    void setHover(MonitorHover* hover);

    [[nodiscard]] const QList<Line>& lines() const { return m_lines; }
    [[nodiscard]] QSizeF sizePt() const;
    [[nodiscard]] QList<Lane> lanes() const;
    [[nodiscard]] QRectF plotPt() const;
    [[nodiscard]] MonitorHover* hover() const { return m_hover; }
    /// Whether the tooltip shows now, and its rows.
    [[nodiscard]] bool tooltipShown() const;
    [[nodiscard]] MonitorChartModel::TooltipData tooltipData() const;
    [[nodiscard]] int backgroundRenders() const { return m_background.renders(); }

    [[nodiscard]] QSize sizeHint() const override;

    /// The pill under an axis title in `text`, drawn on the lanes' `ground`:
    /// whichever of a dark and a light pill sets the title off more.
    [[nodiscard]] static QColor titleBacking(const QColor& text, const QColor& ground);
    /// `text` made darker or lighter in its own hue (away from `backing` over
    /// `ground`) just far enough to read at 4.5:1 with a margin for glyph
    /// edges; left as it is where it reads already.
    [[nodiscard]] static QColor readableInk(const QColor& text, const QColor& backing, const QColor& ground);
    /// The contrast ratio (1 to 21) of `text` on `backing` laid over `ground`.
    [[nodiscard]] static double contrast(const QColor& text, const QColor& backing, const QColor& ground);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void invalidate();
    void paintBackground(QPainter& p) const;
    void paintTooltip(QPainter& p, double hoverX) const;

    QList<Line> m_lines;
    QDateTime m_start;
    QDateTime m_end;
    QString m_emptyText;
    std::optional<QString> m_title;
    bool m_compact = false;
    double m_batteryLow = 20;
    QPointer<MonitorHover> m_hover;
    MonitorHover m_ownHover;
    ChartLayer m_background;
};
