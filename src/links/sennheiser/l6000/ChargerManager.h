#pragma once

#include "foundation/net/SSC.h"
#include "links/family/Family.h"
#include "links/family/kit/DeviceSchedule.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/family/kit/Publisher.h"
#include "links/sennheiser/l6000/ChargerDevice.h"
#include "links/sennheiser/l6000/ChargerRecords.h"
#include "links/sennheiser/l6000/ChargerSSC.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

/// The one model of the L 6000 chargers: the addresses it reads (found by
/// DNS-SD, "_ssc._udp", or typed in), one ChargerDevice per target read,
/// the chargers the user removed and the names kept only in this program.
///
/// The engine (the browse, a read pass of the chargers that are due every
/// 5 s after the previous pass ended, and a subscription tick every 2 s)
/// runs only while at least one view counts itself (start()/stop(), or the
/// family viewer count) and the family is switched on and not offline;
/// stopping it ends the subscriptions and keeps the last state on show.
/// Every charger that answers gets one subscription link (ChargerDevice),
/// on its found target rather than a typed one; while its subscription is
/// active it is read in full only every 30 s.
///
///     ChargerManager& chargers = ChargerManager::shared();
///     chargers.start();                                  // a view appeared
///     connect(&chargers, &ChargerManager::chargersChanged, this, &View::refresh);
///     chargers.stop();                                   // it went
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ChargerManager final : public FamilyManagerBase, public FamilyRemovalRole, public FamilySearchRole
{
    Q_OBJECT
public:
    static inline const QString kManualKey = QStringLiteral("chargers.manual");
    static inline const QString kKnownKey = QStringLiteral("chargers.known");
    static inline const QString kRemovedKey = QStringLiteral("chargers.removed");
    static inline const QString kAliasKey = QStringLiteral("chargers.alias");
    static inline const QString kServiceType = QStringLiteral("_ssc._udp");
    static constexpr qint64 kPollMs = 5000;
    static constexpr qint64 kSubscriptionTickMs = 2000;
    /// The cancels of a subscription go out this long before its link closes.
    static constexpr qint64 kLinkCloseMs = 300;
    /// A charger last heard this long ago or longer counts as not answering.
    static constexpr qint64 kAnsweringMs = 20000;
    static constexpr qint64 kResolveTimeoutMs = 2000;
    /// The name limit of a charger that reports none.
    static constexpr qint64 kDefaultNameLimit = 16;

    /// One full read of the charger at an endpoint; tests replace it.
    using Fetcher = std::function<QCoro::Task<SSCFetchResult>(SSCEndpoint)>;
    /// The schema dump of a charger (ChargerSSC::writeDump); tests replace it.
    using Dumper =
        std::function<QCoro::Task<bool>(SSCEndpoint, QString fileId, JSONValue identity, std::stop_token)>;

    /// Reads the stored addresses, removed chargers and names; starts nothing.
    explicit ChargerManager(QObject* parent = nullptr);
    ~ChargerManager() override;
    static ChargerManager& shared();

    // ---- published state -------------------------------------------------------------------
    /// One entry per charger, removed ones left out, by name in natural order.
    [[nodiscard]] const QList<ChargerInfo>& chargers() const { return m_published.current(); }
    [[nodiscard]] std::optional<ChargerInfo> charger(const QString& id) const;
    /// The typed addresses, in the order added.
    [[nodiscard]] const QStringList& manualIPs() const { return typedAddresses(); }
    /// The ids of the chargers a rename is in flight for.
    [[nodiscard]] const QSet<QString>& renaming() const { return m_renaming; }
    [[nodiscard]] const std::optional<QString>& focusedChargerId() const { return m_focusedChargerId; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// A read pass is under way.
    [[nodiscard]] bool busy() const { return m_busy; }

    /// The family is switched on and not offline.
    [[nodiscard]] static bool isLive();
    /// No error and heard less than 20 s before `now`.
    [[nodiscard]] static bool answering(const ChargerInfo& info, const QDateTime& now);

    // ---- viewers and engine ----------------------------------------------------------------
    void removeDevices(const QStringList& ids) override { removeChargers(ids); }
    /// Every charger as the counts read it (never planned).
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    // ---- the network search (family contract) ----------------------------------------------
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    void startSearch() override;
    void stopSearch() override;
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    /// A published charger by its id: its shown name, host, product and bays.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    /// Reads every charger at once (and restarts the browse while the engine runs).
    void refresh();
    /// Forgets all live state and reads the stored keys again (a work
    /// session was opened or cleared); restarts the engine when it ran.
    void reloadFromDefaults() override;
    /// Starts a read pass now: of every charger, or with `dueOnly` of those
    /// an active subscription does not keep current or whose full read is
    /// due; false (nothing started) when a pass runs already or the family
    /// is not live.
    bool pollAll(bool dueOnly = false);

    // ---- subscriptions ---------------------------------------------------------------------
    /// The target's charger has a confirmed subscription without a pause,
    /// answered less than 20 s ago.
    [[nodiscard]] bool subscriptionActive(const QString& key) const;
    /// The target's subscription state; nothing while it has no link.
    [[nodiscard]] std::optional<ChargerSubState> subState(const QString& key) const;
    /// Opens a link for each charger that answers (one per charger, a found
    /// target before a typed one) and ends the others; ends all while
    /// nobody views, the family is not live or subscriptions are switched off.
    void ensureLinks();
    /// One step of every subscription (the engine's every 2 s).
    void subscriptionTick();
    /// Ends every subscription: cancels sent, links closed shortly after.
    void closeAllLinks();

    // ---- addresses and removal -------------------------------------------------------------
    /// A typed address ("host" or "host:port"); false, and nothing kept, for
    /// an empty text, one with a space inside or one naming port 0.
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
    /// Writes the name to the charger (shortened to its limit); the charger
    /// shows it once it confirmed it, and a refused name is kept as a local
    /// alias. Reports through lastMessage and toasts.
    void rename(const ChargerInfo& info, const QString& name);
    /// The longest name the charger takes: what it reported, else 16.
    [[nodiscard]] qint64 nameLimit(const QString& id) const;
    /// Focuses the charger on the L 6000 page; the view that asked opens the page.
    void reveal(const QString& id);
    /// Ends the focus when it is still on that charger (a later reveal keeps its own).
    void clearFocus(const QString& id);

    // ---- writes and dumps ------------------------------------------------------------------
    /// False, with the reason in lastMessage and a toast, while changes are refused.
    bool guardWrite();
    /// Flashes a bay's LED (module and bay given), else the charger's; works
    /// in view only too, does nothing while the family is not live.
    void identify(const ChargerInfo& info, std::optional<int> module, std::optional<int> bay);
    /// Switches storage mode; the toast tells the charger's answer, and a
    /// read pass shows what it took.
    void setStorageMode(const ChargerInfo& info, bool on);
    /// Writes the charger's schema dump again; reports in lastMessage.
    void dumpAgain(const ChargerInfo& info);
    /// Shows the dump files in the file manager, else opens their folder.
    void revealDataFolder();

    // ---- tests -----------------------------------------------------------------------------
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    void setDumper(Dumper dumper) { m_dumper = std::move(dumper); }

Q_SIGNALS:
    void chargersChanged();
    void lastMessageChanged();
    void renamingChanged();
    void aliasesChanged();
    void focusedChargerChanged();
    void busyChanged();
    /// A poll pass ended (its results applied and published).
    void passFinished();
    /// A rename ended, whatever its outcome.
    void renameFinished(const QString& id, ChargerSSC::WriteResult result);
    /// A schema dump ended (automatic or asked for); `written`: the file is there.
    void dumpFinished(const QString& fileId, bool written);
    /// A storage-mode switch was answered (or not), before its read pass.
    void storageModeFinished(const QString& id, bool accepted);

protected:
    void engineStarted() override;
    void engineStopped() override;
    void engineTick() override;
    void foundTargetsChanged(bool added) override;
    void foundTargetLost(const QString& key) override;
    void browseMessage(const QString& text) override;
    [[nodiscard]] QString shownBrowseMessage() const override { return m_lastMessage.value_or(QString()); }

private:
    /// The manager's routine: the read pass and the subscription tick.
    enum class Step : quint8 { readPass, subscriptionTick };

    [[nodiscard]] QList<ChargerInfo> buildList() const;
    void publish() { m_published.request(); }
    void apply(const SSCFetchResult& result, const DeviceTarget& target, const SSCEndpoint& endpoint);
    /// Wakes the engine when its next step is due.
    void scheduleWake();
    void subscribe(const QString& key, const std::shared_ptr<ChargerDevice>& device);
    void unsubscribe(const std::shared_ptr<ChargerDevice>& device);
    /// One datagram of the target's subscription link.
    void handleLink(const JSONValue& datagram, const QString& key);
    /// Forgets the target's unit (its subscription ended first).
    void dropDevice(const QString& key);
    void startDump(const SSCEndpoint& endpoint, const QString& fileId, const JSONValue& identity);
    QCoro::Task<> dumpTask(SSCEndpoint endpoint, QString fileId, JSONValue identity, bool report);
    QCoro::Task<> identifyTask(DeviceTarget target, JSONValue request);
    QCoro::Task<> storageModeTask(DeviceTarget target, QString id, QString name, bool on);
    QCoro::Task<> readTarget(DeviceTarget target);
    void readFinished();
    QCoro::Task<> renameTask(QString id, QString name, std::weak_ptr<ChargerDevice> device, quint64 writeId,
                             DeviceTarget target);
    void finishRename(const QString& id, const QString& name, ChargerSSC::WriteResult result);
    /// The name limit a unit of the charger reported already.
    [[nodiscard]] std::optional<qint64> cachedNameLimit(const QString& id) const;
    void updateRenaming();
    void setLastMessage(const QString& text);
    void setBusy(bool busy);
    void rememberName(const QString& id, const QString& name);

    /// By target key; a unit outlives a found target that left the browse.
    QMap<QString, std::shared_ptr<ChargerDevice>> m_devices;
    /// Found targets that answered as something other than a charger: left
    /// out of passes until refresh().
    QSet<QString> m_ignored;
    QMap<QString, QString> m_aliases;
    QSet<QString> m_renaming;
    std::optional<QString> m_focusedChargerId;
    std::optional<QString> m_lastMessage;
    bool m_busy = false;

    DeviceSchedule<Step> m_schedule{{Step::readPass, kPollMs}, {Step::subscriptionTick, kSubscriptionTickMs}};
    bool m_polling = false;
    /// A full pass runs when the one under way ends.
    bool m_fullPassAfter = false;
    int m_readsRunning = 0;
    /// Chargers whose automatic dump was started since the defaults were read.
    QSet<QString> m_dumped;
    /// The refusal notice was shown in this run.
    bool m_refusedNoticeShown = false;
    Fetcher m_fetcher;
    Dumper m_dumper;
    /// Ends the dumps under way when the manager goes.
    std::stop_source m_dumpsStop;
    Publisher<QList<ChargerInfo>> m_published{PublishPace::atOnce(), [this] { return buildList(); },
                                              [this] { Q_EMIT chargersChanged(); }};
};
