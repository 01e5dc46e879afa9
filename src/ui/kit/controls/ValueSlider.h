#pragma once

#include <QString>
#include <QWidget>

class Fader;

/// A fader with the standard settings for a numeric parameter: ticks and
/// texts from the range and unit, the fill from 0 on a balance range, a
/// double-click default of 0 when the range holds it (not for dBFS), a
/// 70 pt read-out. Width in points is the fader's; the widget is 78 pt
/// wider. valueEdited() carries each value the fader commits. GUI thread.
class ValueSlider : public QWidget
{
    Q_OBJECT
public:
    ValueSlider(double lower, double upper, double step, const QString& unit, double widthPoints = 220,
                QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] Fader* fader() const { return m_fader; }

Q_SIGNALS:
    void valueEdited(double value);

private:
    void refreshTip();

    Fader* m_fader = nullptr;
    double m_value = 0;
    double m_lower;
    double m_upper;
    QString m_unit;
};
