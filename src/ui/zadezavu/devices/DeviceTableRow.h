#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class BatteryIcon;
class FirmwareBadge;
class HoverRemoveButton;
class DeviceNameCell;
class DeviceDragHandle;
class DeviceInfoButton;
class DeviceReorderRowModifier;
class ExpandedDeviceDetail;
class HeadphoneIcon;
class HeadphoneVolumeFader;
class HoverFlag;
class InlineParam;
class StationManager;
class StickyLeading;
class LEDColorButton;
class LinkModeDot;
class LevelBar;
class LQIBars;
class QHBoxLayout;
class QLayoutItem;
class QFrame;
class QLabel;
class RFChannelPairButtons;
class QToolButton;
class QVBoxLayout;
class RFInfoCell;
class ThinLevelMeter;
class StationRead;
class StationWrites;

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
