#include "ui/kit/chrome/PopoverOpener.h"

#include <QObject>
#include <QWidget>

namespace {

constexpr char kMarkName[] = "cvair.popoverOpener";
constexpr char kSheetMarkName[] = "cvair.sheetOpener";

/// The mark: a child of the control, so it goes with it.
class OpenerMark : public QObject
{
public:
    OpenerMark(std::function<void()> open, const char* name, QObject* parent)
        : QObject(parent)
        , open(std::move(open))
    {
        setObjectName(QString::fromLatin1(name));
    }
    std::function<void()> open;
};

OpenerMark* openerMarkOf(const QWidget* control, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (QObject* child : control->children())
        if (child->objectName() == wanted)
            if (auto* mark = dynamic_cast<OpenerMark*>(child))
                return mark;
    return nullptr;
}

void markOpener(QWidget* control, std::function<void()> open, const char* name)
{
    if (!control)
        return;
    if (OpenerMark* mark = openerMarkOf(control, name))
        mark->open = std::move(open);
    else
        new OpenerMark(std::move(open), name, control);
}

bool openMarked(QWidget* control, const char* name)
{
    OpenerMark* mark = control ? openerMarkOf(control, name) : nullptr;
    if (!mark || !mark->open)
        return false;
    // A copy: opening may mark the control anew.
    const std::function<void()> opening = mark->open;
    opening();
    return true;
}

QList<QWidget*> markedIn(QWidget* root, const char* name)
{
    QList<QWidget*> found;
    if (!root)
        return found;
    for (QObject* mark : root->findChildren<QObject*>(QString::fromLatin1(name))) {
        auto* control = qobject_cast<QWidget*>(mark->parent());
        if (control && control != root && dynamic_cast<OpenerMark*>(mark))
            found.append(control);
    }
    return found;
}

} // namespace

namespace PopoverOpener {

void mark(QWidget* control, std::function<void()> open)
{
    markOpener(control, std::move(open), kMarkName);
}

bool open(QWidget* control)
{
    return openMarked(control, kMarkName);
}

QList<QWidget*> marked(QWidget* root)
{
    return markedIn(root, kMarkName);
}

} // namespace PopoverOpener

namespace SheetOpener {

void mark(QWidget* control, std::function<void()> open)
{
    markOpener(control, std::move(open), kSheetMarkName);
}

bool open(QWidget* control)
{
    return openMarked(control, kSheetMarkName);
}

QList<QWidget*> marked(QWidget* root)
{
    return markedIn(root, kSheetMarkName);
}

} // namespace SheetOpener
