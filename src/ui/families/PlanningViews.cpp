#include "ui/families/PlanningViews.h"

#include <QVBoxLayout>

SystemPlanningSlot::SystemPlanningSlot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("systemPlanningSlot"));
    setFixedHeight(0);
    hide();
}

PlanningAwareInspector::PlanningAwareInspector(OtherSystemKind kind,
                                               const std::function<QWidget*(QWidget* parent)>& normal,
                                               QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("planningAwareInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_normal = normal(this);
    column->addWidget(m_normal);
}
