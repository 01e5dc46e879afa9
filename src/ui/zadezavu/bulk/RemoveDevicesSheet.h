#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QPointer>

class ActivitySpinner;
class DeviceRemovalRun;
class QLabel;
class QPushButton;
class QScrollArea;
class StationRead;
class StationWrites;

/// The question before the pairing of several devices is removed: the
/// devices with where their audio would stop and an identify button each,
/// then Cancel and Remove. Remove unpairs them one after another (see
/// DeviceRemovalRun) and closes the sheet after the last; Cancel (or
/// Escape) closes it at once and no further device is unpaired. done() is
/// emitted once, whichever way the sheet ends. Window-modal. GUI thread.
class RemoveDevicesSheet : public QDialog
{
    Q_OBJECT
public:
    /// writes: not owned.
    RemoveDevicesSheet(StationWrites* writes, const QList<MobileDevice>& devices, QWidget* parent = nullptr);
    ~RemoveDevicesSheet() override;

    [[nodiscard]] QString title() const;
    /// The warning of each row ("" where none), in list order.
    [[nodiscard]] QStringList warnings() const;
    [[nodiscard]] QPushButton* removeButton() const { return m_remove; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QList<QWidget*> identifyButtons() const { return m_identify; }
    [[nodiscard]] QScrollArea* list() const { return m_list; }
    [[nodiscard]] bool working() const;
    [[nodiscard]] bool spinnerShown() const;

Q_SIGNALS:
    void done();

public Q_SLOTS:
    void reject() override;

private:
    void refreshRemove();
    void startRemoval();

    WeakStationRead m_store;
    /// Of the same tab as m_store, alive as long as it is.
    QPointer<StationWrites> m_writes;
    QList<MobileDevice> m_devices;
    DeviceRemovalRun* m_run = nullptr;
    QLabel* m_title = nullptr;
    QStringList m_warnings;
    QList<QWidget*> m_identify;
    QScrollArea* m_list = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_remove = nullptr;
    bool m_done = false;
};
