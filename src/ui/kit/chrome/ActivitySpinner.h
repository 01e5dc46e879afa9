#pragma once

#include <QWidget>

class ClockTimer;

/// A small spinning activity mark (a pending write, a save under way).
/// It turns while visible, by the shared Clock. GUI thread.
class ActivitySpinner : public QWidget
{
    Q_OBJECT
public:
    /// size: the side in points.
    explicit ActivitySpinner(double size = 12, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_size;
    int m_angle = 0;
    ClockTimer* m_timer = nullptr;
};
