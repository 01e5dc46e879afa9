#pragma once

#include "links/shure/common/ShureLineManager.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCRecords.h"
#include "links/shure/sbc/SBCSimulatorCheck.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

/// The one model of the Shure chargers (SBRC, SBC840, SBC220/240): the
/// charger hosts the user added ("sbc.hosts", simulated "sim-sbc-<n>" ones
/// included), one record per host as the views read it, the discovery
/// results and the command log, and the engine that keeps them current:
/// one line per charger on TCP 2202 (the Shure line engine) and one
/// SBCChargerUnit per host. Its roles are parts, reached through their
/// accessors: the search and removal it shares with the Shure receivers
/// (discovery(), removal()) and its simulator check (simulatorCheck()).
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
class SBCManager final : public ShureLineManager<SBCChargerUnit>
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
    /// Replaces the log (the log sheet's Clear).
    void setLog(const QStringList& lines);
    /// The published charger at the host; nothing for none.
    [[nodiscard]] std::optional<SBCCharger> charger(const QString& id) const;

    /// Rebuilds chargers() from the working records; chargersChanged() only
    /// when the list differs.
    void publish() override;

    // ---- engine ---------------------------------------------------------------------------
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

    // ---- hosts and naming -----------------------------------------------------------------
    /// Asks the charger to take the name, cleaned to the Shure name
    /// characters and at most 8 of them; nothing is sent when none is left.
    /// The record follows the charger's answer.
    void setName(const QString& host, const QString& name);

    // ---- discovery ------------------------------------------------------------------------
    /// The model prefixes a found charger's probes accept, in the order tried.
    static inline const QStringList kModelPrefixes{QStringLiteral("SBRC"), QStringLiteral("SBC")};

    // ---- the family contract --------------------------------------------------------------
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    /// The chargers' records are published apart from the rest.
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    /// A charger by its host: its display name and product label.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;

    // ---- the parts ------------------------------------------------------------------------
    [[nodiscard]] const SBCSimulatorCheck& simulatorCheck() const { return m_check; }

Q_SIGNALS:
    /// chargers() changed.
    void chargersChanged();

protected:
    /// The hosts are published here too.
    void hostsChanged() override { Q_EMIT changed(); }
    [[nodiscard]] SBCCharger makeRecord(const QString& host) const override { return makeCharger(host); }
    ShureLearnt readReplies(SBCChargerUnit& unit, const QStringList& lines, const QDateTime& now) override;
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override
    {
        return ShureLineManager::roleParts() << &m_check;
    }

private:
    // The line engine's view of the family.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override;

    // published
    QList<SBCCharger> m_chargers;
    SBCSimulatorCheck m_check{*this};
};
