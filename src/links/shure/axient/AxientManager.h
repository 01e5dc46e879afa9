#pragma once

#include "links/family/FamilySimulatorCheckRole.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/AXBand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureLineManager.h"
#include "links/shure/common/ShureReceiverRack.h"
#include "links/shure/common/ShureReceiverRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class StoreLoop;

/// The one model of the Axient Digital family: the receivers the user
/// added ("axient.hosts", planned "offline-…" and simulated "sim-ad4q-<n>"
/// ones included), their channels as the views read them, and the engine
/// that keeps them in step: one line link per receiver on TCP 2202 (the
/// Shure line engine) and one AXReceiver per host.
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs at once and then every second on the shared Clock. A
/// receiver without a line is connected (back-off 2, 4, 8, 16, then 30 s,
/// counted afresh once a line gets ready); a ready one is asked "GET 0 ALL",
/// kept alive by "GET MODEL" whenever the last poll is more than 10 s old
/// and dropped as "Not responding" after more than 25 s of silence (counted
/// from the moment it got ready); while something views the family every
/// channel streams meters every 200 ms, and meters older than 2 s are
/// cleared. Replies are read by AXParse; devices() changes at most once per
/// 120 ms and only when it differs field by field.
///
///     AxientManager& axient = AxientManager::shared();
///     QObject::connect(&axient, &AxientManager::changed, view, [&] { view->show(axient.devices()); });
///     axient.send(AxientManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// Writes never change a record: values change only when the receiver
/// answers. A receiver that is not connected shows the open work's plan.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class AxientManager final : public ShureLineManager<AXReceiver>,
                            public FamilyPlanningRole,
                            public FamilyCoordinationRole,
                            public FamilyCarriersRole,
                            public FamilyDiagnosticsRole,
                            public FamilySimulatorCheckRole,
                            public ShureReceiverRack<AxientManager>
{
    Q_OBJECT
public:
    static AxientManager& shared();

    static inline const QString kHostsKey = QStringLiteral("axient.hosts");
    static inline const QString kOrderKey = QStringLiteral("axient.order");
    static inline const QString kNamesKey = QStringLiteral("axient.names");
    static inline const QString kModelsKey = QStringLiteral("axient.models");
    static inline const QString kRemovedKey = QStringLiteral("axient.removed");
    /// NetworkStats target of every Axient Digital connection.
    static inline const QString kStatsTarget = QStringLiteral("Axient Digital");

    static constexpr quint16 kPort = 2202;
    static constexpr qint64 kTickMs = 1000;
    static constexpr qint64 kFlushMs = 120;
    static constexpr qint64 kPollIntervalMs = 10000;
    static constexpr qint64 kSilenceMs = 25000;
    static constexpr qint64 kMeterStaleMs = 2000;
    static constexpr int kMeterRateMs = 200;
    /// The waits after 1, 2, 3, 4, 5 and more failures in a row.
    static inline const QList<qint64> kBackoffMs{2000, 4000, 8000, 16000, 30000};
    static constexpr int kLogLimit = 300;

    /// What a command is for: `read` for the engine's own polls, `meter`
    /// for meter rates (never logged), `identify` for flashing (no guard,
    /// the user hears of a receiver not connected), `write` for every change
    /// of a setting (the write guard).
    using Kind = PSMCommandKind;

    /// Reads the saved state and queues the first access check.
    AxientManager();
    ~AxientManager() override;

    // ---- published ------------------------------------------------------------------------
    /// The receivers as the views see them, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<AXDevice>& devices() const { return m_devices; }
    /// Channel ids in display order, as stored.
    [[nodiscard]] const QStringList& order() const { return m_order; }

    /// Rebuilds devices() from the working records, a receiver that is not
    /// connected with the plan laid over it; changed() only when something did.
    void publish() override;

    // ---- engine ---------------------------------------------------------------------------
    /// A fresh record of a host: its saved model (else its planned product,
    /// else "AD4Q") decides 2 or 4 channels; its saved name and model.
    [[nodiscard]] AXDevice makeDevice(const QString& host) const;

    /// When the receiver last reported the channel's frequency.
    [[nodiscard]] std::optional<QDateTime> frequencyReportedAt(const QString& channelId) const;

    // ---- planned receivers and order ------------------------------------------------------
    /// A planned receiver ("offline-…") of the work session; nothing when
    /// the id is held (its saved name and model stay).
    void addOfflineDevice(const QString& id, const QString& name, const QString& product);
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override { removeHost(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override;
    /// Every channel of devices(), in display order: the stored order
    /// first, then the rest in device and channel order.
    [[nodiscard]] QList<AXChannel> orderedChannels() const;
    /// The first published channel with this id.
    [[nodiscard]] std::optional<AXChannel> channel(const QString& id) const;
    /// The first published receiver with this host.
    [[nodiscard]] std::optional<AXDevice> device(const QString& id) const;
    /// Drops a channel onto another: after it when moving down, before it
    /// when moving up; the whole display order is stored.
    void move(const QString& id, const QString& onto);
    /// The given ids first, in their order, then the rest of the display order.
    void setChannelOrder(const QStringList& ids);
    /// Starts discovery (never stopped by the bar).
    bool beginWaitingSearch() override
    {
        startDiscovery();
        return false;
    }

    // ---- writes ---------------------------------------------------------------------------
    static constexpr int kStepKHz = 25;
    static constexpr int kMinKHz = 470000;
    static constexpr int kMaxKHz = 1260000;

    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// The name cleaned (AXProtocol::cleanName; a toast when that changed
    /// it); a planned-only receiver's name goes to the plan, else it is sent
    /// and, once sent, noted in the work session. The record changes only
    /// when the receiver answers.
    void setName(const AXChannel& channel, const QString& name);
    /// The band of the host's receiver in the Axient band table.
    [[nodiscard]] std::optional<AXBand> band(const QString& host) const;
    /// Why the frequency cannot be set on the channel: off the 25 kHz grid
    /// or outside 470–1260 MHz, then outside the receiver's band; none when it can.
    [[nodiscard]] std::optional<QString> frequencyProblem(const AXChannel& channel, qint64 kHz) const;
    /// Checked (lastMessage() and a toast when refused); planned-only into
    /// the plan, else sent and noted.
    void setFrequency(const AXChannel& channel, qint64 kHz);
    /// Clamped to −18…42 dB.
    void setGain(const AXChannel& channel, int dB);
    /// A setting of the channel's actively linked ShowLink transmitter (the
    /// lowest slot "LINKED.ACTIVE"): "SET n key slot value"; a toast when none is.
    void slotSet(const AXChannel& channel, const QString& key, const QString& value);
    /// The ShowLink transmitter's name, cleaned.
    void setTxName(const AXChannel& channel, const QString& name);
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;

    // ---- receiver list and discovery ------------------------------------------------------
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("AD4");

    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    [[nodiscard]] QList<FamilyFound> foundDevices() const override { return foundAsFamily(); }

    // ---- diagnostics ----------------------------------------------------------------------
    /// "Axient", the last message and the command log.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("Axient"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return lastMessage(); }
    [[nodiscard]] QStringList diagnosticsLog() const override { return log(); }

    // ---- the simulator check (AxientSimulatorCheck.cpp) -----------------------------------
    /// The receiver lists (hosts, order, names, models, removed).
    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    /// The read with the channel writes at 2.5 s, the read-back at 4.5 s.
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override;
    /// 7 s.
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7000; }
    QString addCheckSimulator() override;
    QStringList runSimulatorCheckStep(int step, const QString& host) override;
    void removeCheckSimulator(const QString& host) override { removeHost(host); }

    // ---- coordination ---------------------------------------------------------------------
    static constexpr int kConfirmAttempts = 30;
    static constexpr qint64 kConfirmIntervalMs = 100;
    /// A receiver heard within this is fresh enough to be written (the
    /// receivers' live rule, ShureReceiverRecords::isLive).
    static constexpr qint64 kFreshMs = ShureReceiverRecords::kLiveMs;

    // ---- the family contract --------------------------------------------------------------
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }
    /// Every channel in display order ("axient/" ids, the band's range,
    /// step 25, the spacing guide), writable while online and the receiver
    /// connected and heard within kFreshMs.
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    /// Checks, sends and waits up to 3 s for the receiver's report.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    /// The channels with a frequency, in display order; none while the family is off.
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

protected:
    void readFamilyDefaults() override;
    void hostRemoved(const QString& host) override;
    [[nodiscard]] AXDevice makeRecord(const QString& host) const override { return makeDevice(host); }
    ShureLearnt readReplies(AXReceiver& rx, const QStringList& lines, const QDateTime& now) override;

private:
    // The line engine's view of the family.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override;

    void storeOrder();
    /// Writes for this receiver go to the plan: it is not connected and the
    /// work session plans it.
    [[nodiscard]] bool plannedOnly(const QString& host) const;
    /// Records a name and/or frequency in the plan when the channel's
    /// receiver is planned only; false when the write must go to the receiver.
    bool setPlanned(const AXChannel& channel, const std::optional<QString>& name, std::optional<int> kHz);
    /// The plan's product of a receiver, else its model, else its product label.
    [[nodiscard]] QString product(const QString& host) const;
    /// Connected and heard within kFreshMs.
    [[nodiscard]] bool fresh(const QString& host) const;
    void refuse(const QString& text);

    // published
    QList<AXDevice> m_devices;
    QStringList m_order;

    // coordination: the read-backs still waiting, ended with the manager
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
