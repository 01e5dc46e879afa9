#pragma once

#include "foundation/net/NetworkAdapterWatcher.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/dante/network/DanteRecords.h"
#include "links/dante/network/DanteSearch.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/family/kit/Publisher.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class ServiceBrowse;
class StoreLoop;

/// The one model of the Dante family, read only: the Dante devices on the
/// network as DNS-SD shows them (four service types browsed with their TXT
/// records on the chosen adapter, each device's services resolved to its
/// addresses and ARC port) and, while the user has switched it on, their
/// channels and subscriptions read over ARC one device after another, the
/// first pass 2 s after reading starts and each next one 15 s after the
/// previous ended. Nothing is ever written to a device.
///
/// Discovery runs while at least one viewer counts itself (start()/stop(),
/// or the family viewer count) and the family is switched on and not
/// offline; the self-checks' network ban does not apply to it. Every start
/// and stop of the engine begins a new generation: results, messages and
/// resolutions of an earlier one change nothing. Devices stay listed (with
/// no services once they are gone) until refresh().
///
///     DanteManager& dante = DanteManager::shared();
///     dante.start();                       // the Dante page appeared
///     connect(&dante, &DanteManager::devicesChanged, this, &Page::refresh);
///     dante.setReadRouting(true);          // channels and subscriptions too
///     dante.stop();                        // it went
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class DanteManager final : public FamilyManagerBase
{
    Q_OBJECT
public:
    static inline const QString kReadRoutingKey = QStringLiteral("dante.readRouting");
    static constexpr qint64 kResolveTimeoutMs = 3000;
    static constexpr qint64 kFirstPassDelayMs = 2000;
    static constexpr qint64 kPassPauseMs = 15000;

    /// Reads one device's routing; tests replace it.
    using RoutingReader = std::function<QCoro::Task<DanteRouting>(
        QString host, qint64 port, std::optional<NetworkBindTarget> iface, std::stop_token stop)>;

    /// Reads "dante.readRouting"; starts nothing.
    explicit DanteManager(QObject* parent = nullptr);
    ~DanteManager() override;
    static DanteManager& shared();

    // ---- published state -------------------------------------------------------------------
    /// Every device seen since the last refresh(), by name (case ignored,
    /// numbers by value).
    [[nodiscard]] const QList<DanteDevice>& devices() const { return m_published.current(); }
    /// The latest browsing problem, in the interface language; cleared by
    /// every engine start.
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    [[nodiscard]] bool readRouting() const { return m_readRouting; }
    /// Kept in "dante.readRouting"; starts or stops the routing read.
    void setReadRouting(bool on);
    /// The latest routing reading by device id.
    [[nodiscard]] const QMap<QString, DanteRouting>& routing() const { return m_routing; }
    /// A routing pass runs.
    [[nodiscard]] bool routingBusy() const { return m_routingBusy; }
    /// When the last routing pass ended.
    [[nodiscard]] const std::optional<QDateTime>& routingUpdated() const { return m_routingUpdated; }

    // ---- actions ---------------------------------------------------------------------------
    /// Forgets every device and routing reading and starts discovery again,
    /// viewed or not; nothing unless the family is switched on and not offline.
    void refresh();
    /// Starts the routing read over (its first pass 2 s from now); nothing
    /// unless reading is on, the family is allowed and something views it.
    void refreshRouting();

    // ---- Dante Controller ------------------------------------------------------------------
    /// The installed Dante Controller program (DanteController::program()).
    [[nodiscard]] static std::optional<QString> danteControllerURL();
    /// Looked up on every read; nothing is cached.
    [[nodiscard]] bool danteControllerInstalled() const { return danteControllerURL().has_value(); }
    /// Starts Dante Controller, or opens its download page and says so in a toast.
    static void openDanteController();

    // ---- the family contract ---------------------------------------------------------------
    /// Every device as the counts read it (each one seen on the network).
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    /// The network search sheet's rows.
    [[nodiscard]] const DanteSearch& search() const { return m_search; }

    // ---- seams -----------------------------------------------------------------------------
    void setRoutingReader(RoutingReader reader) { m_reader = std::move(reader); }
    /// The ARC port of a device discovery found none for (4440).
    void setDefaultARCPort(quint16 port) { m_defaultARCPort = port; }

Q_SIGNALS:
    void devicesChanged();
    void lastMessageChanged();
    void readRoutingChanged();
    void routingChanged();
    void routingBusyChanged();
    void routingUpdatedChanged();

protected:
    void viewersChanged(int previous, int now) override;
    void engineStarted() override;
    void engineStopped() override;
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override { return {&m_search}; }

private:
    void startBrowser(const QString& type, const std::optional<NetworkBindTarget>& iface, quint64 run);
    void handle(const QString& type, const QList<DanteServiceSeen>& found, quint64 run);
    QCoro::Task<> resolve(DanteDiscovery::Resolution resolution, quint64 run);
    void applyResolved(const QString& deviceName, const QString& ip, int port, bool isARC);
    void setDevices(QList<DanteDevice> devices);
    void setLastMessage(const std::optional<QString>& message);
    void updateRoutingTask();
    void cancelRoutingTask();
    void stopRoutingTask();
    QCoro::Task<> routingLoop(std::shared_ptr<StoreLoop> loop);
    QCoro::Task<> readAllRouting(std::shared_ptr<StoreLoop> loop);
    void setRoutingBusy(bool busy);

    QList<DanteDevice> m_devices;
    Publisher<QList<DanteDevice>> m_published{PublishPace::atOnce(), [this] { return m_devices; },
                                              [this] { Q_EMIT devicesChanged(); }};
    std::optional<QString> m_lastMessage;
    bool m_readRouting = false;
    QMap<QString, DanteRouting> m_routing;
    bool m_routingBusy = false;
    std::optional<QDateTime> m_routingUpdated;

    /// The engine generation: raised by every start and stop.
    quint64 m_run = 0;
    std::vector<std::unique_ptr<ServiceBrowse>> m_browsers;
    /// Resolution keys started in this generation and not failed.
    QSet<QString> m_resolved;
    std::shared_ptr<StoreLoop> m_routingLoop;
    RoutingReader m_reader;
    quint16 m_defaultARCPort;
    DanteSearch m_search{*this};
};
