#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>
#include <optional>

/// One large input meter of the PSM 1000 inspector: label, a horizontal bar
/// (14 points tall in the big variant, else 8) and the level as text
/// ("-12 dB" calibrated, "≈ -12 dBFS" otherwise, "–" without a reading).
/// Red while clipping, yellow above 80 % of a calibrated scale, else green.
/// Repaints only when a shown value changes. GUI thread.
class PSMBigMeter : public QWidget
{
    Q_OBJECT
public:
    PSMBigMeter(const QString& label, bool big, QWidget* parent = nullptr);

    void setReading(std::optional<double> value, bool clip, bool calibrated);
    void setRange(double lower, double upper);

    /// The bar's filled share, 0…1.
    [[nodiscard]] double fraction() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] static QString valueText(std::optional<double> value, bool calibrated);
    [[nodiscard]] static double fraction(std::optional<double> value, double lower, double upper);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_big = false;
    std::optional<double> m_value;
    bool m_clip = false;
    bool m_calibrated = false;
    double m_lower = -60;
    double m_upper = 0;
};

/// The inspector's level history: the left input as a green line and the
/// right one as a blue line (80 %), 1.2 points wide, points given in 0…1
/// (x from the left edge, y from the bottom). Repaints only when the points
/// change. GUI thread.
class PSMSparkline : public QWidget
{
    Q_OBJECT
public:
    explicit PSMSparkline(QWidget* parent = nullptr);

    void setPoints(const QList<QPointF>& left, const QList<QPointF>& right);
    [[nodiscard]] const QList<QPointF>& left() const { return m_left; }
    [[nodiscard]] const QList<QPointF>& right() const { return m_right; }
    /// The line through the points for an area of that size, in list order.
    [[nodiscard]] static QPainterPath path(const QList<QPointF>& points, const QSizeF& size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointF> m_left;
    QList<QPointF> m_right;
};
