#pragma once

#include "foundation/kit/MeterLevel.h"

#include <QColor>
#include <QWidget>
#include <optional>

/// The colour of a level on every Zadezavu meter: red from -3 dBFS, yellow
/// from -12, green below.
[[nodiscard]] QColor meterLevelColor(double dbfs);

/// A slim horizontal peak/RMS meter: the RMS as a bar, the peak as a 2-point
/// mark, both on the meter scale; only the track without a level. An
/// optional one-letter label ("L", "R") stands before it. GUI thread.
class ThinLevelMeter : public QWidget
{
    Q_OBJECT
public:
    ThinLevelMeter(double widthPt, double heightPt, QString label = {}, QWidget* parent = nullptr);
    void setLevel(std::optional<MeterLevel> level);
    [[nodiscard]] std::optional<MeterLevel> level() const { return m_level; }
    [[nodiscard]] QString label() const { return m_label; }
    QSize sizeHint() const override;

    /// Draws a meter into area (also the level bar's drawing).
    static void paintMeter(QPainter& painter, const QRectF& area, const std::optional<MeterLevel>& level,
                           const QColor& track, double radiusPx, double trackAlpha = 0.15);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_widthPt;
    double m_heightPt;
    QString m_label;
    std::optional<MeterLevel> m_level;
};

/// A channel's level as a bar with its own hover help naming peak and RMS
/// and warning of a level close to clipping or very quiet.
class LevelBar : public ThinLevelMeter
{
    Q_OBJECT
public:
    LevelBar(double widthPt, double heightPt, QWidget* parent = nullptr);
    void setLevel(std::optional<MeterLevel> level);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Link quality as maxValue bars, 4 points wide, 2 apart and 5, 8, 11…
/// points high, standing on the bottom of an 18-point box; the first value
/// bars lit in the accent colour, the rest faint; none lit without a value.
class LQIBars : public QWidget
{
    Q_OBJECT
public:
    explicit LQIBars(qint64 maxValue = 4, QWidget* parent = nullptr);
    void setValue(std::optional<qint64> value);
    [[nodiscard]] std::optional<qint64> value() const { return m_value; }
    /// Draws the bars this many times their normal size (tiles of other sizes).
    void setBarScale(double factor);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_max;
    std::optional<qint64> m_value;
    double m_barScale = 1.0;
};
