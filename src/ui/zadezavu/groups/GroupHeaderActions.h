#pragma once

#include "devices/DeviceGroupStore.h"
#include "devices/GroupEditorRequest.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class DeviceGroupHeader;
struct DeviceGroupSection;
class QFrame;
class QMenu;
class QMimeData;
class QToolButton;
class StationRead;
class StationWrites;

/// What a list hands the header of one of its sections.
struct GroupHeaderInputs
{
    /// A list section's header: the station's faces, the section's group
    /// and devices, and the key of the list's collapsed sections.
    [[nodiscard]] static GroupHeaderInputs section(StationWrites* writes, const DeviceGroupSection& section,
                                                   bool collapsed, const QString& collapseKey);

    WeakStationRead store;
    /// The same station's writes: the menu's identify and LED colour, and drops.
    QPointer<StationWrites> writes;
    std::optional<DeviceGroup> group; ///< none: devices in no group, or the whole list
    QList<MobileDevice> devices;      ///< in display order
    bool collapsible = true;
    bool collapsed = false;
    std::optional<QString> titleOverride;
    std::optional<QString> scopeNote; ///< computed when absent
    /// The user-defaults key of the list's collapsed sections; ⌥-click writes it.
    std::optional<QString> collapseKey;
    /// With no group: the header is the edit-all header with this scope text.
    std::optional<QString> allScope;
    std::function<void(const QSet<qint64>&)> onBulkEdit;
    std::function<void(const GroupEditorRequest&)> onEdit;
    /// Whether the header takes drops itself; a list that drops onto its
    /// own section wrapper switches it off.
    bool takesDrops = true;
    /// Content right of the title (taken over by the header).
    QWidget* inlineContent = nullptr;
};

/// The header of one section of a station's device list with everything it
/// does: its summary and tips, ⌥-click over every section, the settings
/// button with the common settings of its devices, the group menu (identify
/// all, settings, bulk edit, LED colour, rename, colour, delete after a
/// confirmation) and dropped devices, which go to the end of its section.
/// Writes go one device after another through the store. GUI thread.
class GroupHeaderActions : public QObject
{
    Q_OBJECT
public:
    /// The header the lists place, with these actions attached.
    [[nodiscard]] static DeviceGroupHeader* make(GroupHeaderInputs inputs, QWidget* parent = nullptr);
    /// The actions of a header make() built; nothing for another header.
    [[nodiscard]] static GroupHeaderActions* of(const DeviceGroupHeader* header);

    /// The section's devices as they are now (new records, the same ones in
    /// the same order): its summary and actions follow them.
    void setDevices(QList<MobileDevice> devices);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString scopeNote() const;
    /// Absent without devices.
    [[nodiscard]] QToolButton* settingsButton() const { return m_settings; }
    /// Absent without a group.
    [[nodiscard]] QToolButton* menuButton() const { return m_menuButton; }
    [[nodiscard]] QMenu* menu() const { return m_menu; }
    /// The open settings popover; none while closed.
    [[nodiscard]] QFrame* settingsPopover() const { return m_popover; }
    void openSettings();

    void identifyAll();
    void setLED();
    void confirmDelete();
    void recolor(const QString& colorName);
    /// ⌥-click: every section collapses or expands through the collapse
    /// key; without a key only this one toggles.
    void toggleAllGroups();
    /// The drop of text items (or the running drag); false when it names no paired device.
    bool handleDrop(const QStringList& texts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GroupHeaderActions(GroupHeaderInputs inputs, DeviceGroupHeader* header);
    void buildMenu();
    void showSummary();
    [[nodiscard]] QColor tint() const;

    GroupHeaderInputs m_in;
    DeviceGroupHeader* m_header;
    QToolButton* m_settings = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QPointer<QFrame> m_popover;
};
