#include "ui/kit/input/TabNavigation.h"

#include "foundation/kit/TabChain.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
/// Turns Tab and Shift-Tab into moves of the chain; installed once.
class TabKeyMonitor final : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab)
            return false;
        const auto mods = ke->modifiers();
        const bool back = ke->key() == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier);
        const bool other = mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier) ||
                           mods.testFlag(Qt::MetaModifier);
        return TabChain::handleTab(back, other);
    }
};
} // namespace

TabForm::TabForm(QStringList order, QObject* parent)
    : QObject(parent)
    , m_order(std::move(order))
{
}

void TabForm::focus(const QString& id)
{
    if (QWidget* w = m_fields.value(id))
        w->setFocus(Qt::TabFocusReason);
}

TabNavigation* TabNavigation::attach(QWidget* field, const QString& id, TabForm* form)
{
    return new TabNavigation(field, id, form);
}

TabNavigation::TabNavigation(QWidget* field, const QString& id, TabForm* form)
    : QObject(field)
    , m_id(id)
    , m_form(form)
{
    form->m_fields.insert(id, field);
    field->installEventFilter(this);
}

void TabNavigation::installKeyMonitor()
{
    static TabKeyMonitor* monitor = nullptr;
    if (monitor || !qApp)
        return;
    monitor = new TabKeyMonitor;
    monitor->setParent(qApp);
    qApp->installEventFilter(monitor);
}

bool TabNavigation::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && m_form) {
        QPointer<TabForm> form = m_form;
        TabChain::fieldFocused(m_id, form->order(), [form](const QString& id) {
            if (form)
                form->focus(id);
        });
        installKeyMonitor();
    } else if (event->type() == QEvent::FocusOut) {
        TabChain::fieldUnfocused(m_id);
    }
    return false;
}
