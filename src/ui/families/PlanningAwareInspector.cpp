#include "ui/families/PlanningAwareInspector.h"

#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "ui/shell/ShellSlots.h"

#include <QApplication>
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
    if (FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind))
        devices->watchChanges(this, [this] { refresh(); });
    // The planned inspector takes its texts when made: made again in the new language.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == u"language" && m_planned) {
            dropPlanned();
            refresh();
        }
    });
}

void PlanningAwareInspector::setChannelIds(const QSet<QString>& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    // A planned inspector was made for the old selection.
    dropPlanned();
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
        dropPlanned();
    }
    m_stack->setCurrentWidget(m_planned ? m_planned.data() : m_normal);
}

bool PlanningAwareInspector::showsPlanned() const
{
    return m_planned && m_stack->currentWidget() == m_planned;
}

void PlanningAwareInspector::dropPlanned()
{
    if (!m_planned)
        return;
    // An entry being typed in commits on losing the focus: while it still
    // exists, not from a half-destroyed widget.
    if (QWidget* focused = QApplication::focusWidget(); focused && m_planned->isAncestorOf(focused))
        focused->clearFocus();
    delete m_planned;
}
