#include "ui/kit/input/OutsideClickFilter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

OutsideClickFilter::OutsideClickFilter(QWidget* editor, std::function<bool(Where)> handler)
    : QObject(editor)
    , m_editor(editor)
    , m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

OutsideClickFilter::~OutsideClickFilter()
{
    qApp->removeEventFilter(this);
}

bool OutsideClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !m_editor || !m_handler)
        return false;
    // A press reaches the window first and then each widget on the way
    // down; judge it once, at the widget it is meant for.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (target->isWindow() && target->childAt(target->mapFromGlobal(mouse->globalPosition().toPoint())))
        return false;
    if (target->window() != m_editor->window())
        return m_handler(Where::otherWindow);
    const QPoint local = m_editor->mapFromGlobal(mouse->globalPosition().toPoint());
    if (m_editor->rect().contains(local))
        return false;
    return m_handler(Where::sameWindow);
}
