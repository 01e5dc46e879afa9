#pragma once

#include "links/family/kit/FamilyManagerBase.h"
#include "links/shure/common/AXFound.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "links/shure/common/ShureDiscovery.h"
#include "links/shure/common/ShureLineEngine.h"
#include "links/shure/sbc/SBCRecords.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class SBCChargerUnit;

/// The one model of the Shure chargers (SBRC, SBC840, SBC220/240): the
/// charger hosts the user added ("sbc.hosts", simulated "sim-sbc-<n>" ones
/// included), one record per host as the views read it, the discovery
/// results and the command log, and the engine that keeps them current:
/// one line per charger on TCP 2202 (the Shure line engine) and one
/// SBCChargerUnit per host.
///
/// Engine: while the family is switched on and not offline (viewed or
/// not), tick() runs at once and then every second on the shared Clock. A
/// charger without a line is connected (back-off 2, 4, 8, 16, then 30 s,
/// counted afresh once a line gets ready); a ready one is asked everything
/// once ("GET 0 ALL", its four charger keys and its modules), kept alive by
/// "GET MODEL" at the first tick more than 15 s after the last and dropped
/// as "Not responding" after more than 40 s of silence (counted from the
/// moment it got ready). The first viewer only brings one tick sooner.
/// chargers() changes at most once per 150 ms, and only when it differs.
///
///     SBCManager& sbc = SBCManager::shared();
///     QObject::connect(&sbc, &SBCManager::chargersChanged, view, [&] { view->show(sbc.chargers()); });
///     sbc.send(SBCManager::Kind::action, host, SBCProtocol::identify());
///
/// Commands never change a record: values change only when the charger
/// answers. One process-wide instance (SharedInstance, reset in tests).
/// GUI thread.
class SBCManager final : public FamilyManagerBase, public FamilyRemovalRole, private ShureLineFamily
{
    Q_OBJECT
public:
    static inline const QString kHostsKey = QStringLiteral("sbc.hosts");
    static inline const QString kNamesKey = QStringLiteral("sbc.names");
    static inline const QString kModelsKey = QStringLiteral("sbc.models");
    static inline const QString kRemovedKey = QStringLiteral("sbc.removed");
    static inline const QString kSimulatorPrefix = QStringLiteral("sim-sbc-");
    /// NetworkStats target of every charger connection.
    static inline const QString kStatsTarget = QStringLiteral("Shure laadijad");

    static constexpr quint16 kPort = 2202;
    static constexpr qint64 kTickMs = 1000;
    static constexpr qint64 kFlushMs = 150;
    static constexpr qint64 kKeepAliveMs = 15000;
    static constexpr qint64 kSilenceMs = 40000;
    /// The waits after 1, 2, 3, 4, 5 and more failures in a row.
    static inline const QList<qint64> kBackoffMs{2000, 4000, 8000, 16000, 30000};
    static constexpr int kLogLimit = 300;

    /// What a command is for: the access check it passes and whether the
    /// user hears of a charger that is not connected.
    enum class Kind : quint8 {
        poll,   ///< the manager's own reads: sent in view only too; silent when not connected
        action, ///< identify: sent in view only too; the user hears of a charger not connected
        write,  ///< a change (name, storage mode): only online, else the block reason
    };

    SBCManager();
    ~SBCManager() override;
    static SBCManager& shared();

    // ---- published ------------------------------------------------------------------------
    /// The chargers in host order (rebuilt by publish()).
    [[nodiscard]] const QList<SBCCharger>& chargers() const { return m_chargers; }
    /// The charger hosts, in the order added.
    [[nodiscard]] const QStringList& hosts() const { return m_hosts; }
    /// The hosts of real chargers the user removed.
    [[nodiscard]] const QSet<QString>& removedHosts() const { return removedIds(); }
    /// The last refusal or notice for the user.
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// The command log, oldest first: "HH:mm:ss host arrow text", the newest kLogLimit.
    [[nodiscard]] const QStringList& log() const { return m_log; }
    /// Replaces the log (the log sheet's Clear).
    void setLog(const QStringList& lines);
    /// The published charger at the host; nothing for none.
    [[nodiscard]] std::optional<SBCCharger> charger(const QString& id) const;

    /// Rebuilds chargers() from the working records; chargersChanged() only
    /// when the list differs.
    void publish();
    /// The engine runs while the family is on and not offline; stopping it
    /// ends the search, closes every line and shows every charger not
    /// connected, its last values kept. Then publishes.
    void accessChanged() override;
    /// Stops everything and starts again from the saved state (another work
    /// session was opened).
    void reloadFromDefaults() override;

    // ---- engine ---------------------------------------------------------------------------
    /// One engine step; nothing while the family is off or offline.
    void tick();
    /// Every connected charger reads everything again; the others are tried at once.
    void refresh();
    /// Sends one command (without framing); true when it went to the
    /// charger's line. Off or offline nothing goes, silently; a write the
    /// access mode refuses says why (toast and lastMessage()); an action or
    /// write to a charger not connected says "Charger <host> is not
    /// connected"; a poll fails silently.
    bool send(Kind kind, const QString& host, const QString& command);
    /// Why changes are refused now (view only, or off or offline); none
    /// when the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// A fresh record of a host: bays by its saved model (8 unless it names
    /// a two-bay charger), its saved name and model.
    [[nodiscard]] SBCCharger makeCharger(const QString& host) const;
    /// A batch of messages of the host's line of generation `gen`: dropped
    /// whole unless that line is the host's current one; else read into the
    /// record (SBCParse), logged, a changed name or model saved, a refusal
    /// kept in lastMessage(), one publication scheduled.
    void handle(const QStringList& lines, const QString& host, quint64 gen);
    /// Appends "HH:mm:ss host arrow text"; the newest kLogLimit lines stay.
    void addLog(const QString& host, const QString& arrow, const QString& text);
    /// One publish() kFlushMs after the first change; later changes within it join.
    void scheduleFlush();
    /// The working record of a host (what the next publication shows).
    [[nodiscard]] std::optional<SBCCharger> state(const QString& host) const;
    /// The number of the host's newest line attempt; 0 before the first.
    [[nodiscard]] quint64 linkGeneration(const QString& host) const;
    /// Replaces the line transport of later attempts (tests); an empty one restores it.
    void setTransportFactory(ShureLineEngine::TransportFactory factory);
    /// The port real chargers are reached on (tests point it at a fake).
    void setPort(quint16 port);

    // ---- hosts and naming -----------------------------------------------------------------
    /// Adds a charger by address or host name (blanks and line breaks
    /// trimmed; false for an empty text or one with a space inside) and
    /// takes it off the removed list; a new one is tried at once.
    bool addHost(const QString& host);
    /// Adds the first simulated charger not listed ("sim-sbc-<n>"); while
    /// the family is off or offline a toast says how to connect it.
    void addSimulator();
    /// Forgets a charger: its line, its record and (for a simulated one)
    /// its simulated charger; its saved name and model stay.
    void removeHost(const QString& host);
    /// Removes the chargers and remembers all but the simulated ones as removed.
    void removeChargers(const QStringList& hosts);
    /// Asks the charger to take the name, cleaned to the Shure name
    /// characters and at most 8 of them; nothing is sent when none is left.
    /// The record follows the charger's answer.
    void setName(const QString& host, const QString& name);

    // ---- discovery ------------------------------------------------------------------------
    /// The model prefixes a found charger's probes accept, in the order tried.
    static inline const QStringList kModelPrefixes{QStringLiteral("SBRC"), QStringLiteral("SBC")};

    /// Chargers answering the current search, in the order of their first answer.
    [[nodiscard]] const QList<AXFound>& found() const { return m_discovery.found(); }
    [[nodiscard]] bool discovering() const { return m_discovery.discovering(); }
    /// Starts the SLP search from the chosen adapter (else every scan
    /// source); nothing while the family is off or offline, a search runs
    /// or the network is forbidden. A new search empties found().
    void startDiscovery();
    /// Stops the search; found() stays.
    void stopDiscovery();
    /// Where the SLP search sends (tests point it at loopback).
    void setSLPDestination(const PSMSLPDestination& destination) { m_discovery.setDestination(destination); }
    /// The port found hosts are probed on (tests point it at a fake).
    void setProbePort(quint16 port) { m_discovery.setPort(port); }
    /// One SLP answer: a new host is listed as checking and probed once per
    /// search, for an "SBRC" model and then for an "SBC" one.
    void slpReply(const QString& host);
    /// The probes' result for a listed host (none: no charger).
    void probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result);

    // ---- the family contract --------------------------------------------------------------
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    /// A charger by its host: its display name and product label.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    void removeDevices(const QStringList& ids) override { removeChargers(ids); }
    [[nodiscard]] QStringList removedDeviceIds() const override;

Q_SIGNALS:
    /// chargers() changed.
    void chargersChanged();
    /// Another published field changed (hosts, log, found, discovering, lastMessage).
    void changed();
    /// tick() was called.
    void ticked();

protected:
    // Only the first viewer brings a tick sooner; the engine runs without viewers.
    void viewersChanged(int previous, int now) override;
    void engineStopped() override;
    void engineTick() override { tick(); }

private:
    // The line engine's view of the family.
    [[nodiscard]] QList<ShureLineUnit*> lineUnits() override;
    [[nodiscard]] ShureLineUnit* lineUnit(const QString& host) override;
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override;
    void lineReady(ShureLineUnit& unit) override;
    void lineMessage(ShureLineUnit& unit, const QString& text) override;
    void lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text) override;
    void lineLog(const QString& host, const QString& dir, const QString& text) override
    {
        addLog(host, dir, text);
    }
    void writeRefused(const QString& text, bool toast) override;
    [[nodiscard]] QString notConnectedText(const QString& host) const override;
    void publishLines() override { publish(); }

    void readDefaults();
    void recreateUnits();
    /// The host's charger, made when there is none.
    SBCChargerUnit& unit(const QString& host);
    [[nodiscard]] SBCChargerUnit* findUnit(const QString& host) const;
    void setLastMessage(const QString& text);
    /// Writes "sbc.names" and "sbc.models" whole.
    void storeNamesAndModels() const;

    // published
    QList<SBCCharger> m_chargers;
    QStringList m_hosts;
    std::optional<QString> m_lastMessage;
    QStringList m_log;
    bool m_logDirty = false;

    ShureLineEngine m_engine;
    QHash<QString, std::shared_ptr<SBCChargerUnit>> m_units;
    QMap<QString, QString> m_names;
    QMap<QString, QString> m_models;

    ShureDiscovery m_discovery{kModelPrefixes, kStatsTarget, kPort, this, [this] { Q_EMIT changed(); }};
};
