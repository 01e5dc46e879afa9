#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

/// The rounded panel the audio link page and sheet group their content on:
/// a shade of the text colour over the background, so it reads in the light
/// and the dark look alike. GUI thread.
class LinkPanel : public QWidget
{
    Q_OBJECT
public:
    /// fill: opacity of the text colour inside; border: with a hairline.
    explicit LinkPanel(double fill = 0.04, bool border = true, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fill;
    bool m_border;
};

namespace LinkSymbols {

/// A kit symbol as a pixmap of `points` for the widget's scale and screen.
[[nodiscard]] QPixmap pixmap(const QWidget* widget, const QString& name, const QColor& color, double points);

} // namespace LinkSymbols
