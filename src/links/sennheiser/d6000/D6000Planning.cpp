// Planned receivers, channel strips with their order and locks, and what the
// Digital 6000 manager offers frequency coordination.

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "session/records/PlanWrites.h"

#include <QHash>
#include <algorithm>

namespace {

/// The receiver's name, a space and the channel's own name; "Ch <index>"
/// for a channel named only with blanks.
QString d6kCoordName(const D6KReceiver& receiver, const D6KChannel& channel)
{
    // A channel named only with blanks still gets a usable label: receiver "EM1" with channel
    // index 2 gives "EM1 Ch 2".
    const QString own = D6KParse::trimmedBlanks(channel.name);
    return receiver.name + u' ' +
           (own.isEmpty() ? QStringLiteral("Ch ") + QString::number(channel.index) : own);
}

// Formats kHz as MHz with three decimals, so no kHz is lost: 470200 becomes "470.200".
QString d6kDeployMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

} // namespace

// ---- planned receivers ---------------------------------------------------------------------

void D6000Manager::addOfflineReceiver(const QString& id)
{
    // An id the placeholders do not accept ends here, so neither the selection signal nor a new
    // receiver list goes out for it.
    if (!m_placeholders.add(id))
        return;
    Q_EMIT selectedIdsChanged();
    publishReceivers();
}

// Returns false, with nothing stored, for a receiver that is not planned only; true means the plan
// took the values. An unset name or frequency is handed on unset.
bool D6000Manager::setPlanned(const D6KChannel& channel, const std::optional<QString>& name,
                              const std::optional<qint64>& kHz)
{
    if (!plannedOnly(channel.receiverId))
        return false;
    const std::optional<SessionDevice> planned = m_placeholders.planned(channel.receiverId);
    // A placeholder without a product is stored as an "EM 6000", and a receiver without a
    // placeholder uses its own id as host.
    const QString product =
        planned && !planned->product.isEmpty() ? planned->product : QStringLiteral("EM 6000");
    // The session keeps the channels in index order, stores the plan and
    // publishes it back to this manager.
    PlanWrites::setPlanned(OtherSystemKind::d6000, channel.receiverId,
                           planned ? planned->host : channel.receiverId, product, channel.id, channel.index,
                           name, kHz);
    publishReceivers();
    return true;
}

QList<SessionDevice> D6000Manager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

void D6000Manager::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<D6KChannel> c = channel(channelId))
        setName(*c, name);
}

// An unknown channel id is ignored, and the result of setCarrier is dropped, so a caller that must
// know the outcome uses deployFrequency instead.
void D6000Manager::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    if (const std::optional<D6KChannel> c = channel(channelId))
        setCarrier(*c, kHz);
}

// ---- strips, order and locks ---------------------------------------------------------------

QList<D6KStripItem> D6000Manager::stripItems() const
{
    // Maps each id of the saved order to its position, so that ranking a channel needs no search
    // through the list.
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < m_channelOrder.size(); ++i)
        place.insert(m_channelOrder.at(i), i); // a repeated id counts at its last place
    struct Ranked
    {
        qsizetype rank;
        qsizetype sequence;
        D6KStripItem item;
    };
    QList<Ranked> ranked;
    for (const D6KReceiver& r : receivers()) {
        // A channel missing from the saved order gets the order's size as rank, which puts it
        // after all listed ones. The sequence is its place in receiver order. With order [b, x]
        // and channels a, b, c the ranks are 2, 0, 2 and the result is b, a, c; x has no channel
        // and yields no strip.
        for (const D6KChannel& c : r.channels)
            ranked.append({place.value(c.id, m_channelOrder.size()), ranked.size(), {r, c}});
    }
    // std::sort does not keep equal elements in place, so channels of equal rank need the sequence
    // as tie-break to stay in receiver order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.sequence < b.sequence;
    });
    QList<D6KStripItem> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked)
        out.append(r.item);
    return out;
}

void D6000Manager::saveChannelOrder(const QStringList& order)
{
    // The order is stored even when it equals the current one; only the signal depends on a real
    // change.
    UserDefaults::standard().set(kOrderKey, QVariant(QVariantList(order.cbegin(), order.cend())));
    if (order == m_channelOrder)
        return;
    m_channelOrder = order;
    Q_EMIT channelOrderChanged();
}

// Accepts a partial list: channels the caller left out follow in their present strip order. With
// strips a, b, c, d and ids [c, a] the saved order is c, a, b, d. The given ids themselves are
// kept as they come, without a check that a channel exists.
void D6000Manager::setChannelOrder(const QStringList& ids)
{
    QStringList order = ids;
    const QSet<QString> given(ids.cbegin(), ids.cend());
    for (const D6KStripItem& item : stripItems()) {
        if (!given.contains(item.id()))
            order.append(item.id());
    }
    saveChannelOrder(order);
}

// Lists each receiver once, at the place of its first strip: strips A1, B1, A2 give A, B. A
// receiver without channels has no strip and so does not appear.
QList<FamilyDevice> D6000Manager::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const D6KStripItem& item : stripItems()) {
        const D6KReceiver& r = item.receiver;
        if (taken.contains(r.id))
            continue;
        taken.insert(r.id);
        out.append(FamilyDevice{r.id, r.host, r.name, r.productLabel(), hasLink(r.id), r.lastSeen, {}, {}});
    }
    return out;
}

void D6000Manager::identifyReceiver(const QString& id)
{
    if (const std::optional<D6KReceiver> r = receiver(id); r && !r->channels.isEmpty())
        identify(r->channels.first());
}

// The ids follow the receiver's own channel order, not the strip order; an unknown receiver gives
// an empty list.
QStringList D6000Manager::rackChannelIds(const QString& id) const
{
    QStringList ids;
    if (const std::optional<D6KReceiver> r = receiver(id)) {
        for (const D6KChannel& c : r->channels)
            ids.append(c.id);
    }
    return ids;
}

// Moving down lands behind the target, moving up lands in front of it. With a, b, c, d, moving a
// onto c gives b, c, a, d, and moving d onto b gives a, d, b, c. Nothing happens if either id has
// no strip.
void D6000Manager::moveChannel(const QString& id, const QString& onto)
{
    if (id == onto)
        return;
    QStringList order;
    for (const D6KStripItem& item : stripItems())
        order.append(item.id());
    const qsizetype from = order.indexOf(id);
    const qsizetype to = order.indexOf(onto);
    if (from < 0 || to < 0)
        return;
    order.removeAt(from);
    // Looked up again because the removal shifts the target one place forward when the moved
    // channel stood before it.
    const qsizetype at = order.indexOf(onto);
    order.insert(std::min(from < to ? at + 1 : at, order.size()), id);
    saveChannelOrder(order);
}

// Appends channels not seen before to the end of the order and leaves the rest alone, so ids of
// receivers absent from the list keep their place.
void D6000Manager::rememberNewChannels(const QList<D6KReceiver>& receivers)
{
    QStringList order = m_channelOrder;
    QSet<QString> known(order.cbegin(), order.cend());
    for (const D6KReceiver& r : receivers) {
        for (const D6KChannel& c : r.channels) {
            if (!known.contains(c.id)) {
                // Marked at once, so an id that occurs twice among the receivers is appended only
                // once.
                known.insert(c.id);
                order.append(c.id);
            }
        }
    }
    // The list can only grow here, so comparing sizes is enough to detect a change.
    if (order.size() != m_channelOrder.size())
        saveChannelOrder(order);
}

void D6000Manager::setLocked(const QString& receiverId, bool locked)
{
    // Must be worked out before the set is altered, since afterwards the old state can no longer
    // be told.
    const bool changed = locked ? !m_lockedIds.contains(receiverId) : m_lockedIds.contains(receiverId);
    if (locked)
        m_lockedIds.insert(receiverId);
    else
        m_lockedIds.remove(receiverId);
    // A QSet has no defined iteration order; sorting makes the stored list the same for the same
    // set of locks.
    QStringList sorted(m_lockedIds.cbegin(), m_lockedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(kLockedKey, QVariant(QVariantList(sorted.cbegin(), sorted.cend())));
    if (changed)
        Q_EMIT lockedIdsChanged();
}

// ---- coordination --------------------------------------------------------------------------

QList<CoordChannel> D6000Manager::coordinationChannels() const
{
    const OtherSystems& systems = OtherSystems::shared();
    const bool online = systems.isEnabled(OtherSystemKind::d6000) &&
                        systems.access(OtherSystemKind::d6000) == SystemAccess::online;
    const QDateTime now = Clock::shared().now();
    const CoordRule rule = coordinationRule();
    QList<CoordChannel> out;
    for (const D6KReceiver& r : receivers()) {
        // Being online is not enough: the receiver must also have no reason that blocks writing
        // and must have been seen within kPlannedLiveMs. The result holds for all its channels, so
        // it is worked out once per receiver.
        const bool writable =
            online && !writeBlockReason(r.id) && D6KInternal::ageMs(r.lastSeen, now) < kPlannedLiveMs;
        for (const D6KChannel& c : r.channels) {
            const CarrierRange range = D6KCodec::coordinationRange(
                carrierRange(r.id, QStringLiteral("rx") + QString::number(c.index)));
            CoordChannel channel;
            // The family prefix goes in front of the id here, and deployFrequency takes it off
            // again before it looks up the channel. The two must stay in step.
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

// Every channel with a known carrier is listed, whatever the online state or age of its receiver;
// a channel without one is skipped. Ids and names are built as in coordinationChannels, so both
// lists name a channel alike.
QList<ForeignCarrier> D6000Manager::foreignCarriers() const
{
    QList<ForeignCarrier> out;
    for (const D6KReceiver& r : receivers()) {
        for (const D6KChannel& c : r.channels) {
            if (c.carrierKHz)
                out.append(ForeignCarrier{QStringLiteral("d6000/") + c.id, OtherSystemKind::d6000,
                                          d6kCoordName(r, c), *c.carrierKHz, std::nullopt});
        }
    }
    return out;
}

QList<LiveChannelReading> D6000Manager::liveChannels() const
{
    return {};
}

// Checks the request, writes the carrier and then waits for the receiver to report it. The id is
// taken by value because the coroutine outlives the call that started it, and a reference could
// dangle after the first suspension.
QCoro::Task<FamilyCoordinationRole::DeployResult> D6000Manager::deployFrequency(QString id, qint64 kHz)
{
    const QString channelId = withoutFamilyPrefix(id, u"d6000");
    const std::optional<D6KChannel> target = channel(channelId);
    if (!target)
        co_return std::unexpected(L("Digital 6000 kanalit ei leitud", "Digital 6000 channel not found"));
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online)
        co_return std::unexpected(L("Digital 6000 pole Online", "Digital 6000 is not online"));
    if (std::optional<QString> reason = writeBlockReason(target->receiverId))
        co_return std::unexpected(*reason);
    // A scan holds this state until clearScan, so a frequency is also refused while the last
    // blocks are still being fetched.
    if (m_scanningReceiverId == target->receiverId)
        co_return std::unexpected(
            L("Vastuvõtja skaneerib – oota lõpuni", "The receiver is scanning – wait until it finishes"));
    if (!validCarrier(*target, kHz))
        co_return std::unexpected(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
    // The receiver already reports this frequency, so success is returned without a write. An
    // unknown carrier never compares equal and goes on to be written.
    if (target->carrierKHz == kHz)
        co_return kHz;
    const QString receiverId = target->receiverId;
    // Success is judged only by what is read back below.
    setCarrier(*target, kHz);

    // Read back until the receiver reports the frequency; a poll is asked
    // after about 2 s so the answer need not wait for the regular one.
    const QPointer<D6000Manager> self(this);
    const std::shared_ptr<StoreLoop> wait = StoreLoop::create();
    // The manager keeps only weak references to the waits; those of finished deployments are
    // dropped here so that the list does not keep growing.
    m_waits.removeIf([](const std::weak_ptr<StoreLoop>& w) { return w.expired(); });
    m_waits.append(wait);
    const auto unconfirmed = [] {
        return std::unexpected(L("Seade ei kinnitanud sagedust", "The device did not confirm the frequency"));
    };
    for (int look = 0;; ++look) {
        // The manager can be destroyed during this suspension. After it, members may be reached
        // only through self, and only once self has been checked.
        co_await wait->sleep(kReadBackMs);
        if (!self)
            co_return unconfirmed();
        // Looked up afresh on each pass, because target is a copy from before the write. A channel
        // that has vanished meanwhile counts as not confirmed yet.
        const std::optional<D6KChannel> now = self->channel(channelId);
        if (now && now->carrierKHz == kHz)
            co_return kHz;
        // look counts from 0, so this is the last of kReadBackLooks looks. A different known
        // frequency is named in the error; with none known the general text is used.
        if (look == kReadBackLooks - 1) {
            if (now && now->carrierKHz)
                co_return std::unexpected(L(QStringLiteral("Seade näitab ") + d6kDeployMHz(*now->carrierKHz) +
                                                QStringLiteral(" MHz"),
                                            QStringLiteral("The device reports ") +
                                                d6kDeployMHz(*now->carrierKHz) + QStringLiteral(" MHz")));
            co_return unconfirmed();
        }
        if (look == kReadBackPollLook)
            self->requestPoll(receiverId);
    }
}
