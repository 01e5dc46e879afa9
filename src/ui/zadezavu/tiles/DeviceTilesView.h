#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class AppSettings;
class BatterySummary;
class BulkEditSheet;
class CollapsibleTileSection;
class DeviceGroupHeader;
struct DeviceGroupSection;
class DeviceTile;
class GroupEditorSheet;
class OtherStationTiles;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StationManager;
class StationRead;
class StationWrites;

/// The Device View of one base station: header (title, connection count,
/// battery summary, tile size), the station's devices as tiles in the
/// application's device groups (or one all-devices section), the other
/// families' sections (FamilyViewRegistry), each keeping its family's loop
/// alive while shown, and the temperatures pinned below. Tiles are made once per device and
/// moved between sections; a device's values update its tile in place.
/// Double-click opens the device on the Mobile Devices page, a tile dragged
/// onto another moves it there (and into that device's group), Tab in a
/// tile's name editor goes on to the next visible tile. GUI thread.
class DeviceTilesView : public QWidget
{
    Q_OBJECT
public:
    /// writes and manager: not owned; settings must outlive the view.
    DeviceTilesView(StationWrites* writes, StationManager* manager, AppSettings& settings,
                    QWidget* parent = nullptr);
    ~DeviceTilesView() override;

    /// The tile of a device while it is shown.
    [[nodiscard]] DeviceTile* tile(qint64 id) const;
    /// Ids of the tiles shown, in order.
    [[nodiscard]] QList<qint64> shownTiles() const;
    /// The device ids in the order the tiles can be seen (collapsed groups left out).
    [[nodiscard]] QList<qint64> visibleOrder() const;
    /// The device whose name editor is open.
    [[nodiscard]] std::optional<qint64> editingNameId() const { return m_editingId; }
    void renameStep(qint64 from, int step);
    /// Double-click: hands the device to the Mobile Devices page.
    void openDevice(qint64 id);
    /// A text dropped onto a device's tile; false when refused.
    bool dropText(qint64 target, const QString& text);

    // Parts, for tests and pictures.
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QLabel* emptyLabel() const;
    /// The texts of the main area's group headers, summary rows and empty notes.
    [[nodiscard]] QStringList mainTexts() const;
    [[nodiscard]] CollapsibleTileSection* section(const QString& id) const;
    [[nodiscard]] QWidget* temperatures() const;
    [[nodiscard]] OtherStationTiles* otherStations() const { return m_others; }
    /// The tile-size buttons, smallest tiles first.
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizeButtons; }

    /// Whether a family's section is shown: not on an offline station for a
    /// family hidden there, with the section's Device View switch on, the
    /// family switched on, and devices to show.
    [[nodiscard]] static bool showsSection(OtherSystemKind kind, bool setting, bool hasDevices,
                                           bool offlineStation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshHeader();
    void rebuildMain();
    /// The header of one section of the main list, with its actions.
    DeviceGroupHeader* sectionHeader(const DeviceGroupSection& section, bool collapsed, QWidget* box);
    void refreshSections();
    void setAllGroups(bool collapsed);
    void collapsedChanged();
    [[nodiscard]] DeviceTile* tileFor(qint64 id);
    [[nodiscard]] QWidget* tileGrid(const QList<qint64>& ids, const std::optional<QColor>& color,
                                    QWidget* parent);
    [[nodiscard]] QString structure() const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    QPointer<BulkEditSheet> m_bulk;
    QPointer<GroupEditorSheet> m_groupEditor;
    AppSettings& m_settings;

    QLabel* m_count = nullptr;
    BatterySummary* m_battery = nullptr;
    QList<QAbstractButton*> m_sizeButtons;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_main = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    OtherStationTiles* m_others = nullptr;
    /// The families' sections (FamilyViewRegistry) while shown.
    QHash<OtherSystemKind, QPointer<CollapsibleTileSection>> m_sections;
    QWidget* m_tempsBar = nullptr;
    QPointer<CollapsibleTileSection> m_temps;

    QHash<qint64, QPointer<DeviceTile>> m_tiles;
    QString m_shownStructure;
    QString m_collapsedRaw;
    std::optional<qint64> m_editingId;
    QPoint m_pressAt;
    qint64 m_pressed = -1;
};
