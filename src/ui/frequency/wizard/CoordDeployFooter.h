#pragma once

#include <QWidget>

class CoordinationModel;
class QPushButton;

/// The deploy step's footer: "Export CSV…", "Restore previous frequencies"
/// and "Deploy (m)"; the send buttons leave the question to the screen.
class CoordDeployFooter : public QWidget
{
    Q_OBJECT
public:
    explicit CoordDeployFooter(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();

private:
    /// Asks where the plan goes, and writes it there once chosen.
    void exportPlan();

    CoordinationModel& m_model;
    QPushButton* m_export = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_deploy = nullptr;
};
