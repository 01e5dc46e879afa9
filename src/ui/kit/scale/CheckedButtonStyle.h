#pragma once

#include <QProxyStyle>
#include <optional>

/// Draws a checked button (a chosen segment, a toggle that is on) in a dark
/// palette on a base tinted half-way from the button's colour to the accent:
/// the base style's own checked look, a slightly darker button, is hardly
/// told from an unchecked one on a dark ground. A light palette keeps the
/// base style's look, where that darker shade reads.
class CheckedButtonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit CheckedButtonStyle(QStyle* base = nullptr);

    /// The colour a checked button's base is drawn from; nothing for a light palette.
    [[nodiscard]] static std::optional<QColor> checkedButton(const QPalette& palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
