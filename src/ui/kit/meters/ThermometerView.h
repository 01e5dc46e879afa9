#pragma once

#include "foundation/kit/ThermometerScale.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class ClockTimer;
class WarningTip;

/// A small drawn thermometer, 30 × 64 points times its scale: a tube with a
/// scale of tens, a red mark at the warning limit, a column and bulb in the
/// temperature's colour (green, orange from the limit − 10, red from the
/// limit) with the rounded value in the bulb, and a slow pulse of the fill
/// while at or above the limit and shown (on the shared Clock). Without a
/// reading it is empty with "–". With its own tip on it carries its hover
/// text, a warning bubble from the limit − 10. GUI thread.
class ThermometerView : public QWidget
{
    Q_OBJECT
public:
    explicit ThermometerView(double scale = 1.0, QWidget* parent = nullptr);

    void setReading(std::optional<double> celsius, double warnAt);
    [[nodiscard]] std::optional<double> celsius() const { return m_celsius; }
    [[nodiscard]] double warnAt() const { return m_warnAt; }
    /// At or above the limit.
    [[nodiscard]] bool warning() const { return heat() == ThermometerScale::Heat::hot; }
    [[nodiscard]] ThermometerScale::Heat heat() const { return ThermometerScale::heat(m_celsius, m_warnAt); }
    /// The colour of the column, bulb and value texts for this reading.
    [[nodiscard]] QColor stateColor() const;
    /// Whether it carries its own hover text (off: the caller's applies).
    void setShowsTip(bool on);
    [[nodiscard]] QString tipText() const { return ThermometerScale::tipText(m_celsius, m_warnAt); }
    /// The pulse runs (only at or above the limit while shown).
    [[nodiscard]] bool isPulsing() const;

    QSize sizeHint() const override;
    /// Draws the thermometer into a rectangle at the given fill opacity.
    void canvas(QPainter& painter, const QRectF& rect, double pulse) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTip();
    void updatePulse();

    double m_scale;
    std::optional<double> m_celsius;
    double m_warnAt = 75;
    bool m_showsTip = false;
    WarningTip* m_tip = nullptr;
    QPointer<ClockTimer> m_pulse;
};
