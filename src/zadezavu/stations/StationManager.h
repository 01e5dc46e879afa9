#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"
#include "shell/AppModel.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/SelfCheckLaunch.h"
#include "zadezavu/stations/StationTabs.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

class OfflineStation;
class StationRead;
class ZadezavuStore;

/// The open base-station tabs (one ZadezavuStore each), the tab on screen and
/// the sheets that add a tab. It keeps the tab list in the user defaults
/// ("stations" for the real tabs' hosts, "offlineStations" for the offline
/// stations' UUIDs), reopens and reconnects it at start-up (restore()), keeps
/// one tab per base station and files a typed password under the station's
/// serial once it is known.
///
/// Where the main window is, its other sheets and the page zoom belong to the
/// application model (app()); the names the window's navigation had here stay
/// as forwarders to it, and new code calls the model. What a tab change does
/// to the navigation (a family's tab brings its page back, activating a tab
/// closes the page over it) the manager does through the model.
///
/// Tabs are shared: the manager holds each store while it is a tab; a
/// closed tab's store goes once nobody else holds it (deleted from the
/// event loop, so a signal of the store may close its own tab).
///
/// Subsystems built later plug in through hooks (self-check harnesses, the
/// firmware check, setup export, device-group import); unset hooks do nothing.
///
/// Thread: the GUI thread.
class StationManager : public StationTabs
{
    Q_OBJECT
public:
    /// A tab's handle, which opens every face of its store: what makes and
    /// wires tabs holds it, a reader the tab as a ReadTab (tabs()).
    using StorePtr = std::shared_ptr<ZadezavuStore>;
    enum class SidebarVisibility : quint8 { all, detailOnly };

    static inline const QString kLastHostKey = QStringLiteral("lastHost");
    static inline const QString kRememberPasswordKey = QStringLiteral("rememberPassword");
    static constexpr qint64 kAdoptPollMs = 500;
    static constexpr int kAdoptChecks = 40;

    /// With an application model of its own.
    explicit StationManager(QObject* parent = nullptr);
    /// Over the application's model (not owned; it outlives the manager).
    explicit StationManager(AppModel& app, QObject* parent = nullptr);
    ~StationManager() override;

    /// Where the main window is, its sheets and the page zoom.
    [[nodiscard]] AppModel& app() const override { return *m_app; }
    /// The manager whose tabs these are (it is their one implementation):
    /// what opens, wires and closes tabs reaches it from the tabs a shell
    /// context carries; a reader, to which this is a class without its
    /// header, holds the tabs alone.
    [[nodiscard]] static StationManager& of(StationTabs& tabs);

    /// A new empty tab model (owned by the returned pointer).
    [[nodiscard]] static StorePtr makeStore();

    // ---- tabs ------------------------------------------------------------------
    [[nodiscard]] const QList<StorePtr>& stations() const { return m_stations; }
    [[nodiscard]] QList<ReadTab> tabs() const override;
    [[nodiscard]] std::optional<QUuid> activeId() const override { return m_activeId; }
    void setActiveId(std::optional<QUuid> id);
    [[nodiscard]] std::optional<QUuid> lastOnlineId() const { return m_lastOnlineId; }
    /// The tab on screen: the one named by activeId, else the first.
    [[nodiscard]] StorePtr active() const;
    /// Real tabs, then offline tabs, each in list order.
    [[nodiscard]] QList<StorePtr> orderedStations() const;
    /// orderedStations() without empty, unconnected real tabs.
    [[nodiscard]] QList<StorePtr> listedStations() const;
    [[nodiscard]] StorePtr lastOnlineStation() const;
    [[nodiscard]] QList<StorePtr> connectedRealStations() const;
    [[nodiscard]] StorePtr station(const QUuid& id) const;
    /// The handle of the tab whose read face this is; nullptr for none (what
    /// wires a tab's pages opens it so).
    [[nodiscard]] StorePtr station(const StationRead* tab) const;
    [[nodiscard]] bool contains(const StationRead* store) const;
    // The same tabs as a reader holds them, no handle among them.
    [[nodiscard]] ReadTab activeTab() const override;
    [[nodiscard]] QList<ReadTab> listedTabs() const override;
    [[nodiscard]] QList<ReadTab> connectedRealTabs() const override;

    /// While one lives, the tabs change as always (each added, made active,
    /// closed and saved in turn) but the manager tells its readers only as
    /// the last one ends, once: stationsChanged() when the list changed,
    /// then activeIdChanged() when another tab is on screen than at the
    /// start. Work that opens many tabs so has the page of the last one
    /// built and the list read once, not once per tab. GUI thread.
    ///
    ///     const StationManager::Batch batch(manager);
    ///     for (...) manager.add(store, true);
    class Batch
    {
    public:
        explicit Batch(StationManager& manager);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QPointer<StationManager> m_manager;
    };

    void add(StorePtr store, bool persist);
    /// A tab of the offline station; the device groups of the setup it was
    /// planned from go to its key through the group importer.
    StorePtr addOffline(std::shared_ptr<OfflineStation> station, const std::optional<SetupFile>& setup);
    /// Closes a tab: deletes an offline station's file, disconnects, saves.
    void remove(const StorePtr& store);
    void activate(const StorePtr& store);
    /// activate() of the tab whose read face this is.
    void activate(const StationRead& tab) override;
    /// setActiveId() of the tab whose read face this is.
    void select(const StationRead& tab) override;
    void selectAdjacent(int step);
    void openConnect(const QString& prefill) override;
    void toggleSidebar();
    /// Writes "stations" and "offlineStations"; starts the password adoption of connected tabs.
    void save();

    // ---- sidebar and the sheets that add a tab ----------------------------------------
    [[nodiscard]] SidebarVisibility sidebarVisibility() const { return m_sidebarVisibility; }
    [[nodiscard]] bool showAddStation() const { return m_showAddStation; }
    void setShowAddStation(bool on) { setFlag(m_showAddStation, on); }
    [[nodiscard]] bool showNewOffline() const { return m_showNewOffline; }
    void setShowNewOffline(bool on) { setFlag(m_showNewOffline, on); }

    // ---- forwarders to the application model (new code calls app()) ------------------------
    [[nodiscard]] AppSection section() const { return m_app->section(); }
    void setSection(AppSection section) { m_app->setSection(section); }
    [[nodiscard]] std::optional<OtherSystemKind> otherSystem() const { return m_app->otherSystem(); }
    void setOtherSystem(std::optional<OtherSystemKind> kind) { m_app->setOtherSystem(kind); }
    [[nodiscard]] std::optional<FreqPage> freqPage() const { return m_app->freqPage(); }
    void setFreqPage(std::optional<FreqPage> page) { m_app->setFreqPage(page); }
    [[nodiscard]] std::optional<HubPage> hubPage() const { return m_app->hubPage(); }
    void setHubPage(std::optional<HubPage> page) { m_app->setHubPage(page); }
    [[nodiscard]] bool showNetworkSearch() const { return m_app->showNetworkSearch(); }
    void setShowNetworkSearch(bool on) { m_app->setShowNetworkSearch(on); }
    [[nodiscard]] bool showPlanned() const { return m_app->showPlanned(); }
    void setShowPlanned(bool on) { m_app->setShowPlanned(on); }
    [[nodiscard]] bool showSync() const { return m_app->showSync(); }
    void setShowSync(bool on) { m_app->setShowSync(on); }
    [[nodiscard]] std::optional<OfflineSyncRequest> syncRequest() const { return m_app->syncRequest(); }
    void setSyncRequest(std::optional<OfflineSyncRequest> request)
    {
        m_app->setSyncRequest(std::move(request));
    }
    [[nodiscard]] const QMap<QString, double>& zoom() const { return m_app->zoom(); }
    [[nodiscard]] QString zoomKey(AppSection section) const { return m_app->zoomKey(section); }
    [[nodiscard]] QString currentZoomKey() const { return m_app->currentZoomKey(); }
    [[nodiscard]] double zoomLevel(const QString& key) const { return m_app->zoomLevel(key); }
    void setZoom(double factor, const QString& key) { m_app->setZoom(factor, key); }
    void resetAllZoom() { m_app->resetAllZoom(); }

    // ---- start-up ------------------------------------------------------------------
    /// Reopens the last run's tabs and connects those with a stored password,
    /// one after another (or hands the launch to a self-check). Once only:
    /// nothing when tabs exist.
    QCoro::Task<> restore();

    // ---- one tab per base station ----------------------------------------------------
    /// The station's serial: from its identity, else (not connected) the one
    /// remembered for its host; trimmed, upper case, empty when unknown.
    [[nodiscard]] QString serialKey(const ZadezavuStore& store) const;
    /// The open real tab reaching this host or serial.
    [[nodiscard]] StorePtr existingStation(const std::optional<QString>& host,
                                           const std::optional<QString>& serial,
                                           const StationRead* excluding) const;
    [[nodiscard]] ReadTab existingTab(const std::optional<QString>& host,
                                      const std::optional<QString>& serial,
                                      const StationRead* excluding) const override;
    void switchToExisting(const StorePtr& existing, const StorePtr& discarding);
    /// After a connection by hand: merges the tab into, or switches to, an
    /// open tab of the same station. True when it did.
    bool resolveDuplicate(const StorePtr& store);
    /// Files the remembered password under the serial once the identity is read.
    void adoptPasswordWhenReady(const StorePtr& store);
    [[nodiscard]] bool isAdopting(const QUuid& id) const { return m_adoptedStores.contains(id); }

    // ---- offline copy -------------------------------------------------------------------
    /// A new offline tab planned from the station's setup; nothing when no copy was made.
    StorePtr createOfflineCopy(const StorePtr& store, const std::optional<QString>& name,
                               const std::optional<QString>& colorName);

    // ---- hooks of subsystems built elsewhere ------------------------------------------------
    using SetupExporter = std::function<std::expected<QByteArray, QString>(const StationRead&)>;
    using GroupImporter = std::function<void(const SetupFile& setup, const StationRead& store)>;
    void setSelfCheckRunner(SelfCheckRunner runner) { m_selfCheckRunner = std::move(runner); }
    void setFirmwareCheck(std::function<void()> check) { m_firmwareCheck = std::move(check); }
    void setSetupExporter(SetupExporter exporter) { m_setupExporter = std::move(exporter); }
    void setGroupImporter(GroupImporter importer) { m_groupImporter = std::move(importer); }

    /// Saves the offline stations at once (the application's quit).
    void saveOfflineStationsNow();

Q_SIGNALS:
    /// showAddStation or showNewOffline changed.
    void sheetsChanged();
    void sidebarVisibilityChanged();

private:
    StationManager(AppModel* app, QObject* parent);
    [[nodiscard]] static bool isReal(const StationRead& store);
    [[nodiscard]] static QString hostText(const ZadezavuStore& store);
    [[nodiscard]] static bool isEmptyUnconnected(const ZadezavuStore& store);
    [[nodiscard]] QString hostKey(const ZadezavuStore& store) const;
    [[nodiscard]] qsizetype indexOf(const QUuid& id) const;
    void onActiveIdSet();
    /// stationsChanged() now, or as the batch ends.
    void tellStations();
    /// activeIdChanged() now, or as the batch ends.
    void tellActive();
    void endBatch();
    void setFlag(bool& flag, bool on);
    void discard(const StorePtr& store);
    void ensureOneTab();
    [[nodiscard]] QStringList mergeDuplicates(const QHash<QString, QString>& serialSnapshot);
    [[nodiscard]] bool preferKeeping(const ZadezavuStore& candidate, const ZadezavuStore& existing,
                                     const QString& lastKey) const;
    [[nodiscard]] bool runSelfCheck();
    void loadSavedOfflineTabs();
    [[nodiscard]] static bool madiPresent(const StationRead& store, int number);
    static QCoro::Task<> adoptLoop(QPointer<StationManager> self, std::weak_ptr<ZadezavuStore> store,
                                   QUuid id);

    QList<StorePtr> m_stations;
    std::optional<QUuid> m_activeId;
    std::optional<QUuid> m_lastOnlineId;
    AppModel* m_app;
    SidebarVisibility m_sidebarVisibility = SidebarVisibility::all;
    bool m_showAddStation = false;
    bool m_showNewOffline = false;
    QSet<QUuid> m_adoptedStores;
    bool m_restoring = false;
    int m_batches = 0;
    bool m_stationsHeld = false;
    bool m_activeHeld = false;
    std::optional<QUuid> m_activeBeforeBatch;

    SelfCheckRunner m_selfCheckRunner;
    std::function<void()> m_firmwareCheck;
    SetupExporter m_setupExporter;
    GroupImporter m_groupImporter;
};
