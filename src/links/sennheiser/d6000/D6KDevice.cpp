/*
 * Keeps one receiver's record live by sending subscriptions, polls and writes over its link and
 * reading every reply back into that record. On each engine tick serve() sends what the schedule
 * has due, and take() passes a reply through the codec with a Reading as its sink, which sorts
 * what falls outside the record between this device and the host. Errors found on the way feed
 * back into the routine: they make subscriptions due again, slow the meters or exclude paths from
 * later requests. Writes stay listed until a reply confirms them, the receiver refuses them or
 * they grow too old, and meanwhile replies are checked for echoes of older values.
 * attemptStarted() has to run for each new link attempt so that nothing from the previous one is
 * waited for.
 */
#include "links/sennheiser/d6000/D6KDevice.h"

#include "devices/LevelHistory.h"
#include "foundation/net/SSC.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6KCodec.h"

#include <algorithm>

D6KDeviceHost::~D6KDeviceHost() = default;

/// A reply's reading: the record's part is the codec's, the device keeps
/// what it learns, the rest goes to the host.
class D6KDevice::Reading final : public D6KReplySink
{
public:
    // Holds references only, the time included, so it must not outlive the take() call that
    // creates it on its stack.
    Reading(D6KDevice& device, D6KDeviceHost& host, const QDateTime& now)
        : m_device(device)
        , m_host(host)
        , m_now(now)
    {
    }

    void nameReported(const QString& name) override { m_host.nameReported(m_device.id(), name); }
    void errorsReported(const JSONValue& envelope) override { m_device.takeErrors(envelope, m_host, m_now); }
    void limitsReported(const JSONValue& answer) override { m_host.limitsReported(m_device.id(), answer); }
    void meterIntervalGranted(qint64 ms) override
    {
        // Later subscriptions ask for what the receiver granted; never lowered here.
        m_device.m_meterInterval = std::max(m_device.m_meterInterval, ms);
    }
    void metersRead(qsizetype rows) override { m_device.metersRead(rows, m_now, m_host); }
    void counterReported(int branch, qint64 value) override
    {
        // counterMoved() stores the value as well as comparing it, so it has to run for every
        // report, moved or not.
        if (m_device.counterMoved(branch, value))
            m_host.counterChanged(m_device.id(), m_device.wroteWithin(kOwnWriteMs, m_now));
    }
    void banksReported(int channel, const JSONValue& banks) override
    {
        m_host.banksReported(m_device.id(), channel, banks);
    }
    void syncEnded(int channel, const QString& text) override
    {
        Q_UNUSED(channel);
        m_host.syncEnded(text);
    }
    void scanReported(int channel, const JSONValue& scan) override
    {
        m_host.scanReported(m_device.id(), channel, scan);
    }
    void walkTestReported(int channel, const JSONValue& walkTest) override
    {
        m_host.walkTestReported(m_device.id(), channel, walkTest);
    }

private:
    D6KDevice& m_device;
    D6KDeviceHost& m_host;
    const QDateTime& m_now;
};

LinkTimings D6KDevice::linkTimings()
{
    LinkTimings timings;
    timings.silenceMs = kSilenceMs;
    timings.silenceFrom = LinkTimings::SilenceFrom::attempt;
    timings.backoffMs = {};
    timings.retry = LinkTimings::Retry::onTick;
    return timings;
}

D6KDevice::D6KDevice(D6KReceiver record)
    : DeviceUnit(DeviceTarget{}, std::move(record))
{
    // The numbers of these intervals matter together: the meter subscription is normally renewed
    // after 4000 ms, before the value subscriptions at 5000 ms and the poll at 10000 ms.
    schedule().define(D6KStep::subscribe, kSubscribeMs, ScheduleSteps::Boundary::pastInterval);
    schedule().define(D6KStep::meterSubscribe, kMeterSubscribeMs, ScheduleSteps::Boundary::pastInterval);
    schedule().define(D6KStep::poll, kPollMs, ScheduleSteps::Boundary::pastInterval);
    // Made once: the meter path records levels without building keys.
    for (qsizetype i = 0; i < 2 && i < this->record().channels.size(); ++i)
        m_levelKeys[i] = QStringLiteral("d6000/") + this->record().channels.at(i).id;
}

// A connecting link counts too, so requests and writes are handed to it before it is ready.
bool D6KDevice::linked() const
{
    const DeviceLink* current = link();
    return current && (current->state() == DeviceLink::State::connecting ||
                       current->state() == DeviceLink::State::ready);
}

// The write list and its send times are keyed by the same ids and are cleared together. What was
// learnt of the receiver itself stays: the meter interval, unsupported paths, split polling,
// counters and the limits already asked.
void D6KDevice::attemptStarted()
{
    schedule().makeAllDue();
    m_meterConfirmed = false;
    m_meterFastCount = 0;
    writes().clear();
    m_writtenAt.clear();
}

void D6KDevice::silenced()
{
    // The text stays until take() clears it with the next reply.
    record().error = L("Ei vasta", "Not responding");
}

bool D6KDevice::wroteWithin(qint64 ms, const QDateTime& now) const
{
    // False when nothing was written yet. The limit itself is excluded: with ms at 3000, a write
    // 2999 ms ago counts and one 3000 ms ago does not.
    return m_lastWrite && m_lastWrite->msecsTo(now) < ms;
}

// ---- requests ------------------------------------------------------------------------------

bool D6KDevice::send(const JSONValue& message)
{
    DeviceLink* current = link();
    if (!current || !linked())
        return false;
    // A message that cannot be encoded is reported as not sent, like one without a link.
    const std::optional<QByteArray> bytes = message.encodedBytes();
    return bytes && current->send(*bytes);
}

void D6KDevice::serve(const QDateTime& now, D6KDeviceHost& host)
{
    if (!linked())
        return;
    // Runs on every tick, so writes expire even when the receiver sends nothing.
    forgetOldWrites(now);
    if (schedule().due(D6KStep::subscribe, now)) {
        // The step is marked as run whatever send() returns, so a request the link did not take
        // waits for the next interval instead of being repeated on each tick.
        schedule().ran(D6KStep::subscribe, now);
        for (const JSONValue& message : D6KCodec::valueSubscriptions(m_unsupported))
            send(message);
    }
    if (schedule().due(D6KStep::meterSubscribe, now)) {
        schedule().ran(D6KStep::meterSubscribe, now);
        send(D6KCodec::meterSubscription(m_meterInterval));
    }
    if (schedule().due(D6KStep::poll, now))
        poll(now);

    // Meters that stop arriving while the receiver answers are read once per
    // tick until the subscription delivers again.
    const qint64 subscribedAgo = schedule().sinceRan(D6KStep::meterSubscribe, now).value_or(0);
    const std::optional<QDateTime>& lastMeter = record().lastMeter;
    // A receiver that never delivered a meter counts as quiet. The age test below still gives a
    // fresh subscription kMeterSettleMs to deliver, and a subscription that never ran has age 0
    // and so starts no fallback.
    const bool quiet = !lastMeter || lastMeter->msecsTo(now) > kMeterQuietMs;
    if (quiet && subscribedAgo > kMeterSettleMs) {
        send(D6KCodec::meterRead());
        host.meterFallbackChanged(id(), true);
        m_meterFastCount = 0;
        // With the subscription 2600 ms old, it is made due now and goes out at the next tick
        // instead of at 4000 ms; at 2000 ms only the meter read is sent.
        if (subscribedAgo > kMeterEarlyRenewMs)
            schedule().makeDue(D6KStep::meterSubscribe);
    }

    // Asked once the receiver has answered at all.
    if (!m_limitsAsked && record().lastSeen) {
        // Set before the questions go out and not reset by a new attempt, so they are asked once
        // in the life of this device.
        m_limitsAsked = true;
        for (const JSONValue& question : D6KCodec::limitsQuestions())
            send(question);
    }
}

void D6KDevice::poll(const QDateTime& now)
{
    // Marked here rather than in serve(), so a poll asked for directly also pushes the regular one
    // back by a full interval.
    schedule().ran(D6KStep::poll, now);
    for (const JSONValue& message : D6KCodec::poll(m_unsupported, m_splitPoll))
        send(message);
}

void D6KDevice::pollAtNextTick()
{
    schedule().makeDue(D6KStep::poll);
}

bool D6KDevice::write(const JSONValue& tree, const QDateTime& now)
{
    if (!linked())
        return false;
    forgetOldWrites(now);
    m_lastWrite = now;
    // The key is the written leaf paths joined with "|", so two writes of the same leaves share a
    // key. takeErrors() and readBack() split it again, which makes this format a contract between
    // the three.
    const quint64 written = writes().issue(D6KCodec::leafPaths(tree).join(u'|'), tree);
    // Stamped under the id that issue() returned; forgetOldWrites() finds out by this entry when
    // the write is too old.
    m_writtenAt.insert(written, now);
    bool sent = false;
    for (const auto& write : writes().takeUnsent())
        sent = send(write.value);
    return sent;
}

void D6KDevice::slowDownMeter(std::optional<qint64> atLeast)
{
    const qint64 current = m_meterInterval;
    // From 100 without atLeast the next step is 150, and from 250 it is 300. At 480 or more next
    // equals current, so nothing changes and no renewal is asked for.
    qint64 next = std::max<qint64>(480, current);
    if (current < 480) {
        for (const qint64 step : kMeterSteps) {
            if (step > current) {
                next = step;
                break;
            }
        }
    }
    // atLeast counts only when it is above the current interval and is then used as it is, even
    // between steps: 250 asked at 100 gives 250. A smaller one still slows by one step.
    const qint64 target = atLeast && *atLeast > current ? *atLeast : next;
    if (target == current)
        return;
    m_meterInterval = target;
    schedule().makeDue(D6KStep::meterSubscribe);
}

// ---- replies -------------------------------------------------------------------------------

void D6KDevice::take(const JSONValue& reply, const QDateTime& now, D6KDeviceHost& host)
{
    D6KReceiver& receiver = record();
    // Heard state is updated before the content is read, so an error reply also proves that the
    // receiver answers and clears the "Not responding" text.
    receiver.lastSeen = now;
    receiver.error.reset();
    if (DeviceLink* current = link())
        current->noteHeard();
    Reading reading(*this, host, now);
    // Only while writes are out is the reply looked at first; a meter stream never is.
    if (!writes().isEmpty()) {
        forgetOldWrites(now);
        // The echo check has to come before the codec, because once an old value is in the record
        // the later write would appear undone until its own echo arrives. Only the stale paths are
        // cut out; the rest of the reply is still read.
        if (const QList<QStringList> stale = readBack(reply); !stale.isEmpty()) {
            D6KCodec::read(D6KCodec::without(reply, stale), receiver, reading);
            return;
        }
    }
    D6KCodec::read(reply, receiver, reading);
}

void D6KDevice::takeErrors(const JSONValue& envelope, D6KDeviceHost& host, const QDateTime& now)
{
    const QList<SSCError> entries = SSC::errorEntries(envelope);
    QString report;
    if (entries.isEmpty()) {
        // An error that names no path: ask this receiver one path at a time.
        m_splitPoll = true;
        report = envelope.encoded();
    }
    for (const SSCError& e : entries) {
        // Errors taken by the host do nothing further here: they neither drop writes nor change
        // the report.
        if (host.errorClaimed(id(), e))
            continue;
        if (!e.path.isEmpty()) {
            // A refused write is not read back.
            QList<quint64> refused;
            // The ids are gathered first and failed afterwards, so the list of writes is not
            // changed while it is being walked.
            for (const auto& write : writes().writes()) {
                for (const QString& leaf : write.key.split(u'|')) {
                    // An error on a parent path refuses the leaves below it: "rx1" matches
                    // "rx1/audio_mute". The added slash keeps it from matching "rx10/audio_mute".
                    if (leaf == e.path || leaf.startsWith(e.path + u'/')) {
                        refused.append(write.id);
                        break;
                    }
                }
            }
            for (const quint64 gone : std::as_const(refused))
                writes().failed(gone);
        }
        const QString text =
            u'/' + e.path + QStringLiteral(": ") + QString::number(e.code) + u' ' + e.description;
        if (e.code == 310) {
            // Both subscriptions are sent again at the next tick, and the error is not reported.
            schedule().makeDue(D6KStep::subscribe);
            schedule().makeDue(D6KStep::meterSubscribe);
        } else if (e.code == 404) {
            // Later subscriptions and polls are built with this set, so the path is known to be
            // unsupported from then on. An error without a path is only reported.
            if (!e.path.isEmpty())
                m_unsupported.insert(e.path);
            report = text;
        } else if (e.path.startsWith(u"osc/state") && !m_meterConfirmed) {
            // Until the meters are confirmed, an error on this path is answered with a slower
            // interval instead of a report; once confirmed, it is reported like others.
            slowDownMeter(std::nullopt);
        } else {
            report = text;
        }
    }
    if (report.isEmpty())
        return;
    // When several entries are reported, each replaces the one before, so the record keeps the
    // last.
    record().protocolError = report;
    // Only a refusal of the user's own recent write is told; refused polls
    // and subscriptions stay on the receiver.
    if (wroteWithin(kRefusalMs, now))
        host.writeRefused(id(), record().name + QStringLiteral(": ") +
                                    L("seade keeldus – ", "device refused – ") + report);
}

void D6KDevice::metersRead(qsizetype rows, const QDateTime& now, D6KDeviceHost& host)
{
    D6KReceiver& receiver = record();
    const double t = LevelHistory::seconds(now);
    // Two is the size of m_levelKeys. The caller has to pass no more rows than the record has
    // channels, since at() does not tolerate an index past the end.
    for (qsizetype row = 0; row < rows && row < 2; ++row) {
        const D6KChannel& channel = receiver.channels.at(row);
        LevelHistory::shared().record(m_levelKeys[row], channel.afDbfs, std::nullopt, !channel.afDbfs, t);
    }
    host.metersRead(receiver, rows);
    // lastMeter is still the previous message here, so it must be updated last. The first message
    // ever has no predecessor and does not count: at 100 ms spacing the fourth message brings the
    // count to 3 and confirms. The count rises only when the gap is short, and serve() sets it
    // back to 0 when the meters go quiet.
    if (receiver.lastMeter && receiver.lastMeter->msecsTo(now) < kFastMeterGapMs &&
        ++m_meterFastCount >= kFastMetersToConfirm) {
        m_meterConfirmed = true;
        host.meterFallbackChanged(id(), false);
    }
    receiver.lastMeter = now;
}

bool D6KDevice::counterMoved(int branch, qint64 value)
{
    const auto previous = m_counters.constFind(branch);
    // The first value of a counter is only remembered, not taken as a move. The comparison has to
    // happen before the insert, which replaces the old value and may invalidate the iterator.
    const bool moved = previous != m_counters.cend() && previous.value() != value;
    m_counters.insert(branch, value);
    return moved;
}

// ---- writes read back ----------------------------------------------------------------------

void D6KDevice::forgetOldWrites(const QDateTime& now)
{
    for (auto it = m_writtenAt.begin(); it != m_writtenAt.end();) {
        if (!writes().write(it.key())) {
            it = m_writtenAt.erase(it); // read back or refused
        } else if (it.value().msecsTo(now) > kWriteReadBackMs) {
            // Failing the write removes its claim on the paths, so a reply that arrives later is
            // read into the record without being compared with it.
            writes().failed(it.key());
            it = m_writtenAt.erase(it);
        } else {
            ++it;
        }
    }
}

QList<QStringList> D6KDevice::readBack(const JSONValue& reply)
{
    QList<QStringList> stale;
    QStringList keys;
    for (const auto& write : writes().writes()) {
        // Keys are collected first and once each, because several writes may share one and the
        // list changes as they are read back below.
        if (!keys.contains(write.key))
            keys.append(write.key);
    }
    for (const QString& key : std::as_const(keys)) {
        QList<QStringList> paths;
        JSONValue::Object tree;
        // A reply counts for a write only when it holds all of its leaves; one that carries just
        // some of them leaves the write waiting.
        bool whole = true;
        for (const QString& leaf : key.split(u'|')) {
            const QStringList path = leaf.split(u'/');
            const std::optional<JSONValue> value = D6KCodec::reported(reply, path);
            if (!value) {
                whole = false;
                break;
            }
            SSC::insert(path, *value, tree);
            paths.append(path);
        }
        if (!whole)
            continue;
        const JSONValue reported(tree);
        // Judged before readBack() changes the list. With 600000 and then 606000 written to the
        // same path, a reply of 600000 differs from the newest and equals an earlier write, so it
        // is stale. A reply of 606000 is the newest, and 610000 matches no write, so both reach
        // the record.
        const std::optional<JSONValue> newest = writes().pending(key);
        const bool older =
            newest && *newest != reported &&
            std::any_of(writes().writes().cbegin(), writes().writes().cend(),
                        [&](const auto& write) { return write.key == key && write.value == reported; });
        writes().readBack(key, reported);
        if (older)
            stale += paths;
    }
    return stale;
}
