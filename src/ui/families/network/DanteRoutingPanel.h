#pragma once

#include "foundation/families/SystemAccess.h"

#include <QWidget>

class ActivitySpinner;
class DanteManager;
class DanteRoutingMatrix;
class QCheckBox;
class QLabel;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

/// The "Routing" tab of the Dante page: the switch that reads channels and
/// subscriptions over ARC ("dante.readRouting"), while reading the spinner
/// or the time of the last read and a button to read again, the devices
/// whose last read failed, and the view-only matrix. Follows the manager;
/// never changes a device. GUI thread.
class DanteRoutingPanel final : public QWidget
{
    Q_OBJECT
public:
    /// dante: not owned, outlives the panel.
    DanteRoutingPanel(DanteManager& dante, SystemAccess access, QWidget* parent = nullptr);

    void setAccess(SystemAccess access);
    void refresh();

    [[nodiscard]] QCheckBox* readSwitch() const { return m_switch; }
    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] ActivitySpinner* spinner() const { return m_spinner; }
    [[nodiscard]] QLabel* readTime() const { return m_time; }
    /// The message in place of the matrix; empty while the matrix shows.
    [[nodiscard]] QString message() const;
    /// The error lines, in order; empty without errors.
    [[nodiscard]] QStringList errorLines() const;
    /// The matrix once shown; nothing before.
    [[nodiscard]] DanteRoutingMatrix* matrix() const { return m_matrix; }

private:
    DanteManager& m_dante;
    SystemAccess m_access;
    QCheckBox* m_switch = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QLabel* m_time = nullptr;
    QToolButton* m_refresh = nullptr;
    QStackedLayout* m_body = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_errors = nullptr;
    QVBoxLayout* m_errorLines = nullptr;
    QWidget* m_matrixPage = nullptr;
    DanteRoutingMatrix* m_matrix = nullptr;
};
