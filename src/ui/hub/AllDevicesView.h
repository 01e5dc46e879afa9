#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppModel;
class CollapsibleTileSection;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class StationRead;

/// The placeholder of an empty hub page: symbol, title, text, and the ways
/// to the network search and back home.
class EmptyHubState : public QWidget
{
    Q_OBJECT
public:
    /// app: not owned; it outlives the view.
    EmptyHubState(AppModel& app, const QString& icon, const QString& title, const QString& text,
                  QWidget* parent = nullptr);
};

/// The hub's "All devices" page: the tile-size control, every connected
/// live base station's tiles, then one collapsible section per family that
/// is switched on and holds devices (the families' hub sections from
/// FamilyViewRegistry, by rank, each with a keep-alive that counts the
/// family's viewer while it is shown), or the empty placeholder. A family's
/// own change refreshes its section alone; a change of what is shown (a
/// family's switch, a station's connection, the tile size, a family's first
/// or last device) lays the page out again in one pass. GUI thread.
class AllDevicesView : public QWidget
{
    Q_OBJECT
public:
    explicit AllDevicesView(const ShellContext& context, QWidget* parent = nullptr);
    ~AllDevicesView() override;

    /// The family sections shown, in order.
    [[nodiscard]] QList<CollapsibleTileSection*> sections() const;
    [[nodiscard]] CollapsibleTileSection* section(OtherSystemKind kind) const;
    /// The stations whose tiles are shown, in order.
    [[nodiscard]] QList<StationRead*> stations() const;
    [[nodiscard]] bool showsEmptyState() const;
    /// How often a family's section was brought up to date (tests).
    [[nodiscard]] int sectionRefreshes(OtherSystemKind kind) const { return m_sectionRefreshes.value(kind); }

private:
    void layOut();
    void familyChanged(OtherSystemKind kind);
    void refreshSection(OtherSystemKind kind);
    [[nodiscard]] QList<OtherSystemKind> shownFamilies() const;
    [[nodiscard]] QList<StationRead*> shownStations() const;
    void syncSizeButtons();

    /// Its tabs and application model are read; its manager goes on to the work's operations.
    ShellContext m_context;
    QList<QToolButton*> m_sizeButtons;
    QWidget* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_stationsLayout = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
    QList<WeakStationRead> m_stationKeys;
    QList<QWidget*> m_stationBlocks;
    QList<OtherSystemKind> m_shownFamilies;
    QHash<OtherSystemKind, QPointer<CollapsibleTileSection>> m_sections;
    qint64 m_tileSize = -1;
    QHash<OtherSystemKind, int> m_sectionRefreshes;
};
