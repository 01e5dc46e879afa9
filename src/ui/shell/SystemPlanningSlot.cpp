#include "ui/shell/SystemPlanningSlot.h"

#include "ui/shell/ShellSlots.h"

#include <QFrame>
#include <QVBoxLayout>

SystemPlanningSlot::SystemPlanningSlot(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    hide();
}

void SystemPlanningSlot::setKind(const std::optional<OtherSystemKind>& kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_bar = nullptr;
    const ShellSlots::PlanningBarFactory& factory = ShellSlots::shared().planningBar;
    if (m_kind && factory)
        m_bar = factory(*m_kind, this);
    if (m_bar) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
        column->addWidget(m_bar);
    }
    setVisible(m_bar != nullptr);
}
