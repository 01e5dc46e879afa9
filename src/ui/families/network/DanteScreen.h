#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/dante/network/DanteRecords.h"
#include "zadezavu/store/StationFaces.h"

#include <QString>
#include <QWidget>
#include <memory>

class ActivitySpinner;
class DanteClockPanel;
class DanteDeviceTable;
class DanteManager;
class DanteRoutingPanel;
class OtherSystems;
class QLabel;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class ShellSymbol;
class AppModel;
class StationTabs;
class SystemAccessPicker;
class StationRead;

/// The Dante family's page: a read-only view of the Dante network. Header
/// (title, access picker, discovery spinner, "Search again", "Open Dante
/// Controller"), a banner naming the access mode, and three tabs kept in
/// "dante.tab": the device table, the routing panel and the clock panel.
/// While it is on screen it counts as a viewer of the Dante discovery (the
/// count changes from queued calls, never inside the show or hide
/// notification). It decides which device is an open Zadezavu base station,
/// so the table can switch to it. GUI thread.
class DanteScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class Tab : quint8 { devices, routing, clock };
    static inline const QString kTabKey = QStringLiteral("dante.tab");

    /// Not owned; all outlive the page.
    DanteScreen(StationTabs& tabs, AppModel& app, DanteManager& dante, OtherSystems& systems,
                QWidget* parent = nullptr);
    ~DanteScreen() override;

    /// The stored tab; anything but "devices", "routing" or "clock" is the device table.
    [[nodiscard]] static Tab storedTab();
    [[nodiscard]] static QString rawValue(Tab tab);
    [[nodiscard]] Tab tab() const { return m_tab; }
    /// Shows a tab and stores it.
    void chooseTab(Tab tab);

    /// Offline while the family is switched off, else its access mode.
    [[nodiscard]] SystemAccess access() const;

    /// The open live station the device is (see DanteStationMatch).
    [[nodiscard]] ReadTab zadezavuStation(const DanteDevice& device) const;
    [[nodiscard]] bool isZadezavu(const DanteDevice& device) const;
    /// Activates the station and leaves the Dante page for it.
    void open(const ReadTab& station);

    [[nodiscard]] QTabBar* tabBar() const { return m_tabs; }
    [[nodiscard]] QPushButton* searchAgain() const { return m_search; }
    [[nodiscard]] QPushButton* controllerButton() const { return m_controller; }
    [[nodiscard]] ActivitySpinner* spinner() const { return m_spinner; }
    [[nodiscard]] QString bannerText() const;
    /// The banner's warning mark (the manager's last message as its tip).
    [[nodiscard]] QWidget* bannerWarning() const;
    /// The content of the tab shown; one of them, the others nothing.
    [[nodiscard]] DanteDeviceTable* deviceTable() const { return m_table; }
    [[nodiscard]] DanteRoutingPanel* routingPanel() const { return m_routing; }
    [[nodiscard]] DanteClockPanel* clockPanel() const { return m_clock; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslate();
    void refresh();
    void showContent();
    void countViewer(bool viewing);

    StationTabs& m_stations;
    AppModel& m_app;
    DanteManager& m_dante;
    OtherSystems& m_systems;
    Tab m_tab;
    QString m_filter;
    bool m_viewing = false;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_controller = nullptr;
    QWidget* m_banner = nullptr;
    ShellSymbol* m_bannerSymbol = nullptr;
    QLabel* m_bannerText = nullptr;
    ShellSymbol* m_bannerWarning = nullptr;
    QTabBar* m_tabs = nullptr;
    QVBoxLayout* m_content = nullptr;
    DanteDeviceTable* m_table = nullptr;
    DanteRoutingPanel* m_routing = nullptr;
    DanteClockPanel* m_clock = nullptr;
};
