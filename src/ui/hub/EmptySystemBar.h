#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QWidget>

class AppModel;
class QLabel;
class QPushButton;

/// The notice above a family's page while the family is on, offline and
/// holds no real device: it says nothing is searched and offers "Switch to
/// view only" and, for the families that can be planned, "Plan offline…".
/// Takes no space otherwise; follows the family and its switch. GUI thread.
class EmptySystemBar : public QWidget
{
    Q_OBJECT
public:
    /// app: not owned; it outlives the bar.
    EmptySystemBar(OtherSystemKind kind, AppModel& app, QWidget* parent = nullptr);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton* viewOnlyButton() const { return m_viewOnly; }
    /// Null for a family that cannot be planned.
    [[nodiscard]] QPushButton* planButton() const { return m_plan; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OtherSystemKind m_kind;
    QLabel* m_text = nullptr;
    QPushButton* m_viewOnly = nullptr;
    QPushButton* m_plan = nullptr;
};
