#pragma once

#include <QWidget>

class ActivitySpinner;
class HubBadge;
class HubSpectrumModel;
class HubStepper;
class QCheckBox;
class QLabel;
class QPushButton;

/// The spectrum page's coordination bar: Calculate, the View-only note,
/// the conflict and don't-fit labels, Backups with the count per family,
/// the IMD and draw-exclusion switches, and while there are changes their
/// count, Discard and "Send to devices…". Reads the model's cached state.
class HubCoordBar : public QWidget
{
    Q_OBJECT
public:
    explicit HubCoordBar(HubSpectrumModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] QPushButton* backupsButton() const { return m_backups; }
    [[nodiscard]] QPushButton* discardButton() const { return m_discard; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] HubStepper* backupCount() const { return m_count; }
    [[nodiscard]] HubBadge* viewOnlyLabel() const { return m_viewOnly; }
    [[nodiscard]] HubBadge* conflictLabel() const { return m_conflicts; }
    [[nodiscard]] HubBadge* notFitLabel() const { return m_notFit; }
    [[nodiscard]] QLabel* changesLabel() const { return m_changes; }
    [[nodiscard]] QCheckBox* imdSwitch() const { return m_imd; }
    [[nodiscard]] QPushButton* drawExclusionButton() const { return m_draw; }

Q_SIGNALS:
    /// "Send to devices…": the page asks for confirmation.
    void sendRequested();

private:
    void sync();

    HubSpectrumModel& m_model;
    QPushButton* m_calculate;
    ActivitySpinner* m_computing;
    HubBadge* m_viewOnly;
    HubBadge* m_conflicts;
    HubBadge* m_notFit;
    QPushButton* m_backups;
    HubStepper* m_count;
    ActivitySpinner* m_computingBackups;
    QCheckBox* m_imd;
    QPushButton* m_draw;
    QLabel* m_changes;
    QPushButton* m_discard;
    QPushButton* m_send;
    QWidget* m_changesPart = nullptr; ///< the changes, Discard and Send, trailing
};
