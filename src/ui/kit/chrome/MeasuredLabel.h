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
    /// Plain text on lines of its own, not wrapped: measured in one layout.
    [[nodiscard]] bool isOneLayout() const;
    [[nodiscard]] QSize oneLayoutSize() const;

    mutable TextMeasures m_measures;
};
