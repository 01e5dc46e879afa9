#pragma once

#include "foundation/families/SystemAccess.h"

#include <QWidget>

class DanteManager;
class QGridLayout;
class QLabel;
class QPushButton;

/// The "Clock Status" tab of the Dante page. Clock roles are not readable
/// here, so it says so and offers Dante Controller; what is known shows
/// instead: each device's sample rate (the one read over ARC first) and
/// latency, with a warning when online devices run at different rates.
/// Follows the manager's devices and routing. GUI thread.
class DanteClockPanel final : public QWidget
{
    Q_OBJECT
public:
    /// dante: not owned, outlives the panel.
    DanteClockPanel(DanteManager& dante, SystemAccess access, QWidget* parent = nullptr);

    void setAccess(SystemAccess access);
    void refresh();

    /// Shown while the online devices' rates differ.
    [[nodiscard]] QLabel* warning() const { return m_warning; }
    [[nodiscard]] QPushButton* controllerButton() const { return m_controller; }
    /// The shown grid's texts, row by row (titles first); empty while hidden.
    [[nodiscard]] QList<QStringList> gridTexts() const;

private:
    DanteManager& m_dante;
    SystemAccess m_access;
    QWidget* m_known = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_warning = nullptr;
    QWidget* m_mark = nullptr;
    QPushButton* m_controller = nullptr;
};
