#include "ui/families/PlanningAwareInspector.h"

#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "ui/shell/ShellSlots.h"

#include <QStackedLayout>

PlanningAwareInspector::PlanningAwareInspector(OtherSystemKind kind, QWidget* normal, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_normal(normal)
{
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(normal);
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this, [this](const QString& family) {
        if (family == m_kind.rawValue())
            refresh();
    });
}

void PlanningAwareInspector::setChannelIds(const QSet<QString>& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    // A planned inspector was made for the old selection.
    delete m_planned;
    refresh();
}

void PlanningAwareInspector::refresh()
{
    const ShellSlots::PlannedInspectorFactory& factory = ShellSlots::shared().plannedInspector;
    const bool planned = factory && SessionSync::allPlannedOnly(m_kind, m_ids);
    if (planned && !m_planned) {
        m_planned = factory(m_kind, m_ids, this);
        if (m_planned)
            m_stack->addWidget(m_planned);
    } else if (!planned && m_planned) {
        delete m_planned;
    }
    m_stack->setCurrentWidget(m_planned ? m_planned.data() : m_normal);
}

bool PlanningAwareInspector::showsPlanned() const
{
    return m_planned && m_stack->currentWidget() == m_planned;
}
