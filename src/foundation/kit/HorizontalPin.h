#pragma once

#include <QObject>

/// The scroll state of one table wider than its window: how far it is
/// scrolled left (x) and up (y), and how wide its visible part is, in points.
/// Each property notifies on its own and only when its value really changes,
/// so scrolling sideways redraws only what follows x.
///
///     pin.setViewport(150);   // width() == 200: narrower counts as 200
///
/// Owned by the page that shows the table; GUI thread only.
class HorizontalPin : public QObject
{
    Q_OBJECT
public:
    static constexpr double kMinViewport = 200;
    /// Width changes of this much or less are ignored.
    static constexpr double kViewportSlack = 0.5;
    /// Offset moves of this much or less are ignored by the reader.
    static constexpr double kOffsetSlack = 0.25;
    static constexpr double kStartWidth = 800;

    explicit HorizontalPin(QObject* parent = nullptr);

    [[nodiscard]] double x() const { return m_x; }
    [[nodiscard]] double y() const { return m_y; }
    [[nodiscard]] double width() const { return m_width; }
    void setX(double x);
    void setY(double y);
    void setWidth(double width);

    /// Records the visible width: at least 200, and only when it moved by
    /// more than half a point.
    void setViewport(double width);

    /// The offset a reader measures from its position at rest (inset) and
    /// now (minimum): never negative, and 0 for a value that is not a number.
    [[nodiscard]] static double offset(double inset, double minimum);

    /// What a reader writes: the first reading is taken as it is, later ones
    /// only when they moved more than a quarter point from the pin's value.
    void applyReading(double x, double y, bool first);

Q_SIGNALS:
    void xChanged(double x);
    void yChanged(double y);
    void widthChanged(double width);

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = kStartWidth;
};
