#include "ui/kit/scale/DisabledPictureStyle.h"

#include "ui/kit/scale/KitLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

DisabledPictureStyle::DisabledPictureStyle(QStyle* base)
    : QProxyStyle(base)
{
}

QPixmap DisabledPictureStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                                  const QStyleOption* option) const
{
    if (mode != QIcon::Disabled || pixmap.isNull())
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    const QPalette palette = option ? option->palette : QApplication::palette();
    QPixmap faded(pixmap.size());
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(KitLook::disabledOpacity(palette));
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}
