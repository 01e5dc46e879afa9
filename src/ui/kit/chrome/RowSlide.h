#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPoint>

class ClockTimer;
class QLayout;
class QWidget;

/// Slides a widget its layout has just given a new place from where it was
/// seen before to that place, easing in and out on the clock: the layout
/// already holds the new place, the slide only moves the widget meanwhile
/// (and again after any layout pass under way), then leaves it there.
class RowSlide final : public QObject
{
    Q_OBJECT
public:
    /// Starts a slide of `widget` (an item of `layout`, which has just placed
    /// it) from `from` pixels off its new place (old y − new y) over
    /// durationMs; replaces one under way. Nothing starts for no offset or no time.
    static RowSlide* start(QWidget* widget, QLayout* layout, int from, int durationMs);
    /// The slide under way for the widget, if any.
    [[nodiscard]] static RowSlide* of(const QWidget* widget);

    /// Pixels off the new place now, running from the start offset to 0.
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] int durationMs() const { return m_durationMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowSlide(QWidget* widget, QLayout* layout, int from, int durationMs);
    void tick();
    void place();

    QWidget* m_widget;
    ClockTimer* m_timer = nullptr;
    QEasingCurve m_curve;
    double m_from = 0;
    double m_offset = 0;
    qint64 m_startMs = 0;
    int m_durationMs = 0;
    QPoint m_home;  ///< the place the layout gave the widget
    QPoint m_shown; ///< where the slide last put it
};
