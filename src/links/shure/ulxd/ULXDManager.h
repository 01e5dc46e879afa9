#pragma once

#include "links/family/FamilySimulatorCheckRole.h"
#include "links/shure/common/AXBand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureLineManager.h"
#include "links/shure/common/ShureReceiverRack.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXRecords.h"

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

/// The one model of the ULX-D family (ULXD4, ULXD4D, ULXD4Q receivers):
/// the receivers the user added ("ulxd.hosts", planned "offline-…" and
/// simulated "sim-ulxd-<n>" ones included), their channels as the views
/// read them, and the engine that keeps them in step: one line link per
/// receiver on TCP 2202 (the Shure line engine) and one ULXReceiver per host.
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs at once and then every second on the shared Clock. A
/// receiver without a line is connected (back-off 2, 4, 8, 16, then 30 s,
/// counted afresh once a line gets ready); a ready one is asked "GET 0 ALL",
/// its ten device keys and its seventeen transmitter keys, kept alive by
/// "GET MODEL" whenever the last poll is more than 10 s old and dropped as
/// "Not responding" after more than 25 s of silence (counted from the moment
/// it got ready); while something views the family every channel streams
/// meters every 200 ms, and meters older than 2 s are cleared. Replies are
/// read by ULXParse; devices() changes at most once per 120 ms and only
/// when it differs field by field.
///
///     ULXDManager& ulxd = ULXDManager::shared();
///     QObject::connect(&ulxd, &ULXDManager::changed, view, [&] { view->show(ulxd.devices()); });
///     ulxd.send(ULXDManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// Commands never change a record: values change only when the receiver
/// answers. A receiver that is not connected shows the open work's plan;
/// writes to a planned receiver go into the plan, a live write is noted
/// there once sent.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ULXDManager final : public ShureLineManager<ULXReceiver>,
                          public FamilyPlanningRole,
                          public FamilyCoordinationRole,
                          public FamilyCarriersRole,
                          public FamilyDiagnosticsRole,
                          public FamilySimulatorCheckRole,
                          public ShureReceiverRack<ULXDManager>
{
    Q_OBJECT
public:
    static ULXDManager& shared();

    static inline const QString kHostsKey = QStringLiteral("ulxd.hosts");
    static inline const QString kOrderKey = QStringLiteral("ulxd.order");
    static inline const QString kNamesKey = QStringLiteral("ulxd.names");
    static inline const QString kModelsKey = QStringLiteral("ulxd.models");
    static inline const QString kRemovedKey = QStringLiteral("ulxd.removed");
    static inline const QString kBandsKey = QStringLiteral("ulxd.bands");
    /// NetworkStats target of every ULX-D connection.
    static inline const QString kStatsTarget = QStringLiteral("ULX-D");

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

    /// The receiver keys asked once a line gets ready, after "GET 0 ALL".
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The transmitter keys asked for every channel ("GET 0 key") once a
    /// line gets ready and at refresh().
    [[nodiscard]] static const QStringList& txKeys();

    /// What a command is for: `read` for polls, `meter` for meter rates
    /// (never logged), `identify` for flashing (sent in view only too, the
    /// user hears of a receiver not connected), `write` for every change of
    /// a setting (the write guard).
    using Kind = PSMCommandKind;

    /// Reads the saved state and queues the first access check.
    ULXDManager();
    ~ULXDManager() override;

    // ---- published ------------------------------------------------------------------------
    /// The receivers as the views see them, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<ULXDevice>& devices() const { return m_devices; }
    /// Channel ids in display order, as stored.
    [[nodiscard]] const QStringList& order() const { return m_order; }
    /// The band chosen by hand per receiver ("ulxd.bands").
    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_manualBands; }

    /// Rebuilds devices() from the working records, a receiver that is not
    /// connected with the plan laid over it; changed() only when something did.
    void publish() override;

    // ---- engine ---------------------------------------------------------------------------
    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// A fresh record of a host: its saved model (else its planned product,
    /// else "ULXD4Q") decides 4, 2 or 1 channels; its saved name and model.
    [[nodiscard]] ULXDevice makeDevice(const QString& host) const;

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
    [[nodiscard]] QList<ULXChannel> orderedChannels() const;
    /// The first published channel with this id.
    [[nodiscard]] std::optional<ULXChannel> channel(const QString& id) const;
    /// The first published receiver with this host.
    [[nodiscard]] std::optional<ULXDevice> device(const QString& id) const;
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
    /// What any ULX-D receiver may be sent, before its band is asked.
    static constexpr int kWriteMinKHz = 174000;
    static constexpr int kWriteMaxKHz = 1805000;

    /// The name cleaned (AXProtocol::cleanName; a toast when that changed
    /// it); a planned-only receiver's name goes to the plan, else it is sent
    /// and, once sent, noted in the work session.
    void setName(const ULXChannel& channel, const QString& name);
    /// Why the frequency cannot be set on the channel: off the 25 kHz grid
    /// or outside kWriteMinKHz…kWriteMaxKHz, then outside the receiver's
    /// band (band()); none when it can. In the current language.
    [[nodiscard]] std::optional<QString> frequencyProblem(const ULXChannel& channel, qint64 kHz) const;
    /// Checked (lastMessage() and a toast when refused); planned-only into
    /// the plan, else sent and noted.
    void setFrequency(const ULXChannel& channel, qint64 kHz);
    /// Both 1…99 ("%02d,%02d"), else a toast and nothing sent.
    void setGroupChannel(const ULXChannel& channel, int group, int number);
    /// Clamped to −18…42 dB.
    void setGain(const ULXChannel& channel, int dB);
    /// The receiver's own name, cleaned; nothing for an empty one.
    void setDeviceName(const QString& host, const QString& name);
    /// "OFF", "AUTO" or "MANUAL" exactly (anything else is ignored); once
    /// sent, the reminder to IR-sync the transmitters.
    void setEncryption(const QString& host, const QString& mode);
    /// A new key, only while the receiver reports "MANUAL"; else a toast.
    void regenerateKey(const QString& host);
    /// The reminder that a changed setting reaches the transmitters only by IR sync.
    static void needsSync();
    /// The band frequencies are checked against: the one the receiver
    /// reports, else the one chosen by hand; none when neither is in the table.
    [[nodiscard]] std::optional<AXBand> band(const QString& id) const;
    /// Chooses a band by hand (none: forgets it) and stores "ulxd.bands";
    /// the receiver is told nothing.
    void setManualBand(const std::optional<QString>& code, const QString& id);
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;

    // ---- discovery ------------------------------------------------------------------------
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("ULXD");

    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    [[nodiscard]] QList<FamilyFound> foundDevices() const override { return foundAsFamily(); }

    // ---- diagnostics ----------------------------------------------------------------------
    /// "ULX-D" and the last message; the command log stays on the family's page.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("ULX-D"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return lastMessage(); }

    // ---- the simulator check (ULXDSimulatorCheck.cpp) -------------------------------------
    /// The receiver lists and the bands chosen by hand.
    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    /// The read with the writes at 2.5 s, the key renewal again at 3.5 s,
    /// the read-back at 5.5 s.
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override;
    /// 7.5 s.
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7500; }
    /// One simulated receiver, its band chosen by hand as G51.
    QString addCheckSimulator() override;
    QStringList runSimulatorCheckStep(int step, const QString& host) override;
    void removeCheckSimulator(const QString& host) override { removeHost(host); }

    // ---- coordination ---------------------------------------------------------------------
    /// The tuning range of a channel whose receiver has no band.
    static constexpr int kCoordMinKHz = 470000;
    static constexpr int kCoordMaxKHz = 960000;
    static constexpr int kConfirmAttempts = 30;
    static constexpr qint64 kConfirmIntervalMs = 100;
    /// A receiver heard within this is fresh enough to be written.
    static constexpr qint64 kFreshMs = 30000;

    // ---- the family contract --------------------------------------------------------------
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }
    /// Every channel in display order ("ulxd/" ids, the band's range, else
    /// kCoordMinKHz…kCoordMaxKHz, step 25, the spacing guide), writable while
    /// online and the receiver connected and heard within kFreshMs.
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    /// Checks, sends and reads the receiver's report back, up to 3 s.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    /// The channels with a frequency, in display order; none while the family is off.
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

protected:
    void readFamilyDefaults() override;
    void hostRemoved(const QString& host) override;
    [[nodiscard]] QStringList refreshRequests() const override;
    [[nodiscard]] ULXDevice makeRecord(const QString& host) const override { return makeDevice(host); }
    ShureLearnt readReplies(ULXReceiver& rx, const QStringList& lines, const QDateTime& now) override;

private:
    // The line engine's view of the family.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override;

    void storeOrder();
    /// The plan's product of a receiver, else its product label.
    [[nodiscard]] QString product(const QString& host) const;
    /// Writes for this receiver go to the plan: it is not connected and the
    /// work session plans it.
    [[nodiscard]] bool plannedOnly(const QString& id) const;
    /// Records a name and/or frequency in the plan when the channel's
    /// receiver is planned only; false when the write must go to the receiver.
    bool setPlanned(const ULXChannel& channel, const std::optional<QString>& name, std::optional<qint64> kHz);
    /// Connected and heard within kFreshMs.
    [[nodiscard]] bool fresh(const QString& host) const;
    void refuse(const QString& text);

    // published
    QList<ULXDevice> m_devices;
    QStringList m_order;
    QMap<QString, QString> m_manualBands;

    // coordination: the read-backs still waiting, ended with the manager
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
