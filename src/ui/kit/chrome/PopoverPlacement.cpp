#include "ui/kit/chrome/PopoverPlacement.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace PopoverPlacement {

QPoint place(const QRect& anchor, const QSize& size, const QRect& available, bool centred)
{
    int x = centred ? anchor.center().x() + 1 - size.width() / 2 : anchor.left();
    int y = anchor.bottom() + 1;
    if (available.isValid()) {
        const int below = available.bottom() + 1 - y;
        const int above = anchor.top() - available.top();
        if (below < size.height() && above > below)
            y = anchor.top() - size.height();
        x = std::max(std::min(x, available.right() + 1 - size.width()), available.left());
        y = std::max(std::min(y, available.bottom() + 1 - size.height()), available.top());
    }
    return {x, y};
}

void moveBy(QWidget* popover, const QWidget* anchor, bool centred)
{
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        screen = anchor->screen();
    popover->move(place(global, popover->size(), screen ? screen->availableGeometry() : QRect(), centred));
}

void show(QWidget* popover, const QWidget* anchor, bool centred)
{
    popover->adjustSize();
    moveBy(popover, anchor, centred);
    popover->show();
    const QPointer<const QWidget> target(anchor);
    QTimer::singleShot(0, popover, [popover, target, centred] {
        popover->adjustSize();
        if (target)
            moveBy(popover, target, centred);
    });
}

void refitAround(QWidget* content)
{
    QMetaObject::invokeMethod(
        content,
        [content] {
            if (QWidget* popup = content->window(); popup != content && popup->isVisible())
                popup->adjustSize();
        },
        Qt::QueuedConnection);
}

} // namespace PopoverPlacement
