#pragma once

#include <QProxyStyle>

/// Draws a disabled picture (an icon made from a pixmap, a label's symbol)
/// faded towards its ground as far as the palette's disabled text is, so a
/// page beneath a sheet dims its symbols as much as its words: the base
/// style's own disabled picture, a grey of its own lightness, stands out
/// from a dark ground about as much as the picture did enabled.
class DisabledPictureStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit DisabledPictureStyle(QStyle* base = nullptr);

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override;
};
