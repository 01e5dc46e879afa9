#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QWidget>
#include <optional>

/// Where a family page shows the planning bar of the system its
/// surroundings plan (ShellSlots::planningBar): a divider and the bar while
/// a kind is set and the application has a bar, else nothing at all. GUI
/// thread.
class SystemPlanningSlot final : public QWidget
{
    Q_OBJECT
public:
    explicit SystemPlanningSlot(QWidget* parent = nullptr);

    void setKind(const std::optional<OtherSystemKind>& kind);
    [[nodiscard]] const std::optional<OtherSystemKind>& kind() const { return m_kind; }

private:
    std::optional<OtherSystemKind> m_kind;
    QWidget* m_bar = nullptr;
};
