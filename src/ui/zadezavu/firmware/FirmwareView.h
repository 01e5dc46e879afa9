#pragma once

#include "zadezavu/store/FirmwarePage.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class Pill;
class StationManager;
class WarningTip;
class StationRead;
class StationState;
class StationWrites;

/// The firmware page of one station tab: the base station's versions and
/// live update state with the upload of a firmware file, and the mobile
/// devices with their update status. Shows FirmwarePage and the mirror;
/// redraws when either changes, never polls.
class FirmwareView : public QWidget
{
    Q_OBJECT
public:
    FirmwareView(StationRead* store, StationWrites& writes, StationState& connection, StationManager* manager,
                 QWidget* parent = nullptr);

    [[nodiscard]] FirmwarePage& page() { return *m_page; }
    /// The open panel, then the confirmation; the upload on "Upload and update".
    void pick();
    /// Asks before upload(); Return cancels.
    void confirmUpload();

private:
    void refresh();
    void refreshDevices();

    WeakStationRead m_store;
    FirmwarePage* m_page = nullptr;
    Pill* m_badge = nullptr;
    WarningTip* m_badgeWarning = nullptr;
    QGridLayout* m_info = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_pick = nullptr;
    QWidget* m_uploading = nullptr;
    QLabel* m_needCount = nullptr;
    WarningTip* m_needWarning = nullptr;
    QPushButton* m_updateAll = nullptr;
    QGridLayout* m_devices = nullptr;
    QLabel* m_message = nullptr;
};
