#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/stations/PageZoomMemory.h"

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
class ZadezavuStore;

/// A request to send an offline station's plan to a real one (the sheet's identity and source tab).
struct OfflineSyncRequest
{
    QUuid id = QUuid::createUuid();
    std::shared_ptr<ZadezavuStore> source;
};

/// What a self-check launch hands its harness.
struct SelfCheckLaunch
{
    QString switchName; ///< the environment variable that started it
    QString value;      ///< its value: the report folder (a file for the page-scroll check)
    /// The rubber-band check on real pages: the family and its test space.
    std::optional<OtherSystemKind> system;
    QString space;
};

/// The application's root model: the open base-station tabs (one
/// ZadezavuStore each), the tab on screen, the navigation state of the main
/// window, the flags of the application's sheets and the remembered page
/// zoom. It keeps the tab list in the user defaults ("stations" for the real
/// tabs' hosts, "offlineStations" for the offline stations' UUIDs), reopens
/// and reconnects it at start-up (restore()), keeps one tab per base station
/// and files a typed password under the station's serial once it is known.
///
/// Tabs are shared: the manager holds each store while it is a tab; a
/// closed tab's store goes once nobody else holds it (deleted from the
/// event loop, so a signal of the store may close its own tab).
///
/// Subsystems built later plug in through hooks (self-check harnesses, the
/// firmware check, setup export, device-group import); unset hooks do nothing.
///
/// Thread: the GUI thread.
class StationManager : public QObject
{
    Q_OBJECT
public:
    using StorePtr = std::shared_ptr<ZadezavuStore>;
    enum class SidebarVisibility : quint8 { all, detailOnly };

    static inline const QString kSavedKey = QStringLiteral("stations");
    static inline const QString kOfflineKey = QStringLiteral("offlineStations");
    static inline const QString kLastHostKey = QStringLiteral("lastHost");
    static inline const QString kRememberPasswordKey = QStringLiteral("rememberPassword");
    static constexpr qint64 kAdoptPollMs = 500;
    static constexpr int kAdoptChecks = 40;

    /// The self-check switches, in the order restore() tries them.
    [[nodiscard]] static const QStringList& selfCheckSwitches();

    explicit StationManager(QObject* parent = nullptr);
    ~StationManager() override;

    /// The instance made last, while it lives (code without a reference to it).
    [[nodiscard]] static StationManager* current();
    /// A new empty tab model (owned by the returned pointer).
    [[nodiscard]] static StorePtr makeStore();

    // ---- tabs ------------------------------------------------------------------
    [[nodiscard]] const QList<StorePtr>& stations() const { return m_stations; }
    [[nodiscard]] std::optional<QUuid> activeId() const { return m_activeId; }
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
    [[nodiscard]] bool contains(const ZadezavuStore* store) const;

    void add(StorePtr store, bool persist);
    /// A tab of the offline station; the device groups of the setup it was
    /// planned from go to its key through the group importer.
    StorePtr addOffline(std::shared_ptr<OfflineStation> station, const std::optional<SetupFile>& setup);
    /// Closes a tab: deletes an offline station's file, disconnects, saves.
    void remove(const StorePtr& store);
    void activate(const StorePtr& store);
    void selectAdjacent(int step);
    void openConnect(const QString& prefill);
    void toggleSidebar();
    /// Writes "stations" and "offlineStations"; starts the password adoption of connected tabs.
    void save();

    // ---- navigation and sheets ----------------------------------------------------
    [[nodiscard]] SidebarVisibility sidebarVisibility() const { return m_sidebarVisibility; }
    [[nodiscard]] AppSection section() const { return m_section; }
    /// Also clears the family, frequency and hub page (even for the same section).
    void setSection(AppSection section);
    [[nodiscard]] std::optional<OtherSystemKind> otherSystem() const { return m_otherSystem; }
    void setOtherSystem(std::optional<OtherSystemKind> kind);
    [[nodiscard]] std::optional<FreqPage> freqPage() const { return m_freqPage; }
    void setFreqPage(std::optional<FreqPage> page);
    [[nodiscard]] std::optional<HubPage> hubPage() const { return m_hubPage; }
    void setHubPage(std::optional<HubPage> page);

    [[nodiscard]] bool showNetworkSearch() const { return m_showNetworkSearch; }
    void setShowNetworkSearch(bool on) { setFlag(m_showNetworkSearch, on); }
    [[nodiscard]] bool showAddStation() const { return m_showAddStation; }
    void setShowAddStation(bool on) { setFlag(m_showAddStation, on); }
    [[nodiscard]] bool showPlanned() const { return m_showPlanned; }
    void setShowPlanned(bool on) { setFlag(m_showPlanned, on); }
    [[nodiscard]] bool showSync() const { return m_showSync; }
    void setShowSync(bool on) { setFlag(m_showSync, on); }
    [[nodiscard]] bool showNewOffline() const { return m_showNewOffline; }
    void setShowNewOffline(bool on) { setFlag(m_showNewOffline, on); }
    [[nodiscard]] std::optional<OfflineSyncRequest> syncRequest() const { return m_syncRequest; }
    void setSyncRequest(std::optional<OfflineSyncRequest> request);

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
                                           const ZadezavuStore* excluding) const;
    void switchToExisting(const StorePtr& existing, const StorePtr& discarding);
    /// After a connection by hand: merges the tab into, or switches to, an
    /// open tab of the same station. True when it did.
    bool resolveDuplicate(const StorePtr& store);
    /// Files the remembered password under the serial once the identity is read.
    void adoptPasswordWhenReady(const StorePtr& store);
    [[nodiscard]] bool isAdopting(const QUuid& id) const { return m_adoptedStores.contains(id); }

    // ---- page zoom --------------------------------------------------------------------
    [[nodiscard]] const QMap<QString, double>& zoom() const { return m_zoom.levels(); }
    [[nodiscard]] QString zoomKey(AppSection section) const;
    [[nodiscard]] QString currentZoomKey() const;
    [[nodiscard]] double zoomLevel(const QString& key) const { return m_zoom.level(key); }
    void setZoom(double factor, const QString& key) { m_zoom.set(factor, key); }
    void resetAllZoom() { m_zoom.resetAll(); }

    // ---- offline copy -------------------------------------------------------------------
    /// A new offline tab planned from the station's setup; nothing when no copy was made.
    StorePtr createOfflineCopy(const StorePtr& store, const std::optional<QString>& name,
                               const std::optional<QString>& colorName);

    // ---- hooks of subsystems built elsewhere ------------------------------------------------
    using SelfCheckRunner = std::function<void(StationManager&, const SelfCheckLaunch&)>;
    using SetupExporter = std::function<std::expected<QByteArray, QString>(const ZadezavuStore&)>;
    using GroupImporter = std::function<void(const SetupFile& setup, const ZadezavuStore& store)>;
    void setSelfCheckRunner(SelfCheckRunner runner) { m_selfCheckRunner = std::move(runner); }
    void setFirmwareCheck(std::function<void()> check) { m_firmwareCheck = std::move(check); }
    void setSetupExporter(SetupExporter exporter) { m_setupExporter = std::move(exporter); }
    void setGroupImporter(GroupImporter importer) { m_groupImporter = std::move(importer); }

    /// Saves the offline stations at once (the application's quit).
    void saveOfflineStationsNow();

Q_SIGNALS:
    void stationsChanged();
    void activeIdChanged();
    void navigationChanged();
    void sheetsChanged();
    void zoomChanged();
    void sidebarVisibilityChanged();

private:
    [[nodiscard]] static bool isReal(const ZadezavuStore& store);
    [[nodiscard]] static QString hostText(const ZadezavuStore& store);
    [[nodiscard]] static bool isEmptyUnconnected(const ZadezavuStore& store);
    [[nodiscard]] QString hostKey(const ZadezavuStore& store) const;
    [[nodiscard]] qsizetype indexOf(const QUuid& id) const;
    void onActiveIdSet();
    void clearPages();
    void setFlag(bool& flag, bool on);
    void discard(const StorePtr& store);
    void ensureOneTab();
    [[nodiscard]] QStringList mergeDuplicates(const QHash<QString, QString>& serialSnapshot);
    [[nodiscard]] bool preferKeeping(const ZadezavuStore& candidate, const ZadezavuStore& existing,
                                     const QString& lastKey) const;
    static void transferNickname(const QString& from, const QString& to);
    [[nodiscard]] bool runSelfCheck();
    void loadSavedOfflineTabs();
    [[nodiscard]] static bool madiPresent(const ZadezavuStore& store, int number);
    static QCoro::Task<> adoptLoop(QPointer<StationManager> self, std::weak_ptr<ZadezavuStore> store,
                                   QUuid id);

    QList<StorePtr> m_stations;
    std::optional<QUuid> m_activeId;
    std::optional<QUuid> m_lastOnlineId;
    SidebarVisibility m_sidebarVisibility = SidebarVisibility::all;
    AppSection m_section = AppSection::overview;
    std::optional<OtherSystemKind> m_otherSystem;
    std::optional<FreqPage> m_freqPage;
    std::optional<HubPage> m_hubPage;
    bool m_showNetworkSearch = false;
    bool m_showAddStation = false;
    bool m_showPlanned = false;
    bool m_showSync = false;
    bool m_showNewOffline = false;
    std::optional<OfflineSyncRequest> m_syncRequest;
    PageZoomMemory m_zoom;
    QSet<QUuid> m_adoptedStores;
    bool m_restoring = false;

    SelfCheckRunner m_selfCheckRunner;
    std::function<void()> m_firmwareCheck;
    SetupExporter m_setupExporter;
    GroupImporter m_groupImporter;
};
