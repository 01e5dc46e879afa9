#pragma once

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/Family.h"
#include "links/shure/common/AXBand.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureChannelOrder.h"
#include "links/shure/common/ShureFormat.h"
#include "links/shure/common/ShureLineManager.h"
#include "links/shure/common/ShureLineTimings.h"
#include "links/shure/common/ShureReadBack.h"
#include "links/shure/common/ShureReceiverCoordination.h"
#include "links/shure/common/ShureReceiverDiagnostics.h"
#include "links/shure/common/ShureReceiverPlanning.h"
#include "links/shure/common/ShureReceiverRack.h"
#include "links/shure/common/ShureReceiverRecords.h"
#include "links/shure/common/ShureReceiverSimulatorCheck.h"
#include "links/shure/common/ShureReplies.h"
#include "links/shure/common/ShureSimulator.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "records/coordination/CoordChannel.h"
#include "records/session/PlanWrites.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// The word a Shure receiver family's stored keys and ids are made from,
/// as a template argument: "axient" gives "axient.hosts" and the channel
/// ids "axient/<host>/<n>".
template<std::size_t N> struct ShureFamilyWord
{
    constexpr ShureFamilyWord(const char (&word)[N]) { std::copy_n(word, N, text); }

    /// "<word>.<what>".
    [[nodiscard]] QString key(const char* what) const
    {
        return QLatin1String(text) + u'.' + QLatin1String(what);
    }
    [[nodiscard]] QString word() const { return QLatin1String(text); }

    char text[N] = {};
};

/// The manager of a Shure receiver family whose receivers are hosts the
/// user adds and whose records hold channels "<host>/<n>" (Axient Digital,
/// ULX-D): on top of the shared line manager, the receivers the user added
/// ("<word>.hosts", planned "offline-…" and simulated ones included), the
/// published receivers and their display order ("<word>.order"), the
/// planned receivers and writes into the plan, the family contract, the
/// channel writes every such receiver takes (name, frequency, gain) with
/// their checks, and frequency coordination with its read-back, all on the
/// same line timings. The stored keys are the family's word and a key:
/// "hosts", "order", "names", "models", "removed".
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs at once and then every second on the shared Clock. A
/// receiver without a line is connected on TCP 2202 (back-off 2, 4, 8, 16,
/// then 30 s, counted afresh once a line gets ready); a ready one is asked
/// the family's ready requests ("GET 0 ALL" and what else the family asks),
/// kept alive by "GET MODEL" whenever the last poll is more than 10 s old
/// and dropped as "Not responding" after more than 25 s of silence (counted
/// from the moment it got ready); while something views the family every
/// channel streams meters every 200 ms, and meters older than 2 s are
/// cleared. devices() changes at most once per 120 ms and only when it
/// differs field by field. Commands never change a record: values change
/// only when the receiver answers; a receiver that is not connected shows
/// the open work's plan. The family gives its Rules (codec words, limits,
/// texts, its simulator check's timetable), its band table (band()), its
/// reply reader, and what else it reads or writes. GUI thread.
///
///     class ULXDManager final : public ShureReceiverManager<ULXReceiver, "ulxd", OtherSystemKind::ulxd> {
///         ULXDManager() : ShureReceiverManager(ulxRules()) { loadFromDefaults(); }
///         std::optional<AXBand> band(const QString& id) const override;
///     };
template<class Unit, ShureFamilyWord Word, OtherSystemKind::Value FamilyKind>
class ShureReceiverManager : public ShureLineManager<Unit>
{
public:
    using Record = typename ShureLineManager<Unit>::Record;
    using Channel = typename decltype(Record::channels)::value_type;
    using Kind = PSMCommandKind;

    static constexpr OtherSystemKind::Value kKind = FamilyKind;
    /// The family's word; its views' keys and names are made from it too.
    static constexpr auto kFamilyWord = Word;
    static inline const QString kHostsKey = Word.key("hosts");
    static inline const QString kOrderKey = Word.key("order");
    static inline const QString kNamesKey = Word.key("names");
    static inline const QString kModelsKey = Word.key("models");
    static inline const QString kRemovedKey = Word.key("removed");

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
    static constexpr int kStepKHz = 25;
    static constexpr int kConfirmAttempts = 30;
    static constexpr qint64 kConfirmIntervalMs = 100;
    /// A receiver heard within this is fresh enough to be written (the
    /// receivers' live rule, ShureReceiverRecords::isLive).
    static constexpr qint64 kFreshMs = ShureReceiverRecords::kLiveMs;

    /// What differs between the receiver families.
    struct Rules
    {
        /// NetworkStats target of every connection.
        QString statsTarget;
        /// The model prefix a found receiver's probe accepts.
        QString modelPrefix;
        /// The search leaves out the answers of the computer's own addresses.
        bool skipOwnAnswers = true;
        QString simulatorPrefix;
        ShureSimulator& (*simulator)() = nullptr;
        /// The model a receiver counts as before it tells one (channels and product).
        QString defaultModel;
        int (*channelCount)(const QString& model) = nullptr;
        /// The product a write into the plan names when the plan has none.
        QString plannedProduct;
        /// The name as the family trims it, to tell whether cleaning changed it.
        QString (*trimmedName)(const QString& name) = nullptr;
        /// What any of the family's receivers may be sent, before its band is asked.
        int writeMinKHz = 0;
        int writeMaxKHz = 0;
        /// The tuning range coordination offers for a receiver without a band.
        int coordMinKHz = 0;
        int coordMaxKHz = 0;
        /// The receiver runs in high density mode (narrower spacing).
        bool (*highDensity)(const Record& device) = nullptr;
        /// The family's transmitter and level readings of a channel.
        void (*reading)(const Channel& channel, LiveChannelReading& reading) = nullptr;
        /// "<family> name: up to 8 allowed characters" in the current language.
        QString (*nameLimitText)() = nullptr;
        /// The spacing guide of a channel, by high density, in the current language.
        QString (*spacingNote)(bool highDensity) = nullptr;
        /// Why a deployment is refused while the family is not online and
        /// no write block tells why.
        QString (*notOnlineText)() = nullptr;
        QString (*channelMissingText)() = nullptr;
        /// The name the family's diagnostics go under.
        QString diagnosticsName;
        /// The diagnostics show the command log.
        bool diagnosticsShowLog = false;
        /// The simulator check's steps after its start (ms) and its end.
        QList<qint64> checkSteps;
        qint64 checkEndMs = 0;
    };

    ~ShureReceiverManager() override = default;

    /// Frequency coordination, the carriers and the live readings.
    [[nodiscard]] ShureReceiverCoordination<ShureReceiverManager>& coordination() { return m_coordination; }
    [[nodiscard]] const ShureReceiverCoordination<ShureReceiverManager>& coordination() const
    {
        return m_coordination;
    }
    /// The planned receivers, planning's channel writes and the found receivers.
    [[nodiscard]] ShureReceiverPlanning<ShureReceiverManager>& planning() { return m_planning; }
    [[nodiscard]] const ShureReceiverPlanning<ShureReceiverManager>& planning() const { return m_planning; }
    /// The rack order and flashing a receiver.
    [[nodiscard]] ShureReceiverRack<ShureReceiverManager>& rack() { return m_rack; }
    [[nodiscard]] const ShureReceiverRack<ShureReceiverManager>& rack() const { return m_rack; }
    [[nodiscard]] const ShureReceiverDiagnostics<ShureReceiverManager>& diagnostics() const
    {
        return m_diagnostics;
    }
    /// What differs between the receiver families.
    [[nodiscard]] const Rules& rules() const { return m_rules; }

    // ---- published ------------------------------------------------------------------------
    /// The receivers as the views see them, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<Record>& devices() const { return m_devices; }
    /// Channel ids in display order, as stored.
    [[nodiscard]] const QStringList& order() const { return m_order; }

    /// Rebuilds devices() from the working records, a receiver that is not
    /// connected with the plan laid over it; changed() only when something did.
    void publish() override
    {
        QList<Record> list = this->records([this](Record device) {
            if (!device.connected)
                ShureReceiverRecords::applyPlan(device, this->m_placeholders.planned(device.id));
            return device;
        });
        bool changedAny = this->takeLogDirty();
        if (list != m_devices) {
            m_devices = std::move(list);
            changedAny = true;
        }
        if (changedAny)
            Q_EMIT this->changed();
    }

    // ---- engine ---------------------------------------------------------------------------
    /// A fresh record of a host: its saved model (else its planned product,
    /// else the family's default model) decides the channel count; its
    /// saved name and model.
    [[nodiscard]] Record makeDevice(const QString& host) const
    {
        QString model = this->models().value(host);
        if (model.isEmpty()) {
            if (const std::optional<SessionDevice> planned = this->m_placeholders.planned(host))
                model = planned->product;
        }
        Record device(host, m_rules.channelCount(model.isEmpty() ? m_rules.defaultModel : model));
        // The planned product only decides the channel count.
        device.deviceName = this->names().value(host);
        device.model = this->models().value(host);
        return device;
    }
    /// When the receiver last reported the channel's frequency.
    [[nodiscard]] std::optional<QDateTime> frequencyReportedAt(const QString& channelId) const
    {
        const Unit* rx = this->findUnit(channelId.section(u'/', 0, -2));
        return rx ? rx->frequencyReportedAt(channelId) : std::nullopt;
    }

    // ---- planned receivers and order ------------------------------------------------------
    /// Every channel of devices(), in display order: the stored order
    /// first, then the rest in device and channel order.
    [[nodiscard]] QList<Channel> orderedChannels() const
    {
        QList<Channel> all;
        for (const Record& device : m_devices)
            all.append(device.channels);
        return ShureChannelOrder::ordered(std::move(all), m_order);
    }
    /// The first published channel with this id.
    [[nodiscard]] std::optional<Channel> channel(const QString& id) const
    {
        for (const Record& device : m_devices) {
            const auto it = std::ranges::find(device.channels, id, &Channel::id);
            if (it != device.channels.cend())
                return *it;
        }
        return std::nullopt;
    }
    /// The first published receiver with this host.
    [[nodiscard]] std::optional<Record> device(const QString& id) const
    {
        const auto it = std::ranges::find(m_devices, id, &Record::id);
        return it == m_devices.cend() ? std::nullopt : std::optional(*it);
    }
    /// Channel `index` of the published receiver at `host`.
    [[nodiscard]] std::optional<Channel> channel(const QString& host, int index) const
    {
        const std::optional<Record> d = device(host);
        const Channel* c = d ? d->channel(index) : nullptr;
        return c ? std::optional(*c) : std::nullopt;
    }
    /// Drops a channel onto another: after it when moving down, before it
    /// when moving up; the whole display order is stored.
    void move(const QString& id, const QString& onto)
    {
        const QStringList shown = channelIds();
        if (std::optional<QStringList> ids = ShureChannelOrder::moved(shown, id, onto)) {
            m_order = std::move(*ids);
            storeOrder();
            // The order is published: the views place their strips anew.
            if (m_order != shown)
                Q_EMIT this->changed();
        }
    }
    /// The given ids first, in their order, then the rest of the display
    /// order; a new order is published at once.
    void setChannelOrder(const QStringList& ids)
    {
        const QStringList shown = channelIds();
        m_order = ShureChannelOrder::withFirst(shown, ids);
        storeOrder();
        if (channelIds() != shown)
            Q_EMIT this->changed();
    }

    // ---- writes ---------------------------------------------------------------------------
    /// The band frequencies are checked against; none when the family knows none.
    [[nodiscard]] virtual std::optional<AXBand> band(const QString& id) const = 0;
    /// The name cleaned (AXProtocol::cleanName; a toast when that changed
    /// it); a planned-only receiver's name goes to the plan, else it is sent
    /// and, once sent, noted in the work session. The record changes only
    /// when the receiver answers.
    void setName(const Channel& channel, const QString& name)
    {
        const QString clean = AXProtocol::cleanName(name);
        if (clean != m_rules.trimmedName(name))
            ToastCenter::shared().show(m_rules.nameLimitText());
        if (clean.isEmpty() || setPlanned(channel, clean, std::nullopt))
            return;
        if (this->m_engine.send(Kind::write, channel.deviceId,
                                PSMCommand::set(channel.index, QStringLiteral("CHAN_NAME"),
                                                PSMCommand::name(clean, PSMCommand::NameStyle::braced))))
            PlanWrites::noteDeviceWrite(kKind, channel.deviceId, channel.id, clean, std::nullopt);
    }
    /// Why the frequency cannot be set on the channel: off the step grid or
    /// outside what any of the family's receivers may be sent, then outside
    /// the receiver's band (band()); none when it can. In the current language.
    [[nodiscard]] std::optional<QString> frequencyProblem(const Channel& channel, qint64 kHz) const
    {
        const QString text = ShureFormat::mhz(kHz) + QStringLiteral(" MHz");
        if (kHz % kStepKHz != 0 || kHz < m_rules.writeMinKHz || kHz > m_rules.writeMaxKHz)
            return L("Sagedus pole lubatud: ", "Frequency not allowed: ") + text +
                   L(" (samm 25 kHz)", " (25 kHz step)");
        const std::optional<AXBand> b = band(channel.deviceId);
        if (!b || b->contains(int(kHz)))
            return std::nullopt;
        return text + L(" on väljaspool riba ", " is outside band ") + b->code + QStringLiteral(" (") +
               b->rangeText() + u')';
    }
    /// Checked (lastMessage() and a toast when refused); planned-only into
    /// the plan, else sent and noted.
    void setFrequency(const Channel& channel, qint64 kHz)
    {
        if (const std::optional<QString> problem = frequencyProblem(channel, kHz)) {
            refuse(*problem);
            return;
        }
        if (setPlanned(channel, std::nullopt, kHz))
            return;
        if (this->m_engine.send(
                Kind::write, channel.deviceId,
                PSMCommand::set(channel.index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(int(kHz)))))
            PlanWrites::noteDeviceWrite(kKind, channel.deviceId, channel.id, std::nullopt, kHz);
    }
    /// Clamped to −18…42 dB.
    void setGain(const Channel& channel, int dB)
    {
        const int wire = std::clamp(dB, -18, 42) + 18;
        (void)this->m_engine.send(
            Kind::write, channel.deviceId,
            PSMCommand::set(channel.index, QStringLiteral("AUDIO_GAIN"), QString::asprintf("%03d", wire)));
    }
    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason()
    {
        return ShureLineEngine::writeBlockReason(OtherSystems::shared(), kKind);
    }

    // ---- the family contract --------------------------------------------------------------
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override
    {
        QList<FamilyDevice> out;
        out.reserve(m_devices.size());
        for (const Record& d : m_devices)
            out.append(ShureReceiverRecords::familyDevice(d, product(d.id)));
        return out;
    }
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override
    {
        return sessionDevicesOf(familyDevices());
    }
    [[nodiscard]] QString addressListKey() const override { return this->managerSetup().hostsKey; }
    [[nodiscard]] QStringList addressList() const override { return this->hosts(); }

protected:
    explicit ShureReceiverManager(Rules rules)
        : ShureLineManager<Unit>(lineSetup(rules))
        , m_rules(std::move(rules))
    {
    }

    void readFamilyDefaults() override { m_order = UserDefaults::standard().texts(kOrderKey); }
    void hostRemoved(const QString& host) override
    {
        const QString prefix = host + u'/';
        const qsizetype before = m_order.size();
        m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
        if (m_order.size() != before)
            storeOrder();
    }
    [[nodiscard]] Record makeRecord(const QString& host) const override { return makeDevice(host); }
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override
    {
        return ShureLineManager<Unit>::roleParts()
               << &m_coordination << &m_planning << &m_rack << &m_diagnostics;
    }

    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] std::optional<QString> writeBlock() const { return writeBlockReason(); }

    /// What a batch of replies told the line manager; its frequency reports noted on the receiver.
    ShureLearnt learnt(Unit& rx, const ShureReplies::Batch& batch, const QDateTime& now)
    {
        for (const QString& channelId : batch.frequencyReports)
            rx.noteFrequencyReport(channelId, now);
        return {batch.logged, batch.refused, batch.deviceName, batch.model};
    }
    void refuse(const QString& text)
    {
        this->setLastMessage(text);
        ToastCenter::shared().show(text);
    }
    /// The family is switched on and online.
    [[nodiscard]] bool isOnline() const
    {
        const OtherSystems& systems = OtherSystems::shared();
        return systems.isEnabled(kKind) && systems.access(kKind) == SystemAccess::online;
    }
    /// Connected and heard within ShureReceiverRecords::kLiveMs.
    [[nodiscard]] bool fresh(const QString& host) const
    {
        const Unit* rx = this->findUnit(host);
        return rx && ShureReceiverRecords::isLive(rx->record(), Clock::shared().now());
    }

    // The line engine's view of the family: "GET 0 ALL" once ready, unless
    // the family asks more; "GET MODEL" to keep the line; the meter rates.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override
    {
        Q_UNUSED(unit);
        return {PSMCommand::get(0, QStringLiteral("ALL"))};
    }
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override
    {
        Q_UNUSED(unit);
        return {PSMCommand::get(QStringLiteral("MODEL"))};
    }
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override
    {
        QStringList requests;
        for (const Channel& channel : static_cast<const Unit&>(unit).record().channels)
            requests.append(PSMCommand::set(channel.index, QStringLiteral("METER_RATE"),
                                            QString::asprintf("%05d", rateMs)));
        return requests;
    }

private:
    static ShureLineManagerBase::Setup lineSetup(const Rules& rules)
    {
        ShureLineEngine::Setup engine{
            .kind = kKind,
            .statsTarget = rules.statsTarget,
            .port = kPort,
            .timings = shureLineTimings(kSilenceMs, kBackoffMs),
            .pollMs = kPollIntervalMs,
            .publish = PublishPace::window(kFlushMs),
            .meterRateMs = kMeterRateMs,
            // The ready requests read everything; "GET MODEL" only keeps the line alive.
            .pollOnReady = false,
            .logMeterCommands = false,
            .toastNotConnected = true,
            .simulatorPrefix = rules.simulatorPrefix,
            .simulatorPort = [simulator =
                                  rules.simulator](const QString& host) { return simulator().ensure(host); },
        };
        return {
            .engine = std::move(engine),
            .tickMs = kTickMs,
            .hostsKey = kHostsKey,
            .namesKey = kNamesKey,
            .modelsKey = kModelsKey,
            .removedKey = kRemovedKey,
            .logLimit = kLogLimit,
            .deviceEt = QStringLiteral("Vastuvõtja"),
            .deviceEn = QStringLiteral("Receiver"),
            .modelPrefixes = {rules.modelPrefix},
            .skipOwnAnswers = rules.skipOwnAnswers,
            .metered = true,
            .meterStaleMs = kMeterStaleMs,
            .stopSimulator = [simulator = rules.simulator](const QString& host) { simulator().stop(host); },
        };
    }
    [[nodiscard]] QStringList channelIds() const
    {
        QStringList ids;
        for (const Channel& c : orderedChannels())
            ids.append(c.id);
        return ids;
    }
    void storeOrder()
    {
        UserDefaults::standard().set(kOrderKey, QVariantList(m_order.cbegin(), m_order.cend()));
    }
    /// Writes for this receiver go to the plan: it is not connected and the
    /// work session plans it.
    [[nodiscard]] bool plannedOnly(const QString& host) const
    {
        if (const Unit* rx = this->findUnit(host); rx && rx->record().connected)
            return false;
        return this->m_placeholders.planned(host).has_value();
    }
    /// Records a name and/or frequency in the plan when the channel's
    /// receiver is planned only; false when the write must go to the receiver.
    bool setPlanned(const Channel& channel, const std::optional<QString>& name, std::optional<qint64> kHz)
    {
        if (!plannedOnly(channel.deviceId))
            return false;
        const std::optional<SessionDevice> planned = this->m_placeholders.planned(channel.deviceId);
        PlanWrites::setPlanned(kKind, channel.deviceId, channel.deviceId,
                               planned ? planned->product : m_rules.plannedProduct, channel.id, channel.index,
                               name, kHz);
        return true;
    }
    /// The plan's product of a receiver, else its product label.
    [[nodiscard]] QString product(const QString& host) const
    {
        if (const std::optional<SessionDevice> planned = this->m_placeholders.planned(host);
            planned && !planned->product.isEmpty())
            return planned->product;
        const Unit* rx = this->findUnit(host);
        return rx ? rx->record().productLabel() : m_rules.defaultModel;
    }

    Rules m_rules;
    QList<Record> m_devices;
    QStringList m_order;
    ShureReceiverCoordination<ShureReceiverManager> m_coordination{*this};
    ShureReceiverPlanning<ShureReceiverManager> m_planning{*this};
    ShureReceiverRack<ShureReceiverManager> m_rack{*this};
    ShureReceiverDiagnostics<ShureReceiverManager> m_diagnostics{*this};

    friend class ShureReceiverCoordination<ShureReceiverManager>;
    friend class ShureReceiverPlanning<ShureReceiverManager>;
};
