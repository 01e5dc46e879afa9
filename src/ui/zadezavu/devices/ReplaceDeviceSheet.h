#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QUuid>
#include <optional>

class ActivitySpinner;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// Swaps one paired device for another of the same station: the old device,
/// a picker of the other devices (spares of the same type first, the first
/// spare chosen), the plan of what moves, whether the old device is unpaired
/// afterwards; Replace… asks first (Return keeps things as they are), then
/// runs DeviceReplacement once and shows its outcome with Close. The lists
/// and the plan follow the station while the sheet is open. While the run
/// is under way the sheet cannot be closed. GUI thread.
class ReplaceDeviceSheet : public QDialog
{
    Q_OBJECT
public:
    /// writes: not owned.
    ReplaceDeviceSheet(StationWrites* writes, qint64 oldMtUid, QWidget* parent = nullptr);
    ~ReplaceDeviceSheet() override;

    [[nodiscard]] std::optional<qint64> newId() const { return m_newId; }
    /// Picks the new device as the picker does (none: "— choose —").
    void choose(std::optional<qint64> id);
    [[nodiscard]] bool working() const { return m_working; }
    [[nodiscard]] std::optional<QString> result() const { return m_result; }
    [[nodiscard]] bool succeeded() const { return m_succeeded; }
    [[nodiscard]] QComboBox* picker() const { return m_picker; }
    /// The plan lines shown now, warnings marked with a leading "! ".
    [[nodiscard]] QStringList shownPlan() const;
    [[nodiscard]] QGroupBox* planBox() const { return m_planBox; }
    [[nodiscard]] QCheckBox* unpairBox() const { return m_unpair; }
    [[nodiscard]] QPushButton* replaceButton() const { return m_replace; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] QLabel* outcomeLabel() const { return m_outcome; }
    [[nodiscard]] QLabel* noCandidatesLabel() const { return m_noCandidates; }

    /// What Replace… does: asks (ConfirmPrompt, destructive) and on yes runs.
    void askAndReplace();
    /// Runs the replacement once with the current choice; nothing without one.
    QCoro::Task<> execute();

Q_SIGNALS:
    /// The run ended and its outcome is shown.
    void replaced();

public Q_SLOTS:
    void reject() override;

private:
    void refresh();
    void refreshPicker();
    void refreshPlan();
    void refreshFooter();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    qint64 m_oldMtUid = 0;
    QString m_oldName;
    std::optional<qint64> m_newId;
    bool m_working = false;
    bool m_succeeded = false;
    std::optional<QString> m_result;
    QStringList m_shownPlan;

    QLabel* m_description = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_choosing = nullptr;
    QLabel* m_gone = nullptr;
    QLabel* m_outcome = nullptr;
    QLabel* m_outcomeSymbol = nullptr;
    QLabel* m_pickerLabel = nullptr;
    QLabel* m_oldValue = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_noCandidates = nullptr;
    QGroupBox* m_planBox = nullptr;
    QVBoxLayout* m_planLines = nullptr;
    QCheckBox* m_unpair = nullptr;
    QLabel* m_lock = nullptr;
    QWidget* m_lockLine = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_close = nullptr;
};

/// Opens the replace-device sheet over the page when the device memory holds
/// a replace request for this station's store (a request for another
/// station opens nothing here) and clears the request when the sheet closes.
class ReplaceDeviceSheetHost : public QObject
{
    Q_OBJECT
public:
    /// writes: not owned; page: where the sheet is presented.
    ReplaceDeviceSheetHost(StationWrites* writes, QWidget* page);
    [[nodiscard]] ReplaceDeviceSheet* sheet() const { return m_sheet.data(); }

private:
    void follow();

    QPointer<StationWrites> m_writes;
    QPointer<QWidget> m_page;
    QPointer<ReplaceDeviceSheet> m_sheet;
    QUuid m_shown;
};
