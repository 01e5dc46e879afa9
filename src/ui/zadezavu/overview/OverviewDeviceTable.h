#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class BulkEditSheet;
class DeviceGroupHeader;
struct DeviceGroupSection;
class DeviceTableHeader;
class DeviceTableRow;
class DeviceTableRows;
class ExpandAllToggle;
class GroupEditorSheet;
struct GroupEditorRequest;
class HorizontalPin;
class HoverTracker;
class PinnedToViewport;
class QLabel;
class QMenu;
class QVBoxLayout;
class StationManager;
class StationRead;
class StationWrites;

/// The overview's compact table of the station's paired devices: a header
/// (expand-all switch, "Mobile Devices", the connected count, sort menu)
/// kept over the visible width, the device-table rows under the device
/// groups, whose collapsed sections are this page's own
/// ("groupsCollapsed.overview"). A click on a row unfolds its detail at
/// once; Tab and Shift-Tab carry a rename to the next or previous visible
/// row, skipping collapsed sections and ending at either end. The remove
/// button shows only on the row under the pointer. GUI thread; store and
/// manager not owned, the pin is the page's.
class OverviewDeviceTable : public QWidget
{
    Q_OBJECT
public:
    OverviewDeviceTable(StationWrites* writes, StationManager* manager, HorizontalPin* pin,
                        QWidget* parent = nullptr);
    ~OverviewDeviceTable() override;

    [[nodiscard]] PinnedToViewport* headerBar() const { return m_headerBar; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] ExpandAllToggle* expandAll() const { return m_toggle; }
    /// "No paired devices…"; hidden while there are devices.
    [[nodiscard]] QLabel* emptyText() const { return m_emptyText; }
    /// The column titles; hidden without devices.
    [[nodiscard]] DeviceTableHeader* columnHeader() const { return m_columns; }
    [[nodiscard]] DeviceTableRow* row(qint64 id) const;
    /// Row ids top to bottom as shown (collapsed sections left out).
    [[nodiscard]] QList<qint64> visibleOrder() const;
    /// Section titles top to bottom (none without groups).
    [[nodiscard]] QStringList sectionTitles() const;
    /// The section headers top to bottom (their pinned rows; none without groups).
    [[nodiscard]] QList<QWidget*> sectionHeaders() const { return m_sectionHeaders; }
    [[nodiscard]] QSet<qint64> expanded() const { return m_expanded; }
    [[nodiscard]] std::optional<qint64> renaming() const { return m_renaming; }
    [[nodiscard]] HoverTracker* hover() const { return m_hover; }

    /// Unfolds or folds one device's detail.
    void toggle(qint64 id, bool open);
    /// Opens (or, with nothing, closes) the name editor of a device.
    void setRenaming(std::optional<qint64> id);
    /// Collapses or opens a section (its key: the group id, or "ungrouped").
    void setSectionCollapsed(const QString& key, bool collapsed);
    /// The row's context menu (not shown; the caller owns it).
    [[nodiscard]] QMenu* makeContextMenu(qint64 id, QWidget* parent);
    /// Opens the group editor for the request (not while one is open).
    void openGroupEditor(const GroupEditorRequest& request);
    [[nodiscard]] GroupEditorSheet* groupEditor() const;

public Q_SLOTS:
    void rebuild();

protected:
    void changeEvent(QEvent* event) override;

private:
    void syncRows();
    void renameStep(qint64 from, int by);
    void updateLevels();
    void wireRow(DeviceTableRow* row);
    void retranslate();
    [[nodiscard]] DeviceGroupHeader* sectionHeader(const DeviceGroupSection& section, bool collapsed);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    QPointer<HorizontalPin> m_pin;
    QPointer<GroupEditorSheet> m_groupEditor;
    QPointer<BulkEditSheet> m_bulk;
    HoverTracker* m_hover = nullptr;
    QVBoxLayout* m_list = nullptr;
    PinnedToViewport* m_headerBar = nullptr;
    ExpandAllToggle* m_toggle = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_emptyText = nullptr;
    DeviceTableHeader* m_columns = nullptr;
    DeviceTableRows* m_table = nullptr;
    QList<QWidget*> m_sectionHeaders;
    QSet<qint64> m_expanded;
    std::optional<qint64> m_renaming;
};
