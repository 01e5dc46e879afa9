#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class ShellSymbol;

/// A full-width row of the main window on a colour at low opacity, with a
/// leading symbol: the base of the control, warning and error banners and
/// the routing bar. Content goes into row().
class ShellBanner : public QWidget
{
    Q_OBJECT
public:
    /// insetPt: the padding on all sides; opacity: of the tint.
    ShellBanner(const QString& symbol, QColor symbolColor, QColor tint, double opacity, double insetPt,
                QWidget* parent = nullptr);
    [[nodiscard]] QHBoxLayout* row() const { return m_row; }
    [[nodiscard]] ShellSymbol* glyph() const { return m_glyph; }
    void setInsets(double horizontalPt, double verticalPt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
    double m_opacity;
    double m_insetH;
    double m_insetV;
    QHBoxLayout* m_row = nullptr;
    ShellSymbol* m_glyph = nullptr;
};
