#pragma once

#include "zadezavu/store/InterfaceStatus.h"

#include <QWidget>

/// The coloured status glyph of one interface health class: a green circle
/// with a white check mark for ok, a triangle with an exclamation mark in
/// gray, orange (black mark) or red otherwise. Size in points. GUI thread.
class IfaceStatusIcon : public QWidget
{
    Q_OBJECT
public:
    IfaceStatusIcon(IfaceHealth health, double size, QWidget* parent = nullptr);

    [[nodiscard]] IfaceHealth health() const { return m_health; }
    void setHealth(IfaceHealth health);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IfaceHealth m_health;
    double m_size;
};
