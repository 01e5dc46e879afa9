#include "ui/kit/chrome/PopoverPlacement.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

constexpr char kKeptName[] = "cvair.popoverAnchor";

/// The anchor a shown popover keeps, to take its place again when it grows.
class PopoverAnchorKept : public QObject
{
public:
    PopoverAnchorKept(const QWidget* anchor, bool centred, QObject* parent)
        : QObject(parent)
        , anchor(anchor)
        , centred(centred)
    {
        setObjectName(QString::fromLatin1(kKeptName));
    }
    QPointer<const QWidget> anchor;
    bool centred;
};

const PopoverAnchorKept* popoverKept(const QWidget* popover)
{
    const QString name = QString::fromLatin1(kKeptName);
    for (QObject* child : popover->children())
        if (child->objectName() == name)
            if (auto* kept = dynamic_cast<PopoverAnchorKept*>(child))
                return kept;
    return nullptr;
}

void popoverKeep(QWidget* popover, const QWidget* anchor, bool centred)
{
    if (auto* kept = const_cast<PopoverAnchorKept*>(popoverKept(popover))) {
        kept->anchor = anchor;
        kept->centred = centred;
    } else {
        new PopoverAnchorKept(anchor, centred, popover);
    }
}

/// The available area of the screen under the anchor.
QRect screenRoom(const QWidget* anchor)
{
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        screen = anchor->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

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

QRect room(const QWidget* anchor)
{
    const QRect available = screenRoom(anchor);
    const QWidget* window = anchor->window();
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (!available.isValid())
        return inside;
    // A window partly off its screen: what of it the screen shows.
    const QRect both = inside.intersected(available);
    return both.isValid() ? both : available;
}

QRect room(const QWidget* anchor, const QSize& size)
{
    const QRect inside = room(anchor);
    if (inside.width() >= size.width() && inside.height() >= size.height())
        return inside;
    const QRect available = screenRoom(anchor);
    return available.isValid() ? available : inside;
}

void moveBy(QWidget* popover, const QWidget* anchor, bool centred)
{
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    popover->move(place(global, popover->size(), room(anchor, popover->size()), centred));
}

QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& available)
{
    int x = anchor.right() + 1;
    int y = anchor.top() + (anchor.height() - size.height()) / 2;
    if (available.isValid()) {
        const bool trailingFits = x + size.width() <= available.right() + 1;
        if (!trailingFits && anchor.left() - size.width() >= available.left())
            x = anchor.left() - size.width();
        x = std::max(std::min(x, available.right() + 1 - size.width()), available.left());
        y = std::max(std::min(y, available.bottom() + 1 - size.height()), available.top());
    }
    return {x, y};
}

void moveBeside(QWidget* popover, const QWidget* anchor)
{
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    popover->move(placeBeside(global, popover->size(), room(anchor, popover->size())));
}

void show(QWidget* popover, const QWidget* anchor, bool centred, Size size)
{
    if (size == Size::content)
        popover->adjustSize();
    moveBy(popover, anchor, centred);
    popover->show();
    popoverKeep(popover, anchor, centred);
    const QPointer<const QWidget> target(anchor);
    QTimer::singleShot(0, popover, [popover, target, centred, size] {
        if (size == Size::content)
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
            QWidget* popup = content->window();
            if (popup == content || !popup->isVisible())
                return;
            popup->adjustSize();
            if (const PopoverAnchorKept* kept = popoverKept(popup); kept && kept->anchor)
                moveBy(popup, kept->anchor, kept->centred);
        },
        Qt::QueuedConnection);
}

} // namespace PopoverPlacement
