#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

class BatteryIcon;
class BulkEditSheet;
class FirmwareBadge;
class GroupEditorSheet;
struct GroupEditorRequest;
class HoverRemoveButton;
class MobileDevicesHeaderBar;
class QMenu;
class QShortcut;
class RemoveDevicesSheet;
class ReplaceDeviceSheetHost;
class DeviceNameCell;
class DeviceDragHandle;
class DeviceInfoButton;
class DeviceReorderRowModifier;
class ExpandedDeviceDetail;
class DeviceTableRows;
class DeviceTypeFilterPicker;
class HeadphoneIcon;
class HeadphoneVolumeFader;
class HoverFlag;
class HorizontalPin;
class HoverTracker;
class InlineParam;
class PairingBanner;
class StationManager;
class PinnedToViewport;
class StickyLeading;
class LEDColorButton;
class LinkModeDot;
class LevelBar;
class LQIBars;
class MobileDevicesState;
class QHBoxLayout;
class QLayoutItem;
class QFrame;
class QLabel;
class RFChannelPairButtons;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class RFInfoCell;
class ThinLevelMeter;
class StationRead;
class StationWrites;

/// The column widths shared by the header and every row, in points.
namespace DeviceTableColumns {
inline constexpr double kSpacing = 8;
inline constexpr double kMinTableWidth = 1500;
/// The MIC settings column, unless a row's cells need more.
inline constexpr double kMicSettingsWidth = 280;
} // namespace DeviceTableColumns

/// The line of column titles over the device rows.
class DeviceTableHeader : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceTableHeader(QWidget* parent = nullptr);
    /// The title texts left to right (empty for icon and blank cells).
    [[nodiscard]] QStringList titles() const;
    [[nodiscard]] DeviceTypeFilterPicker* typeFilter() const { return m_filter; }
    void setMicSettingsWidth(int width);
    /// Sets the titles in the current language.
    void retranslate();

    /// The place of the column a title stands over (its label may be wider).
    [[nodiscard]] QRect columnOf(int index) const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCentred(QWidget* column);

    QList<QLabel*> m_labels;
    /// Centred titles out of the layout, each over its column's blank cell.
    QHash<QWidget*, QLabel*> m_centred;
    DeviceTypeFilterPicker* m_filter = nullptr;
    bool m_micWidthShared = false;
};

/// One paired device as a line of the table: chevron, kind and name,
/// identify, LED colour, battery, RF summary, MIC link quality, level and
/// outputs, and the IEM part (link quality, level, input, balance) or the
/// "no IEM" text of a handheld. Drawn at 0.6 opacity while unreachable.
class DeviceTableRow : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned, outlive the row.
    DeviceTableRow(StationWrites* writes, const MobileDevice& device, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    [[nodiscard]] const MobileDevice& device() const { return m_device; }
    /// Reads the meters again (one meter tick).
    void updateLevels();
    /// Takes the interface scale now in force (a live change): every size
    /// the cells set in points, where they stand.
    void followScale();
    void setExpanded(bool expanded);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    /// The state background (flashed, selected, newly paired) and the name's check mark.
    void setRowBackground(MobileDevicesState::RowBackground background, bool selected);
    [[nodiscard]] MobileDevicesState::RowBackground rowBackground() const { return m_background; }
    [[nodiscard]] FirmwareBadge* firmwareBadge() const { return m_firmware; }
    [[nodiscard]] HoverRemoveButton* removeButton() const { return m_remove; }
    /// The station manager the firmware badge opens its page with.
    void setManager(StationManager* manager);
    /// The colour of the row's group (its stripe); invalid outside groups.
    void setGroupColor(const QColor& color);
    [[nodiscard]] QColor groupColor() const { return m_groupColor; }
    [[nodiscard]] double opacity() const;
    [[nodiscard]] DeviceDragHandle* dragHandle() const { return m_handle; }
    [[nodiscard]] DeviceInfoButton* infoButton() const { return m_info; }
    [[nodiscard]] DeviceReorderRowModifier* reorder() const { return m_reorder; }

    [[nodiscard]] QToolButton* identifyButton() const { return m_identify; }
    [[nodiscard]] LEDColorButton* ledButton() const { return m_led; }
    [[nodiscard]] BatteryIcon* battery() const { return m_battery; }
    /// The battery's runtime text under it.
    [[nodiscard]] QLabel* runtimeLabel() const { return m_runtime; }
    [[nodiscard]] RFInfoCell* rfInfo() const { return m_rfInfo; }
    [[nodiscard]] QLabel* nameLabel() const;
    [[nodiscard]] DeviceNameCell* nameCell() const { return m_nameCell; }
    /// The sticky box of chevron and name.
    [[nodiscard]] StickyLeading* leading() const { return m_leading; }
    /// The settings cell of key ("micPreampGain", "headphoneBalance", …).
    [[nodiscard]] InlineParam* param(const QString& key) const;
    [[nodiscard]] HeadphoneVolumeFader* volumeFader() const { return iemCells().m_volume; }
    [[nodiscard]] RFChannelPairButtons* rfButtons() const { return m_rf; }
    [[nodiscard]] LinkModeDot* modeDot(bool iem) const { return iem ? m_iemDot : m_micDot; }
    /// The detail under the row; nothing before it was first expanded.
    [[nodiscard]] ExpandedDeviceDetail* detail() const { return m_detail; }
    /// Highlights the row while the pointer is over it.
    void setHoverFlag(HoverFlag* flag);
    /// The width the MIC settings cells need (at least their column's).
    [[nodiscard]] int micSettingsNeed() const;
    void setMicSettingsWidth(int width);
    [[nodiscard]] QLabel* outputsLabel() const { return m_outputs; }
    [[nodiscard]] QLabel* inputLabel() const { return iemCells().m_input; }
    /// "SKM: no IEM" or "—" in place of the IEM part; hidden for an SEK.
    [[nodiscard]] QLabel* noIEMLabel() const;
    [[nodiscard]] LevelBar* micLevel() const { return m_micLevel; }
    /// One meter, or "L" and "R" for a stereo IEM.
    [[nodiscard]] QList<ThinLevelMeter*> iemMeters() const;

Q_SIGNALS:
    /// A click on the row's line (its cells that are no controls, the name).
    void tapped(qint64 id, Qt::KeyboardModifiers modifiers);
    void menuRequested(qint64 id, const QPoint& globalPos);
    void expandToggled(qint64 id, bool expanded);
    /// The name cell entered or left edit mode.
    void renamingChanged(qint64 id, bool renaming);
    /// A rename was confirmed with Tab (forward) or Shift-Tab.
    void renameMoved(qint64 id, bool forward);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The row's cells left to right, each part in its own builder.
    void buildLeading(QHBoxLayout* row, StationRead* store, qint64 id);
    void buildStatusCells(QHBoxLayout* row, StationRead* store);
    void buildMicPart(QHBoxLayout* row);
    /// The IEM cells and the "no IEM" text are made when first shown or
    /// asked for: a handheld never shows the former, a bodypack the latter.
    void buildIEMPart();
    static constexpr int kMicParams = 6;
    static constexpr std::array<const char*, kMicParams> kMicParamKeys{
        "micLineSelection", "micLowCutHz",     "micPreampGain",
        "cableEmulation",   "commandBehavior", "micTestToneEnabled"};
    static constexpr int kTestTone = 5;
    /// A cell some devices never show: the bodypack's line selection and
    /// cable emulation, the test tone while off.
    [[nodiscard]] static constexpr bool mayHide(int index)
    {
        return index == 0 || index == 3 || index == kTestTone;
    }
    InlineParam* makeMicParam(int index);
    void buildNoIEM();
    /// The row with its IEM cells made (an accessor's way to them).
    [[nodiscard]] const DeviceTableRow& iemCells() const;
    /// Gives a cell made after the row the place in stacking, accessibility
    /// and tab order it would have had if made in order, right before `next`.
    static void placeBefore(QWidget* made, QWidget* next);
    void buildReorder(StationWrites* writes, qint64 id);
    /// Applies the sizes now and again at every followScale(): the row's own UIScale::track, run by the
    /// table's one tracker rather than one per cell, which hundreds of rows would each pay for.
    void track(std::function<void()> apply);
    void toggleIdentify();
    void placeRuntime();
    void refreshChevron();
    void rebuildIEMMeters(bool stereo);
    void applyOpacity();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;
    QList<std::function<void()>> m_sizes;
    DeviceDragHandle* m_handle = nullptr;
    DeviceInfoButton* m_info = nullptr;
    DeviceReorderRowModifier* m_reorder = nullptr;
    bool m_dragged = false;
    bool m_expanded = false;
    MobileDevicesState::RowBackground m_background = MobileDevicesState::RowBackground::clear;
    FirmwareBadge* m_firmware = nullptr;
    HoverRemoveButton* m_remove = nullptr;
    QColor m_groupColor;
    QToolButton* m_chevron = nullptr;
    DeviceNameCell* m_nameCell = nullptr;
    StickyLeading* m_leading = nullptr;
    QPointer<HoverFlag> m_hover;
    RFChannelPairButtons* m_rf = nullptr;
    QVBoxLayout* m_outer = nullptr;
    QHBoxLayout* m_line = nullptr; ///< the line of cells
    ExpandedDeviceDetail* m_detail = nullptr;
    LinkModeDot* m_micDot = nullptr;
    LinkModeDot* m_iemDot = nullptr;
    QToolButton* m_identify = nullptr;
    LEDColorButton* m_led = nullptr;
    BatteryIcon* m_battery = nullptr;
    QLabel* m_runtime = nullptr;
    QLayoutItem* m_batteryColumn = nullptr;
    QWidget* m_micSettings = nullptr;
    RFInfoCell* m_rfInfo = nullptr;
    LQIBars* m_micLqi = nullptr;
    LevelBar* m_micLevel = nullptr;
    QLabel* m_outputs = nullptr;
    QWidget* m_outputsBox = nullptr;
    /// The MIC settings cells in kMicParamKeys' order; none while not made.
    QList<InlineParam*> m_params;
    QFrame* m_micDivider = nullptr;
    QWidget* m_iemPart = nullptr;
    LQIBars* m_iemLqi = nullptr;
    QWidget* m_iemMeterBox = nullptr;
    QList<ThinLevelMeter*> m_iemMeters;
    QLabel* m_input = nullptr;
    QWidget* m_inputBox = nullptr;
    InlineParam* m_balance = nullptr;
    HeadphoneIcon* m_headphones = nullptr;
    HeadphoneVolumeFader* m_volume = nullptr;
    QLabel* m_noIEM = nullptr;
};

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
