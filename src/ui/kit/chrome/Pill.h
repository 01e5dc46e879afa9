#pragma once

#include <QColor>
#include <QLabel>

/// A small capsule label: semibold caption text in the colour on a capsule
/// of the same colour at 18 % opacity. The text is shown as plain text.
class Pill : public QLabel
{
    Q_OBJECT
public:
    explicit Pill(const QString& text = {}, QColor color = Qt::gray, QWidget* parent = nullptr);
    void setColor(QColor color);
    [[nodiscard]] QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
