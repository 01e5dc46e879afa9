#pragma once

#include "ui/kit/chrome/TextMeasures.h"

#include <QAbstractButton>

/// A button drawn as a link: its text in the palette's link colour, read at
/// paint time so a light or dark switch shows at once, underlined while the
/// pointer is over it or it has focus, wrapping onto more lines when narrow.
/// Its font follows the interface scale like any child's; a relative size
/// below 1 makes it a caption (UIScale), never below the smallest text.
class LinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LinkButton(const QString& text, QWidget* parent = nullptr, double relativeSize = 1.0);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    /// The measures, held for the present text and font.
    [[nodiscard]] TextMeasures& measures() const;

    mutable TextMeasures m_measures;
};
