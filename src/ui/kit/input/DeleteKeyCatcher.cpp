#include "ui/kit/input/DeleteKeyCatcher.h"

#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/input/TextFocus.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

DeleteKeyCatcher::DeleteKeyCatcher(QWidget* view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    qApp->installEventFilter(this);
}

DeleteKeyCatcher::~DeleteKeyCatcher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool DeleteKeyCatcher::accepts(const QKeyEvent& event, const QWidget* target) const
{
    if (event.key() != Qt::Key_Delete && event.key() != Qt::Key_Backspace)
        return false;
    if (!m_view || !m_view->isVisible() || !target)
        return false;
    QWidget* window = m_view->window();
    if (target->window() != window || QApplication::activeWindow() != window)
        return false;
    // A modal window above the view's takes the key; a view inside the
    // modal window itself (a sheet's own list) keeps it.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return false;
    for (const SheetOverlay* sheet : window->findChildren<SheetOverlay*>()) {
        if (sheet->isVisible())
            return false;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return !TextFocus::isEditingText(QApplication::focusWidget());
}

bool DeleteKeyCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_action)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;
    // A key its receiver ignores travels up to the parents: decide once.
    if (event == m_lastEvent && m_lastTarget && target != m_lastTarget && target->isAncestorOf(m_lastTarget))
        return false;
    m_lastEvent = event;
    m_lastTarget = target;
    if (!accepts(*static_cast<QKeyEvent*>(event), target))
        return false;
    // The action may open a sheet or delete the page: take a copy.
    const Action action = m_action;
    if (!action())
        return false;
    event->accept();
    return true;
}
