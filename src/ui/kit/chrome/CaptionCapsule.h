#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

#include <functional>

/// Caption text on a faint capsule. The capsule's colour is read from the
/// palette at each paint, so a theme change shows without a rebuild; its
/// pads and the text follow the scale. The text is shown as plain text.
class CaptionCapsule : public QLabel
{
public:
    struct Look
    {
        std::function<QColor(const QPalette&)> base;
        double alpha = 0.15;
        /// Left and right pad in points; top and bottom are 2.
        int sidePad = 6;
        QFont::Weight weight = QFont::Normal;
        /// Draws the capsule half a pixel inside the edge, for a crisp rim.
        bool inset = false;
    };

    CaptionCapsule(const QString& text, Look look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
