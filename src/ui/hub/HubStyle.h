#pragma once

#include "session/SystemCounts.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class QPalette;

/// The look the hub pages share: text styles relative to the body text,
/// the count colours, labels and the rounded panel the cards, rows and
/// chips sit on.
namespace HubStyle {

inline constexpr double kLargeTitle = 26.0 / 13.0;
inline constexpr double kTitle2 = 17.0 / 13.0;
inline constexpr double kTitle3 = 15.0 / 13.0;
inline constexpr double kHeadline = 1.0;
inline constexpr double kBody = 1.0;
inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kCaption = 10.0 / 13.0;

/// The platform's named colour of a count; secondary follows the palette.
[[nodiscard]] QColor color(SystemCountColor color, const QPalette& palette);
[[nodiscard]] QColor purple();
[[nodiscard]] QColor accent(const QPalette& palette);

/// A plain-text label in a text style (secondary: the palette's lesser text colour).
QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent);

} // namespace HubStyle

/// A rounded rectangle filled one step set off from the page, outlined at
/// 8 % of the text colour when asked (cards, found rows, chips).
class HubPanel : public QWidget
{
    Q_OBJECT
public:
    /// radius in points.
    explicit HubPanel(double radius, bool outlined, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
    bool m_outlined;
};
