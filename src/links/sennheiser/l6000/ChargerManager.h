#pragma once

#include "foundation/net/SSC.h"
#include "links/family/Family.h"
#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/DeviceSchedule.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/family/kit/Publisher.h"
#include "links/sennheiser/l6000/ChargerDevice.h"
#include "links/sennheiser/l6000/ChargerDumps.h"
#include "links/sennheiser/l6000/ChargerNames.h"
#include "links/sennheiser/l6000/ChargerReadPass.h"
#include "links/sennheiser/l6000/ChargerRecords.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "links/sennheiser/l6000/ChargerSearch.h"
#include "links/sennheiser/l6000/ChargerSubscriptions.h"
#include "links/sennheiser/l6000/ChargerWrites.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// The one model of the L 6000 chargers, on the kit's manager base: the
/// addresses it reads (found by DNS-SD, "_ssc._udp", or typed in), one
/// ChargerDevice per target read, and the published list. What it does
/// with them is one small part each, which callers reach through its
/// accessor: the read pass (reads()), the subscriptions (subscriptions()),
/// the names kept in this program and renames (names()), identify and
/// storage mode (writes()) and the schema dumps (dumps()). Its two roles
/// are parts too: the search sheet's rows (ChargerSearch) and removal
/// (removal()).
///
/// The engine (the browse, a read pass of the chargers that are due every
/// 5 s after the previous pass ended, and a subscription tick every 2 s)
/// runs only while at least one view counts itself (start()/stop(), or the
/// family viewer count) and the family is switched on and not offline;
/// stopping it ends the subscriptions and keeps the last state on show.
///
///     ChargerManager& chargers = ChargerManager::shared();
///     chargers.start();                                  // a view appeared
///     connect(&chargers, &ChargerManager::chargersChanged, this, &View::refresh);
///     chargers.names().rename(info, QStringLiteral("Rack 2"));
///     chargers.stop();                                   // it went
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ChargerManager final : public FamilyManagerBase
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
    /// A charger last heard this long ago or longer counts as not answering.
    static constexpr qint64 kAnsweringMs = 20000;

    using Fetcher = ChargerReadPass::Fetcher;
    using Dumper = ChargerDumps::Dumper;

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
    [[nodiscard]] const std::optional<QString>& focusedChargerId() const { return m_focusedChargerId; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    void setLastMessage(const QString& text);

    /// The family is switched on and not offline.
    [[nodiscard]] static bool isLive();
    /// No error and heard less than 20 s before `now`.
    [[nodiscard]] static bool answering(const ChargerInfo& info, const QDateTime& now);

    // ---- devices ---------------------------------------------------------------------------
    /// The units by target key; a unit outlives a found target that left the browse.
    [[nodiscard]] const QMap<QString, std::shared_ptr<ChargerDevice>>& units() const { return m_devices; }
    [[nodiscard]] std::shared_ptr<ChargerDevice> unit(const QString& key) const
    {
        return m_devices.value(key);
    }
    /// What one read of the target found: its unit answered (made when it
    /// had none), marked not responding, a placeholder for a typed address
    /// that never answered, or an ignored found target that is no charger.
    void takeRead(const SSCFetchResult& result, const DeviceTarget& target, const SSCEndpoint& endpoint);
    /// The published list is built again (at once, told only when it differs).
    void publish() { m_published.request(); }
    /// A read pass ended: the next waits its interval from now.
    void passEnded();
    /// Wakes the engine when its next step is due.
    void scheduleWake();

    // ---- the devices role ------------------------------------------------------------------
    /// Every charger as the counts read it (never planned).
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    /// A published charger by its id: its shown name, host, product and bays.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    /// Reads every charger at once (and restarts the browse while the engine runs).
    void refresh();
    /// Forgets all live state and reads the stored keys again (a work
    /// session was opened or cleared); restarts the engine when it ran.
    void reloadFromDefaults() override;

    // ---- addresses -------------------------------------------------------------------------
    /// A typed address ("host" or "host:port"); false, and nothing kept, for
    /// an empty text, one with a space inside or one naming port 0.
    bool addManual(const QString& text);
    void removeManual(const QString& text);
    /// Shows the removed chargers again (removal() hides them).
    void restoreRemoved();

    // ---- focus and writes ------------------------------------------------------------------
    /// Focuses the charger on the L 6000 page; the view that asked opens the page.
    void reveal(const QString& id);
    /// Ends the focus when it is still on that charger (a later reveal keeps its own).
    void clearFocus(const QString& id);

    /// Why changes are refused now (family not online); nothing when allowed.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// False, with the reason in lastMessage and a toast, while changes are refused.
    bool guardWrite();

    // ---- the parts -------------------------------------------------------------------------
    [[nodiscard]] ChargerReadPass& reads() { return m_reads; }
    [[nodiscard]] const ChargerReadPass& reads() const { return m_reads; }
    [[nodiscard]] ChargerSubscriptions& subscriptions() { return m_subscriptions; }
    [[nodiscard]] const ChargerSubscriptions& subscriptions() const { return m_subscriptions; }
    [[nodiscard]] ChargerNames& names() { return m_names; }
    [[nodiscard]] const ChargerNames& names() const { return m_names; }
    [[nodiscard]] ChargerWrites& writes() { return m_writes; }
    [[nodiscard]] ChargerDumps& dumps() { return m_dumps; }
    [[nodiscard]] DeviceRemoval& removal() { return m_removal; }

Q_SIGNALS:
    void chargersChanged();
    void lastMessageChanged();
    void renamingChanged();
    void aliasesChanged();
    void focusedChargerChanged();
    /// A read pass started or ended (reads().running()).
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
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override { return {&m_search, &m_removal}; }

private:
    /// The typed addresses that reached the charger are kept no more.
    void removeTypedCharger(const QString& id);

    /// The manager's routine: the read pass and the subscription tick.
    enum class Step : quint8 { readPass, subscriptionTick };

    [[nodiscard]] QList<ChargerInfo> buildList() const;
    /// Forgets the target's unit (its subscription ended first).
    void dropDevice(const QString& key);

    /// By target key.
    QMap<QString, std::shared_ptr<ChargerDevice>> m_devices;
    std::optional<QString> m_focusedChargerId;
    std::optional<QString> m_lastMessage;
    DeviceSchedule<Step> m_schedule{{Step::readPass, kPollMs}, {Step::subscriptionTick, kSubscriptionTickMs}};
    Publisher<QList<ChargerInfo>> m_published{PublishPace::atOnce(), [this] { return buildList(); },
                                              [this] { Q_EMIT chargersChanged(); }};
    ChargerNames m_names{*this};
    ChargerDumps m_dumps{*this};
    ChargerReadPass m_reads{*this};
    ChargerSubscriptions m_subscriptions{*this};
    ChargerWrites m_writes{*this};
    ChargerSearch m_search{*this};
    // Forgetting chargers: hidden for good ("chargers.removed", until the
    // removed ones are shown again), and a typed one loses its address.
    DeviceRemoval m_removal{
        *this,
        {.drop = [this](const QString& id) { removeTypedCharger(id); }, .announce = [this] { publish(); }}};
};
