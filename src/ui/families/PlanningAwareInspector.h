#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QStackedLayout;

/// A family page's inspector column: the family's own inspector, or, when
/// every selected channel belongs to a planned device that is not live
/// (SessionSync::allPlannedOnly), the planning views' inspector of planned
/// channels (ShellSlots::plannedInspector) where the application has one.
/// The page hands it the selection; it looks again whenever the work's plan
/// of its family changes and whenever the family publishes a change of its
/// devices (a planned device that comes online gets the family's inspector).
/// A new selection gets a new planned inspector. GUI thread.
class PlanningAwareInspector final : public QWidget
{
    Q_OBJECT
public:
    /// normal: the family's inspector (taken over).
    PlanningAwareInspector(OtherSystemKind kind, QWidget* normal, QWidget* parent = nullptr);

    void setChannelIds(const QSet<QString>& ids);
    /// Looks again whether the planned inspector is due.
    void refresh();
    /// The planned channels' inspector is shown.
    [[nodiscard]] bool showsPlanned() const;
    [[nodiscard]] QWidget* normal() const { return m_normal; }
    /// The planned channels' inspector while one is made; null otherwise.
    [[nodiscard]] QWidget* planned() const { return m_planned; }

private:
    void dropPlanned();

    OtherSystemKind m_kind;
    QSet<QString> m_ids;
    QWidget* m_normal = nullptr;
    QPointer<QWidget> m_planned;
    QStackedLayout* m_stack = nullptr;
};
