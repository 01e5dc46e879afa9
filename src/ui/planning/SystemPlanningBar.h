#pragma once

#include "session/planning/PlanningBarModel.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

/// The thin bar under a plannable family's page header: how many offline
/// devices the work plans for the family, "Plan offline devices…" (the
/// add-devices wizard), "Import frequencies (plenqo)…", "Sort by rack…"
/// where the family has a rack order, and on the right the devices waiting
/// on the network, which opens the binding sheet. It shows the widget-free
/// PlanningBarModel, which keeps the family's search going while the bar
/// lives. Title and controls share a row while both fit.
class SystemPlanningBar final : public QWidget
{
    Q_OBJECT
public:
    explicit SystemPlanningBar(OtherSystemKind kind, QWidget* parent = nullptr);
    ~SystemPlanningBar() override;

    [[nodiscard]] PlanningBarModel& model() { return *m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    PlanningBarModel* m_model = nullptr;
    QWidget* m_chip = nullptr;
    QLabel* m_chipText = nullptr;
    QPushButton* m_rack = nullptr;
    QAbstractButton* m_waiting = nullptr;
};
