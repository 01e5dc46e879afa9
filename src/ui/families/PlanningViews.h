#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QWidget>
#include <functional>

/// Where a family page places its planning bar. The planning bars are not
/// built yet: the slot shows nothing and takes no space. GUI thread.
class SystemPlanningSlot : public QWidget
{
    Q_OBJECT
public:
    explicit SystemPlanningSlot(QWidget* parent = nullptr);
};

/// The inspector beside a family page's channels: the family's own
/// inspector, made once by `normal` (the planned-channel inspector that
/// takes its place for a selection of planned channels is not built yet).
/// GUI thread.
class PlanningAwareInspector : public QWidget
{
    Q_OBJECT
public:
    PlanningAwareInspector(OtherSystemKind kind, const std::function<QWidget*(QWidget* parent)>& normal,
                           QWidget* parent = nullptr);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    /// The family's inspector.
    [[nodiscard]] QWidget* normal() const { return m_normal; }

private:
    OtherSystemKind m_kind;
    QWidget* m_normal = nullptr;
};
