#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class ActivitySpinner;
class HoverFlag;
class QMenu;
class QScrollArea;
class StationManager;
class StationRead;
class StationWrites;

/// The remove button of a device row: a trash icon (or "Unpair" with a
/// label) that opens a question beside it; its Remove unpairs the device
/// through the store (which releases the device's links first) and closes
/// the question when the request returned, whatever its outcome. Remove
/// is disabled while the unpair runs or the station is read-only. The
/// button is drawn only while `visible` or while its question is open.
/// GUI thread.
class RowRemoveButton : public QToolButton
{
    Q_OBJECT
public:
    /// writes: not owned.
    RowRemoveButton(StationWrites* writes, bool showsLabel, QWidget* parent = nullptr);
    /// An open question goes first: its end tells a button that is no more otherwise.
    ~RowRemoveButton() override;
    void setDevice(const MobileDevice& device);
    /// Whether the button shows while its question is closed.
    void setShownWhenIdle(bool shown);
    [[nodiscard]] bool isShownNow() const { return m_shownWhenIdle || m_confirming; }
    /// The open question, or nullptr.
    [[nodiscard]] QFrame* popover() const { return m_popover; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_remove; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    /// The open question's title and text, which scroll where the window is
    /// lower than they are; its buttons stay below them.
    [[nodiscard]] QScrollArea* questionScroll() const { return m_scroll; }
    [[nodiscard]] bool working() const { return m_working; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openQuestion();
    /// Sizes the open question to its title and text, as high as the window
    /// lets it, and places it beside the button.
    void fitQuestion();
    void refreshFace();
    void refreshRemove();
    void removeNow();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;
    bool m_showsLabel;
    bool m_shownWhenIdle = true;
    bool m_working = false;
    bool m_confirming = false;
    QPointer<QFrame> m_popover;
    QPointer<QPushButton> m_remove;
    QPointer<QPushButton> m_cancel;
    QPointer<QLabel> m_message;
    QPointer<QScrollArea> m_scroll;
    QPointer<ActivitySpinner> m_spinner;
};

/// A row's remove button that shows only while the pointer is over the row
/// (and stays while its question is open).
class HoverRemoveButton : public RowRemoveButton
{
    Q_OBJECT
public:
    /// flag: the row's hover flag, not owned (nothing: hidden until one is set).
    HoverRemoveButton(StationWrites* writes, HoverFlag* flag, QWidget* parent = nullptr);
    void setFlag(HoverFlag* flag);

private:
    QPointer<HoverFlag> m_flag;
};

/// The four move commands of a device menu ("Move up", "Move down", "Move to
/// top", "Move to bottom") over the store's own device order; nothing is
/// sent to the station.
namespace DeviceMoveMenuItems {
void addTo(QMenu& menu, StationWrites* writes, const QList<qint64>& ids);
}

/// "Sort" with the orders of DeviceSort as a menu; sorting changes the
/// application's own order of the station's devices.
class DeviceSortMenu : public QToolButton
{
    Q_OBJECT
public:
    explicit DeviceSortMenu(StationWrites* writes, QWidget* parent = nullptr);
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<StationWrites> m_writes;
};

/// A device's firmware warning: a progress ring while an update runs
/// (1–99 %), else an orange warning sign; nothing without a warning. A click
/// opens the station's firmware page.
class FirmwareBadge : public QToolButton
{
    Q_OBJECT
public:
    /// store, manager: not owned; manager may be null (then a click does nothing).
    FirmwareBadge(StationRead* store, StationManager* manager, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    void setManager(StationManager* manager);
    /// The running update's percentage, or nothing while the sign shows.
    [[nodiscard]] std::optional<qint64> progress() const { return m_progress; }
    [[nodiscard]] bool showsWarning() const { return m_warning.has_value(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WeakStationRead m_store;
    QPointer<StationManager> m_manager;
    std::optional<QString> m_warning;
    std::optional<qint64> m_progress;
};
