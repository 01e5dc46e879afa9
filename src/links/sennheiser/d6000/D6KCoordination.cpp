// What the Digital 6000 family offers frequency coordination: its channels,
// carriers and RF zones, and one frequency sent and read back.

#include "links/sennheiser/d6000/D6KCoordination.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/data/TextBlanks.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "records/coordination/CoordinatorSettings.h"

#include <QPointer>
#include <algorithm>

namespace {

/// The receiver's name, a space and the channel's own name; "Ch <index>"
/// for a channel named only with blanks.
QString d6kCoordName(const D6KReceiver& receiver, const D6KChannel& channel)
{
    // Channel 2 named only with spaces or tabs on a receiver called "A" becomes "A Ch 2"; the
    // index stands in so that two unnamed channels of one receiver can still be told apart.
    const QString own = TextBlanks::spacesAndTabsTrimmed(channel.name);
    return receiver.name + u' ' +
           (own.isEmpty() ? QStringLiteral("Ch ") + QString::number(channel.index) : own);
}

QString d6kDeployMHz(qint64 kHz)
{
    // kHz is a whole number, so three decimals show it without loss: 606125 gives "606.125" and
    // 606000 gives "606.000".
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

bool d6kOnline()
{
    // Both conditions are needed: the family has to be switched on and its access has to be
    // online. coordinationChannels() and deployFrequency() share this test, so what is listed as
    // writable and what is accepted for sending agree on it.
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) == SystemAccess::online;
}

} // namespace

// The zones are read here directly, without rfZonesChanged; later reads go through loadZones(),
// which compares first.
D6KCoordination::D6KCoordination(D6000Manager& manager)
    : m_manager(manager)
    , m_rfZones(UserDefaults::standard().textMap(D6000Manager::kZonesKey))
{
}

D6KCoordination::~D6KCoordination()
{
    // Only weak pointers are kept, so a read-back that has finished has already released its loop
    // and is skipped; one that still waits is cancelled.
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

CoordRule D6KCoordination::coordinationRule()
{
    // The setting is loaded on each call, so a changed link density shows the next time the
    // channels are asked for. The rule id changes with the spacing, 200 or 400 kHz.
    if (CoordinatorSettings::load().d6000LinkDensity)
        return CoordRule{QStringLiteral("d6000.LD"), 200,
                         L("Sennheiser D6000 LD: 200 kHz (juhend)", "Sennheiser D6000 LD: 200 kHz (manual)")};
    return CoordRule{QStringLiteral("d6000.LR"), 400,
                     L("Sennheiser D6000 LR: 400 kHz (juhend)", "Sennheiser D6000 LR: 400 kHz (manual)")};
}

QList<CoordChannel> D6KCoordination::coordinationChannels() const
{
    // Mode, time and rule are taken once, before the loops, so that all channels of one list are
    // judged by the same values.
    const bool online = d6kOnline();
    const QDateTime now = Clock::shared().now();
    const CoordRule rule = coordinationRule();
    const D6KWrites& writes = m_manager.writes();
    QList<CoordChannel> out;
    for (const D6KReceiver& r : m_manager.receivers()) {
        // Writability is decided per receiver and copied to its channels: online, no write block
        // and heard less than kPlannedLiveMs ago. deployFrequency() checks mode and block again,
        // because the list may be old by the time a frequency is sent.
        const bool writable = online && !writes.writeBlockReason(r.id) &&
                              D6KInternal::ageMs(r.lastSeen, now) < D6000Manager::kPlannedLiveMs;
        for (const D6KChannel& c : r.channels) {
            // The allowed carriers are looked up by receiver id and a channel key built from the
            // index, so index 1 asks for "rx1".
            const D6KCodec::CarrierRange range = D6KCodec::coordinationRange(
                writes.carrierRange(r.id, QStringLiteral("rx") + QString::number(c.index)));
            CoordChannel channel;
            channel.id = QStringLiteral("d6000/") + c.id;
            channel.system = OtherSystemKind::d6000;
            channel.technology = CoordTechnology::digital;
            channel.name = d6kCoordName(r, c);
            channel.currentKHz = c.carrierKHz;
            channel.tuningMinKHz = range.lowKHz;
            channel.tuningMaxKHz = range.highKHz;
            channel.stepKHz = range.stepKHz;
            channel.writable = writable;
            channel.rule = rule;
            out.append(channel);
        }
    }
    return out;
}

QList<ForeignCarrier> D6KCoordination::foreignCarriers() const
{
    QList<ForeignCarrier> out;
    for (const D6KReceiver& r : m_manager.receivers()) {
        for (const D6KChannel& c : r.channels) {
            // A channel without a carrier occupies no spectrum and is left out, so this list can
            // be shorter than coordinationChannels(). The ids are formed the same way in both,
            // which lets an entry be matched to its channel.
            if (c.carrierKHz)
                out.append(ForeignCarrier{QStringLiteral("d6000/") + c.id, OtherSystemKind::d6000,
                                          d6kCoordName(r, c), *c.carrierKHz, std::nullopt});
        }
    }
    return out;
}

// The id is taken by value because this is a coroutine: its parameters have to live in the
// coroutine frame across the waits, where a reference to the caller's string could dangle.
QCoro::Task<FamilyCoordinationRole::DeployResult> D6KCoordination::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"d6000");
    const std::optional<D6KChannel> target = m_manager.channel(channelId);
    if (!target)
        co_return std::unexpected(L("Digital 6000 kanalit ei leitud", "Digital 6000 channel not found"));
    if (!d6kOnline())
        co_return std::unexpected(L("Digital 6000 pole Online", "Digital 6000 is not online"));
    if (std::optional<QString> reason = m_manager.writes().writeBlockReason(target->receiverId))
        co_return std::unexpected(*reason);
    // A receiver that is scanning is refused before anything is sent; only a scan on this same
    // receiver counts.
    if (m_manager.scans().receiverId() == target->receiverId)
        co_return std::unexpected(
            L("Vastuvõtja skaneerib – oota lõpuni", "The receiver is scanning – wait until it finishes"));
    if (!m_manager.writes().validCarrier(*target, kHz))
        co_return std::unexpected(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
    // Nothing is sent when the channel is already there. An unknown carrier is an empty optional,
    // which never equals kHz, so such a channel goes on to the write.
    if (target->carrierKHz == kHz)
        co_return kHz;
    const QString receiverId = target->receiverId;
    m_manager.writes().setCarrier(*target, kHz);

    // Read back until the receiver reports the frequency; a poll is asked
    // after about 2 s so the answer need not wait for the regular one.
    const QPointer<D6000Manager> self(&m_manager);
    // The coroutine holds the only strong reference made here; m_waits gets a weak one, so the
    // loop goes when the coroutine ends. Expired entries are dropped before each append, which
    // keeps the list from growing with every send.
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    const auto unconfirmed = [] {
        return std::unexpected(L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
    };
    for (int look = 0;; ++look) {
        // The wait comes before the look, so look 0 happens at 250 ms and look 19, the last, at 20
        // × 250 = 5000 ms.
        co_await wait->sleep(kReadBackMs);
        // The manager may have gone during the wait. From here on the code uses self and its own
        // locals, not members of this object, and unconfirmed captures nothing for the same
        // reason.
        if (!self)
            co_return unconfirmed();
        // The channel is looked up again by id each time, since target is a copy from before the
        // write and the channel may have disappeared meanwhile.
        const std::optional<D6KChannel> now = self->channel(channelId);
        if (now && now->carrierKHz == kHz)
            co_return kHz;
        // On the last look a carrier that is known but different is named in the error; a channel
        // that is gone or has no carrier gives the plain message.
        if (look == kReadBackLooks - 1) {
            if (now && now->carrierKHz)
                co_return std::unexpected(L(QStringLiteral("Seade näitab ") + d6kDeployMHz(*now->carrierKHz) +
                                                QStringLiteral(" MHz"),
                                            QStringLiteral("The device reports ") +
                                                d6kDeployMHz(*now->carrierKHz) + QStringLiteral(" MHz")));
            co_return unconfirmed();
        }
        // Look 7 follows the eighth wait, 8 × 250 = 2000 ms after the send.
        if (look == kReadBackPollLook)
            self->writes().requestPoll(receiverId);
    }
}

// ---- RF zones ------------------------------------------------------------------------------

void D6KCoordination::setRFZone(const QString& zone, const QStringList& channelIds)
{
    const QString name = D6KInternal::trimmedHorizontal(zone);
    // The edit is made on a copy so that it can be compared with the present zones. An empty id
    // list, a repeated id or removing an id that has no zone does no harm.
    QMap<QString, QString> zones = m_rfZones;
    for (const QString& id : channelIds) {
        if (name.isEmpty())
            zones.remove(id);
        else
            zones.insert(id, name);
    }
    if (zones == m_rfZones)
        return;
    // The member and the stored map are both updated before the signal, so a slot that reads
    // rfZones() or the settings finds the new zones.
    m_rfZones = zones;
    QVariantMap stored;
    for (auto it = zones.cbegin(); it != zones.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(D6000Manager::kZonesKey, stored);
    Q_EMIT m_manager.rfZonesChanged();
}

QStringList D6KCoordination::knownRFZones() const
{
    QStringList names;
    // Iterating a QMap gives its values, here the zone names, in channel id order; a zone shared
    // by several channels is taken once.
    for (const QString& name : m_rfZones) {
        if (!names.contains(name))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return NaturalOrder::compare(a, b) < 0; });
    return names;
}

void D6KCoordination::loadZones()
{
    QMap<QString, QString> zones = UserDefaults::standard().textMap(D6000Manager::kZonesKey);
    if (zones == m_rfZones)
        return;
    // What was just read is not written back; only setRFZone() saves.
    m_rfZones = std::move(zones);
    Q_EMIT m_manager.rfZonesChanged();
}
