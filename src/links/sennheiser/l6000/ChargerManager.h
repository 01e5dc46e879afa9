#pragma once

#include "foundation/net/SSC.h"
#include "links/family/Family.h"
#include "links/sennheiser/l6000/ChargerRecords.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "platform/ServiceBrowser.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

/// The one model of the L 6000 chargers: the addresses it reads (found by
/// DNS-SD, "_ssc._udp", or typed in), the last state read from each, the
/// chargers the user removed and the names kept only in this program.
///
/// The engine (browser and a read of every charger, every 5 s after the
/// previous pass ended) runs only while at least one view counts itself
/// (start()/stop(), or the family viewer count) and the family is switched on
/// and not offline; stopping it keeps the last state on show.
///
///     ChargerManager& chargers = ChargerManager::shared();
///     chargers.start();                                  // a view appeared
///     connect(&chargers, &ChargerManager::chargersChanged, this, &View::refresh);
///     chargers.stop();                                   // it went
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ChargerManager final : public QObject,
                             public Family,
                             public FamilyViewersRole,
                             public FamilyAccessRole,
                             public FamilyDevicesRole,
                             public FamilyRemovalRole
{
    Q_OBJECT
public:
    static inline const QString kManualKey = QStringLiteral("chargers.manual");
    static inline const QString kKnownKey = QStringLiteral("chargers.known");
    static inline const QString kRemovedKey = QStringLiteral("chargers.removed");
    static inline const QString kAliasKey = QStringLiteral("chargers.alias");
    static inline const QString kServiceType = QStringLiteral("_ssc._udp");
    static constexpr qint64 kPollMs = 5000;
    /// A charger last heard this long ago or longer counts as not answering.
    static constexpr qint64 kAnsweringMs = 20000;
    static constexpr qint64 kResolveTimeoutMs = 2000;
    /// The name limit of a charger that reports none.
    static constexpr qint64 kDefaultNameLimit = 16;

    /// One full read of the charger at an endpoint; tests replace it.
    using Fetcher = std::function<QCoro::Task<SSCFetchResult>(SSCEndpoint)>;

    /// Reads the stored addresses, removed chargers and names; starts nothing.
    explicit ChargerManager(QObject* parent = nullptr);
    ~ChargerManager() override;
    static ChargerManager& shared();

    // ---- published state -------------------------------------------------------------------
    /// One entry per charger, removed ones left out, by name in natural order.
    [[nodiscard]] const QList<ChargerInfo>& chargers() const { return m_chargers; }
    [[nodiscard]] std::optional<ChargerInfo> charger(const QString& id) const;
    [[nodiscard]] const QStringList& manualIPs() const { return m_manualIPs; }
    [[nodiscard]] const QSet<QString>& removedIds() const { return m_removedIds; }
    [[nodiscard]] const QSet<QString>& renaming() const { return m_renaming; }
    [[nodiscard]] const std::optional<QString>& focusedChargerId() const { return m_focusedChargerId; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool browsing() const { return m_browsing; }
    [[nodiscard]] bool engineRunning() const { return m_engineRunning; }

    /// The family is switched on and not offline.
    [[nodiscard]] static bool isLive();
    /// No error and heard less than 20 s before `now`.
    [[nodiscard]] static bool answering(const ChargerInfo& info, const QDateTime& now);

    // ---- viewers and engine ----------------------------------------------------------------
    void start() { addViewer(); }
    void stop() { removeViewer(); }
    void accessChanged() override;
    void removeDevices(const QStringList& ids) override { removeChargers(ids); }
    /// A published charger by its id: its shown name, host, product and bays.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    /// Starts the browser and the poll loop (nothing under a self-check's no-network switch).
    void startEngine();
    /// Stops the loop and the browser; the last state stays on show.
    void stopEngine();
    /// Reads every charger at once (and restarts the browser while viewed).
    void refresh();
    /// Forgets all live state and reads the stored keys again (a work
    /// session was opened or cleared); restarts the engine when it ran.
    void reloadFromDefaults() override;
    /// Reads the due chargers at once, at most one pass at a time; false when
    /// a pass runs already or the family is not live.
    bool pollAll(bool dueOnly);

    // ---- addresses and removal -------------------------------------------------------------
    /// A typed address ("host" or "host:port"); false for an empty text or
    /// one with a space inside.
    bool addManual(const QString& text);
    void removeManual(const QString& text);
    /// Hides the chargers for good; a typed one also loses its address.
    void removeChargers(const QStringList& ids);
    void restoreRemoved();

    // ---- names -----------------------------------------------------------------------------
    /// The alias kept in this program, else the charger's name, its product,
    /// or "L 6000".
    [[nodiscard]] QString displayName(const ChargerInfo& info) const;
    [[nodiscard]] bool hasAlias(const ChargerInfo& info) const;
    void setAlias(const std::optional<QString>& alias, const QString& id);
    /// Why changes are refused now (family not online); nothing when allowed.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// Why the charger cannot be renamed now; nothing when it can.
    [[nodiscard]] std::optional<QString> renameBlockReason(const ChargerInfo& info) const;
    /// Writes the name to the charger (shortened to its limit); a refused
    /// name is kept as a local alias. Reports through lastMessage and toasts.
    void rename(const ChargerInfo& info, const QString& name);
    /// Focuses the charger on the L 6000 page; the view that asked opens the page.
    void reveal(const QString& id);

    // ---- tests -----------------------------------------------------------------------------
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }

Q_SIGNALS:
    void chargersChanged();
    void lastMessageChanged();
    void renamingChanged();
    void aliasesChanged();
    void focusedChargerChanged();
    void busyChanged();
    void browsingChanged();
    /// A poll pass ended (its results applied and published).
    void passFinished();
    /// A rename ended, whatever its outcome.
    void renameFinished(const QString& id, ChargerSSC::WriteResult result);

protected:
    void viewersChanged(int previous, int now) override;

private:
    void loadPersisted();
    void addManualTarget(const QString& text);
    void startBrowser();
    void updateServices(const QList<ServiceEndpoint>& services);
    void publish();
    void apply(const SSCFetchResult& result, const SSCTarget& target);
    QCoro::Task<> readTarget(SSCTarget target);
    void readFinished();
    QCoro::Task<> renameTask(QString id, QString name, std::optional<qint64> cachedLimit, SSCTarget target);
    void finishRename(const QString& id, const QString& name, ChargerSSC::WriteResult result);
    /// Where the target answers now; a found service is resolved first.
    QCoro::Task<SSCEndpoint> resolve(SSCTarget target);
    void setLastMessage(const QString& text);
    void setBusy(bool busy);
    void setBrowsing(bool browsing);
    void rememberName(const QString& id, const QString& name);

    QList<ChargerInfo> m_chargers;
    QStringList m_manualIPs;
    QSet<QString> m_removedIds;
    QMap<QString, QString> m_aliases;
    QSet<QString> m_renaming;
    std::optional<QString> m_focusedChargerId;
    std::optional<QString> m_lastMessage;
    bool m_busy = false;
    bool m_browsing = false;

    QMap<QString, SSCTarget> m_targets;
    QMap<QString, ServiceEndpoint> m_services;
    QMap<QString, ChargerInfo> m_infos;
    QSet<QString> m_ignored;
    QMap<QString, QDateTime> m_lastFullPoll;
    QMap<QString, qint64> m_nameLimits;
    std::unique_ptr<ServiceBrowse> m_browse;
    QPointer<ClockTimer> m_loopTimer;
    bool m_engineRunning = false;
    bool m_polling = false;
    int m_readsRunning = 0;
    Fetcher m_fetcher;
};
