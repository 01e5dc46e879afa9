#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class BulkEditSheet;
class GroupEditorSheet;
struct GroupEditorRequest;
class MobileDevicesHeaderBar;
class QMenu;
class QShortcut;
class RemoveDevicesSheet;
class ReplaceDeviceSheetHost;
class DeviceTableHeader;
class DeviceTableRow;
class DeviceTableRows;
class HorizontalPin;
class HoverTracker;
class PairingBanner;
class StationManager;
class PinnedToViewport;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StationWrites;

/// The "Mobile devices" page of a base station: one row per paired SEK or
/// SKM in the station's order, filtered by "devices.typeFilter", under the
/// application's device groups (collapsed sections from
/// "groupsCollapsed.devices"), or "No paired devices". A change of one
/// device rebuilds only its row; a meter tick only redraws the meters.
/// GUI thread.
class MobileDevicesView : public QWidget
{
    Q_OBJECT
public:
    /// How long rows slide to a new order: after a drop or an undo, after a keyboard move.
    static constexpr int kReorderSlideMs = 250;
    static constexpr int kKeyMoveSlideMs = 200;

    /// writes, manager: not owned (the manager lets the pairing checks change the page).
    explicit MobileDevicesView(StationWrites* writes, QWidget* parent = nullptr,
                               StationManager* manager = nullptr);
    ~MobileDevicesView() override;

    /// The pairing banner over the table: there while the user opened it
    /// or the station's pairing mode is on.
    [[nodiscard]] PairingBanner* pairingBanner() const { return m_banner; }
    void setShowPairing(bool show);
    [[nodiscard]] bool showPairing() const { return m_showPairing; }
    /// The header's Add device on a live station: opens or closes the banner,
    /// and switches pairing mode on when the banner opens while it is off.
    void togglePairing();
    /// Keys (serial, or "uid:" and the id) of the devices paired from the banner.
    [[nodiscard]] QSet<QString> newlyPaired() const { return m_state->newlyPaired; }
    [[nodiscard]] MobileDevicesHeaderBar* headerBar() const { return m_headerBar; }
    /// The row's context menu for the device (not shown; the caller owns it).
    [[nodiscard]] QMenu* makeContextMenu(qint64 id, QWidget* parent);
    /// Moves the devices one place (step −1 or +1) as one undo step of the window.
    void moveSelected(const QList<qint64>& ids, int step);
    /// Opens the removal sheet for the devices (nothing for none).
    void openRemoval(const QList<MobileDevice>& devices);
    [[nodiscard]] RemoveDevicesSheet* removalSheet() const;
    /// Opens the replace-device sheet for this station's replace requests.
    [[nodiscard]] ReplaceDeviceSheetHost* replaceHost() const { return m_replaceHost; }
    /// The bulk edit sheet with its own selection starting as preselect.
    void openBulkEdit(const QSet<qint64>& preselect);
    [[nodiscard]] BulkEditSheet* bulkSheet() const;
    /// Opens the group editor for the request (not while one is open).
    void openGroupEditor(const GroupEditorRequest& request);
    [[nodiscard]] GroupEditorSheet* groupEditor() const;
    /// The key catcher's shortcuts of a key (two for the moves, two for remove).
    [[nodiscard]] QList<QShortcut*> shortcuts(MobileDevicesState::TableKey key) const;

    [[nodiscard]] MobileDevicesState& state() const { return *m_state; }
    /// The empty-state placeholder while the station has no paired device.
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] DeviceTableRow* row(qint64 id) const;
    /// Row ids top to bottom as shown.
    [[nodiscard]] QList<qint64> shownRowIds() const;
    /// Section header titles top to bottom ("Edit all" without groups).
    [[nodiscard]] QStringList sectionTitles() const;
    [[nodiscard]] QScrollArea* table() const { return m_scroll; }
    [[nodiscard]] DeviceTableHeader* header() const { return m_header; }
    [[nodiscard]] HoverTracker* hover() const { return m_hover; }
    /// The device whose name is being edited.
    [[nodiscard]] std::optional<qint64> renaming() const { return m_state->renaming; }

public Q_SLOTS:
    void rebuild();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLevels();
    /// The table's width: its least, or more where a header's cells need it.
    void fitTableWidth();
    void wireRow(DeviceTableRow* row);
    void dropSectionHeaders();
    /// A header kept over new records of the same devices takes them.
    void updateSectionHeader(PinnedToViewport* header, const QList<MobileDevice>& devices);
    void moveRename(qint64 from, bool forward);
    void syncRows();
    void rowTapped(qint64 id, Qt::KeyboardModifiers modifiers);
    void makeShortcuts();
    void refreshShortcuts();
    void onKey(MobileDevicesState::TableKey key);
    void openCommonSettings(const QList<qint64>& ids);
    void onOfflineAdded(const QUuid& storeId, const QStringList& names);
    /// group: none for the devices in no group and for the edit-all header
    /// (allScope set).
    PinnedToViewport* sectionHeader(const std::optional<DeviceGroup>& group,
                                    const QList<MobileDevice>& devices, const QString& scope,
                                    const QString& key, bool collapsible, bool collapsed,
                                    const std::optional<QString>& allScope, std::optional<qint64> firstId);

    void updateBanner();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    QVBoxLayout* m_bannerSlot = nullptr;
    PairingBanner* m_banner = nullptr;
    bool m_showPairing = false;
    MobileDevicesHeaderBar* m_headerBar = nullptr;
    QPointer<RemoveDevicesSheet> m_removal;
    ReplaceDeviceSheetHost* m_replaceHost = nullptr;
    QPointer<BulkEditSheet> m_bulk;
    QPointer<GroupEditorSheet> m_groupEditor;
    QList<std::pair<MobileDevicesState::TableKey, QShortcut*>> m_shortcuts;
    MobileDevicesState* m_state = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_list = nullptr;
    DeviceTableHeader* m_header = nullptr;
    DeviceTableRows* m_table = nullptr;
    QList<PinnedToViewport*> m_sectionHeaders;
    /// The edit-all cells of the section headers (their header's room beside the title).
    QList<QPointer<QWidget>> m_inlineCells;
    bool m_keyMoveSlide = false; ///< the next new order comes from a keyboard move
    HorizontalPin* m_pin = nullptr;
    HoverTracker* m_hover = nullptr;
    bool m_onlyDevicesChanged = false;
    std::optional<QString> m_readOnly; ///< the reason the rows were last drawn with
    QStringList m_layoutKey;           ///< what decided the list's last layout
};
