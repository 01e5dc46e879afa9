#include "ui/kit/chrome/PopoverOpener.h"

#include <QObject>
#include <QWidget>

namespace {

constexpr char kMarkName[] = "cvair.popoverOpener";

/// The mark: a child of the control, so it goes with it.
class PopoverOpenerMark : public QObject
{
public:
    PopoverOpenerMark(std::function<void()> open, QObject* parent)
        : QObject(parent)
        , open(std::move(open))
    {
        setObjectName(QString::fromLatin1(kMarkName));
    }
    std::function<void()> open;
};

PopoverOpenerMark* popoverOpenerMarkOf(const QWidget* control)
{
    const QString name = QString::fromLatin1(kMarkName);
    for (QObject* child : control->children())
        if (child->objectName() == name)
            if (auto* mark = dynamic_cast<PopoverOpenerMark*>(child))
                return mark;
    return nullptr;
}

} // namespace

namespace PopoverOpener {

void mark(QWidget* control, std::function<void()> open)
{
    if (!control)
        return;
    if (PopoverOpenerMark* mark = popoverOpenerMarkOf(control))
        mark->open = std::move(open);
    else
        new PopoverOpenerMark(std::move(open), control);
}

bool open(QWidget* control)
{
    PopoverOpenerMark* mark = control ? popoverOpenerMarkOf(control) : nullptr;
    if (!mark || !mark->open)
        return false;
    // A copy: opening may mark the control anew.
    const std::function<void()> opening = mark->open;
    opening();
    return true;
}

QList<QWidget*> marked(QWidget* root)
{
    QList<QWidget*> found;
    if (!root)
        return found;
    for (QObject* mark : root->findChildren<QObject*>(QString::fromLatin1(kMarkName))) {
        auto* control = qobject_cast<QWidget*>(mark->parent());
        if (control && control != root && dynamic_cast<PopoverOpenerMark*>(mark))
            found.append(control);
    }
    return found;
}

} // namespace PopoverOpener
