#pragma once

#include "foundation/kit/StripStyle.h"

#include <QColor>
#include <QWidget>

/// A short mark in a channel strip ("MUTE", "SL"): the text in the strip
/// size's bold body font, white on a rounded fill of the given colour, 3 pt
/// of padding left and right, 3 pt corners. The tooltip follows the
/// tooltip setting (KitLook::setTip). GUI thread.
class StripBadge final : public QWidget
{
    Q_OBJECT
public:
    StripBadge(const QString& text, const QColor& fill, StripSize size = StripSize::normal,
               QWidget* parent = nullptr);

    void setSize(StripSize size);
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] const QColor& fill() const { return m_fill; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont badgeFont() const;

    QString m_text;
    QColor m_fill;
    StripSize m_size;
};
