#pragma once

#include <QWidget>
#include <optional>

class WarningTip;

/// A small drawn thermometer: its fill follows the temperature (0 to 100 °C),
/// orange from the warning limit on, empty without a reading. With its own
/// tip on, a hover warning says the temperature once it reaches the limit.
/// GUI thread.
class ThermometerView : public QWidget
{
    Q_OBJECT
public:
    explicit ThermometerView(double scale = 1.0, QWidget* parent = nullptr);

    void setReading(std::optional<double> celsius, double warnAt);
    [[nodiscard]] std::optional<double> celsius() const { return m_celsius; }
    [[nodiscard]] double warnAt() const { return m_warnAt; }
    [[nodiscard]] bool warning() const { return m_celsius && *m_celsius >= m_warnAt; }
    /// The hover warning of a reading at or above the limit.
    void setShowsTip(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTip();

    double m_scale;
    std::optional<double> m_celsius;
    double m_warnAt = 75;
    bool m_showsTip = false;
    WarningTip* m_tip = nullptr;
};
