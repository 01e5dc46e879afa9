#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppSettings;
class CollapsibleTileSection;
class DeviceTile;
class OtherStationBlock;
class QVBoxLayout;
class StationManager;
class StationRead;

/// On a live base station's Device View, the paired devices of every other
/// connected live base station (one block per station, in tab order), so
/// that all devices of the show are on one page. Nothing while the setting
/// is off or the shown station is an offline one. Blocks are kept while
/// their station stays and follow its changes themselves. GUI thread.
class OtherStationTiles : public QWidget
{
    Q_OBJECT
public:
    /// shown and manager: not owned; settings must outlive the view.
    OtherStationTiles(StationRead* shown, StationManager* manager, AppSettings& settings,
                      QWidget* parent = nullptr);
    ~OtherStationTiles() override;

    /// The blocks shown, in order.
    [[nodiscard]] QList<OtherStationBlock*> blocks() const;
    [[nodiscard]] OtherStationBlock* block(const StationRead* station) const;

private:
    void refresh();
    void watchStations();
    [[nodiscard]] QList<StationRead*> others() const;

    WeakStationRead m_shown;
    QPointer<StationManager> m_manager;
    AppSettings& m_settings;
    QVBoxLayout* m_layout = nullptr;
    QList<QPointer<OtherStationBlock>> m_blocks;
    /// Holds the connections to the stations of the current tab list.
    QObject* m_watch = nullptr;
};

/// One other station's devices, read only, as a collapsible section keyed
/// by its host: a caption naming the station, then its tiles in its own
/// device groups. A double click on a tile makes that station the active
/// tab and opens the device on its Mobile Devices page. GUI thread.
class OtherStationBlock : public QWidget
{
    Q_OBJECT
public:
    /// station and manager: not owned.
    OtherStationBlock(StationRead* station, StationManager* manager, AppSettings& settings,
                      QWidget* parent = nullptr);
    ~OtherStationBlock() override;

    [[nodiscard]] StationRead* station() const { return m_station; }
    [[nodiscard]] CollapsibleTileSection* section() const { return m_section; }
    /// The tiles shown (none while folded), in order.
    [[nodiscard]] QList<DeviceTile*> tiles() const;
    /// The texts of the group headers ("Band", "2 devices"…) and the caption.
    [[nodiscard]] QStringList texts() const;
    /// The double-click action.
    void open(qint64 mtUid);

    /// The section's header follows the station's name and devices.
    void refreshHeader();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QWidget* buildContent();
    [[nodiscard]] QWidget* grid(const QList<qint64>& ids, const std::optional<QColor>& color,
                                QWidget* parent);
    [[nodiscard]] QString structure() const;
    void rebuildContent();

    WeakStationRead m_station;
    QPointer<StationManager> m_manager;
    AppSettings& m_settings;
    CollapsibleTileSection* m_section = nullptr;
    QPointer<QWidget> m_content;
    QString m_shownStructure;
};
