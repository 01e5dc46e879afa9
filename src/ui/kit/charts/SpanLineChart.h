#pragma once

#include "ui/kit/charts/ChartAxis.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

/// A line chart over fixed x and y ranges: named series in fixed colours,
/// shaded x stretches behind them (periods to point out), and one dashed
/// horizontal rule. Axes, grid, labels, rule and legend sit in a cached
/// pixmap redrawn only when the size, the ranges or the style change; the
/// stretches and lines are drawn over it. GUI thread.
class SpanLineChart final : public QWidget
{
    Q_OBJECT
public:
    struct Series
    {
        QString name;
        QColor color;
        QList<QPointF> points; ///< in x order
    };

    explicit SpanLineChart(QWidget* parent = nullptr);

    void setRanges(double xMax, double yMin, double yMax);
    void setSeries(const QList<Series>& series);
    void setBands(const QList<std::pair<double, double>>& bands, const QColor& color);
    void setRule(std::optional<double> y, const QColor& color);
    /// The x axis title under the plot and the y unit beside it.
    void setLabels(const QString& xTitle, const QString& yTitle);
    /// The legend on top, right-aligned; none by default.
    void setLegend(bool shown);
    void setPlotHeight(double points);

    [[nodiscard]] double xMax() const { return m_xMax; }
    [[nodiscard]] double yMin() const { return m_yMin; }
    [[nodiscard]] double yMax() const { return m_yMax; }
    [[nodiscard]] const QList<Series>& series() const { return m_series; }
    [[nodiscard]] const QList<std::pair<double, double>>& bands() const { return m_bands; }
    [[nodiscard]] int backgroundRenders() const { return m_background.renders(); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont chartFont() const;
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] QPointF map(const QRectF& plot, double x, double y) const;
    void paintBackground(QPainter& p) const;
    void dirty();

    double m_xMax = 10;
    double m_yMin = 0;
    double m_yMax = 100;
    QList<Series> m_series;
    QStringList m_legendNames;
    QList<std::pair<double, double>> m_bands;
    QColor m_bandColor;
    std::optional<double> m_rule;
    QColor m_ruleColor;
    QString m_xTitle;
    QString m_yTitle;
    bool m_legend = false;
    double m_plotHeight = 110;
    ChartLayer m_background;
};
