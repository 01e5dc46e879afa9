#pragma once

#include <QColor>
#include <QWidget>

/// A legend's colour mark: a filled square of a set side in points, either
/// round or with slightly rounded corners, following the scale. GUI thread.
class ColorSwatch final : public QWidget
{
public:
    enum class Shape { Round, RoundedSquare };

    ColorSwatch(QColor color, int sidePoints, Shape shape, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    Shape m_shape;
};
