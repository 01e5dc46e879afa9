#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class DeviceSortMenu;
class ExpandAllToggle;
class MobileDevicesState;
class QBoxLayout;
class QLabel;
class QMenu;
class QVBoxLayout;
class RFUsageSummary;
class StationManager;
class StationRead;
class StationWrites;

/// "Add device" with an orange badge of the devices waiting to be paired. On
/// a live station a plain button; on an offline station a menu (pairing mode,
/// or planned devices).
class AddDeviceButton : public QToolButton
{
    Q_OBJECT
public:
    explicit AddDeviceButton(QWidget* parent = nullptr);
    void setWaiting(qsizetype waiting);
    [[nodiscard]] qsizetype waiting() const { return m_waiting; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QSize badgeSize() const;
    qsizetype m_waiting = 0;
};

/// The bar over the device table: the title with the expand-all switch and
/// the selection count with "Clear selection"; Add device, Remove, "Bulk
/// edit…" and Sort; the station's RF time-slot use. It shows them on one
/// line, on two (the RF use below) or on three, the first that fits. It
/// keeps no state: it reads and changes the page's view state and tells the
/// page what the user asked for. GUI thread.
class MobileDevicesHeaderBar : public QWidget
{
    Q_OBJECT
public:
    /// writes, state: not owned, outlive the bar.
    MobileDevicesHeaderBar(StationWrites* writes, MobileDevicesState* state, QWidget* parent = nullptr);

    /// 1, 2 or 3 lines.
    [[nodiscard]] int arrangement() const { return m_arrangement; }
    /// The lines the bar takes at a width: the first arrangement that fits.
    [[nodiscard]] int arrangementFor(int width) const;
    [[nodiscard]] ExpandAllToggle* expandAll() const { return m_toggle; }
    [[nodiscard]] AddDeviceButton* addButton() const { return m_add; }
    [[nodiscard]] QToolButton* removeButton() const { return m_remove; }
    [[nodiscard]] QToolButton* bulkButton() const { return m_bulk; }
    [[nodiscard]] QToolButton* clearButton() const { return m_clear; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] DeviceSortMenu* sortMenu() const { return m_sort; }
    [[nodiscard]] RFUsageSummary* usage() const { return m_usage; }
    /// Texts and states from the store and the view state.
    void refresh();
    /// As wide as the widest block: three lines.
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pairingToggleRequested();
    void offlineAddRequested(QWidget* anchor);
    void removeRequested();
    void bulkEditRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrange(int lines);
    void retranslate();
    /// The buttons' symbols at the scale in force.
    void applyIcons();

    WeakStationRead m_store;
    QPointer<MobileDevicesState> m_state;
    QVBoxLayout* m_lines = nullptr;
    QWidget* m_titleBlock = nullptr;
    QWidget* m_actions = nullptr;
    QLabel* m_title = nullptr;
    ExpandAllToggle* m_toggle = nullptr;
    QLabel* m_toggleCaption = nullptr;
    QWidget* m_selectionBox = nullptr;
    QLabel* m_count = nullptr;
    QToolButton* m_clear = nullptr;
    AddDeviceButton* m_add = nullptr;
    QMenu* m_addMenu = nullptr;
    QToolButton* m_remove = nullptr;
    QToolButton* m_bulk = nullptr;
    DeviceSortMenu* m_sort = nullptr;
    RFUsageSummary* m_usage = nullptr;
    int m_arrangement = 0;
};
