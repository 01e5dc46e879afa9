#pragma once

#include "ui/kit/chrome/TextMeasures.h"

#include <QLabel>

/// A label of text that answers its size hints and its height for a width
/// from what it measured before while its text, font, margins and wrapping
/// are unchanged (TextMeasures). GUI thread.
class MeasuredLabel : public QLabel
{
public:
    using QLabel::QLabel;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    /// The measures, held for the label's present text, font and margins;
    /// none when the label shows no text (a picture is measured by Qt).
    [[nodiscard]] TextMeasures* measures() const;

private:
    /// Plain text that QLabel lays out with its font's metrics alone.
    [[nodiscard]] bool isPlainLayout() const;
    /// Plain text on lines of its own, not wrapped: measured in one layout.
    [[nodiscard]] bool isOneLayout() const;
    [[nodiscard]] QSize oneLayoutSize() const;
    /// Plain text wrapped at word ends: its lines shaped once without a
    /// width and laid out again only for a width they may not fit.
    [[nodiscard]] bool isWrappedLayout() const;
    /// QLabel's size for `width` (-1: its own choice of width).
    [[nodiscard]] QSize wrappedSize(int width) const;
    /// The box QFontMetrics gives the lines in a rectangle `width` wide.
    [[nodiscard]] QRect linesBox(int width, int flags) const;
    /// The widest line's natural width and the lines' height at `lineWidth`.
    [[nodiscard]] QSizeF linesAt(qreal lineWidth) const;
    [[nodiscard]] QSizeF layOutLines(qreal lineWidth, qreal* reach = nullptr) const;

    mutable TextMeasures m_measures;
};
