/*
 * Runs walk tests on receiver channels, one session per channel id, and builds each graph from the
 * meter rows passed to record(). start() asks the receiver to begin and opens the session; from
 * then on each row adds a sample, updates the minima and tracks dropouts. The receiver's own
 * replies and errors only add a session number, a summary or a note, so the graph works without
 * them. A single timer loop serves all sessions: it stops those whose receiver is gone and asks
 * for summaries at intervals. A stopped session stays readable until it is cleared or restarted.
 */
#include "links/sennheiser/d6000/D6KWalkTest.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/Teardown.h"

#include <algorithm>
#include <cmath>

namespace {

// Negative when the clock was set back between the two times, which is why the dropout sums guard
// against spans below zero.
double walkSeconds(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

/// The nearest whole number, halves away from zero; nothing for a value no
/// integer holds.
std::optional<qint64> walkRounded(double value)
{
    // Rounding infinity, NaN or a value beyond 64 bits has no defined result. The limit sits a
    // little below the largest qint64, about 9.22e18.
    if (!std::isfinite(value) || std::abs(value) >= 9.0e18)
        return std::nullopt;
    return std::llround(value);
}

// A missing reading is no low reading: with one side empty the other is returned, and only two
// empty sides give nothing. The minima and compact() both rely on this.
template<class T> std::optional<T> walkLower(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

/// One element of a summary: a number, a decimal text, else 0.
double walkInfoValue(const JSONValue& value)
{
    if (!value.isNumber() && !value.isString())
        return 0.0;
    return value.doubleValue().value_or(0.0);
}

// Gives {"rx1": {"walktest": {"start": 1}}} for channel 1 and the leaf "start". requestInfo()
// passes a null value, which makes the same shape a question.
JSONValue walkTestMessage(int index, const QString& leaf, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert({QStringLiteral("rx") + QString::number(index), QStringLiteral("walktest"), leaf}, value,
                tree);
    return JSONValue(tree);
}

// Has to come out the same as the channel id that start() uses as session key, for example
// "A/rx1". If the two differ, replies and errors of the receiver find no session.
QString walkKey(const QString& receiverId, int index)
{
    return receiverId + QStringLiteral("/rx") + QString::number(index);
}

} // namespace

// ---- session values ------------------------------------------------------------------------

double D6KWalkSession::dropoutTotal(const QDateTime& now) const
{
    // After the stop endedAt takes the place of now, so the figures freeze. A dropout still open
    // counts up to that moment: with one from 3 to 5 s and one open since 10 s, 12 s into the test
    // the total is 4 s and the longest is 2 s.
    const double elapsed = walkSeconds(startedAt, endedAt.value_or(now));
    double total = 0.0;
    for (const D6KWalkDropout& dropout : dropouts)
        total += std::max(0.0, dropout.end.value_or(elapsed) - dropout.start);
    return total;
}

double D6KWalkSession::longestDropout(const QDateTime& now) const
{
    const double elapsed = walkSeconds(startedAt, endedAt.value_or(now));
    double longest = 0.0;
    for (const D6KWalkDropout& dropout : dropouts)
        longest = std::max(longest, dropout.end.value_or(elapsed) - dropout.start);
    return longest;
}

// ---- the walk test -------------------------------------------------------------------------

D6KWalkTest::D6KWalkTest(QObject* parent)
    : QObject(parent)
{
    // What it announces as a view taken apart stops it reaches no view.
    Teardown::enlist(this);
}

D6KWalkTest& D6KWalkTest::shared()
{
    return SharedInstance<D6KWalkTest>::get();
}

bool D6KWalkTest::exists()
{
    return SharedInstance<D6KWalkTest>::exists();
}

std::optional<D6KWalkSession> D6KWalkTest::session(const QString& channelId) const
{
    // Hands out a copy, so the caller may keep it while samples are added or the session is
    // removed.
    const auto it = m_sessions.constFind(channelId);
    return it == m_sessions.cend() ? std::nullopt : std::optional(it.value());
}

bool D6KWalkTest::isRunning(const QString& channelId) const
{
    const auto it = m_sessions.constFind(channelId);
    return it != m_sessions.cend() && it->running();
}

// The reasons are tested from general to specific and the first one found is returned: the write
// gate, then whether the receiver was heard within kOnlineMs, then a scan on the same receiver. A
// receiver the manager does not know counts as not online. Nothing returned means the test may
// start.
std::optional<QString> D6KWalkTest::startBlockReason(const D6KChannel& channel) const
{
    const D6000Manager& manager = D6000Manager::shared();
    if (std::optional<QString> reason = manager.writes().writeBlockReason(channel.receiverId))
        return reason;
    const std::optional<D6KReceiver> receiver = manager.receiver(channel.receiverId);
    if (receiver && D6KInternal::ageMs(receiver->lastSeen, Clock::shared().now()) < kOnlineMs) {
        if (manager.scans().receiverId() == channel.receiverId)
            return L("Vastuvõtja skaneerib – oota lõpuni",
                     "The receiver is scanning – wait until it finishes");
        return std::nullopt;
    }
    return L("Vastuvõtja pole võrgus", "Receiver is not online");
}

void D6KWalkTest::start(const D6KChannel& channel)
{
    if (const std::optional<QString> reason = startBlockReason(channel)) {
        ToastCenter::shared().show(*reason);
        return;
    }
    // A second start on a running channel changes nothing. A finished session is no obstacle; the
    // insert below replaces it with its samples.
    if (isRunning(channel.id))
        return;
    // Sent before any session exists, so a failed send leaves the earlier result of the channel in
    // place and only shows the reason.
    if (const std::optional<QString> failure = D6000Manager::shared().writes().sendWalkTest(
            channel.receiverId, walkTestMessage(channel.index, QStringLiteral("start"), JSONValue(1)),
            true)) {
        ToastCenter::shared().show(*failure);
        return;
    }
    const QDateTime now = Clock::shared().now();
    D6KWalkSession session;
    session.channelId = channel.id;
    session.receiverId = channel.receiverId;
    session.index = channel.index;
    session.startedAt = now;
    // Room for every sample up to the compaction: the meter path adds without allocating.
    session.samples.reserve(D6KWalkSession::kMostSamples + 1);
    // Takes the first sample at 0 s before the session is stored and announced, so a view never
    // meets a session without a point.
    sample(channel, session, now);
    m_sessions.insert(channel.id, std::move(session));
    // Counted as if a summary had just been asked for, so the first request goes out after kInfoMs
    // and not on the first tick.
    m_lastInfo.insert(channel.id, now);
    ensureLoop();
    Q_EMIT sessionsChanged();
}

void D6KWalkTest::stop(const QString& channelId, const std::optional<QString>& message)
{
    const auto it = m_sessions.find(channelId);
    if (it == m_sessions.end() || !it->running())
        return;
    const QDateTime now = Clock::shared().now();
    D6KWalkSession& session = it.value();
    session.endedAt = now;
    // A dropout still open is closed at the moment of the stop; left open, it would read as if it
    // went on after the test.
    if (!session.dropouts.isEmpty() && !session.dropouts.last().end)
        session.dropouts.last().end = walkSeconds(session.startedAt, now);
    if (message)
        session.message = message;
    // Copied because a slot of the signal may clear the session or start a new one, which would
    // leave the reference into m_sessions dangling for the request below.
    const D6KWalkSession stopped = session;
    Q_EMIT sessionsChanged();
    // The receiver's final summary follows.
    requestInfo(stopped);
}

void D6KWalkTest::clear(const QString& channelId)
{
    const auto it = m_sessions.constFind(channelId);
    // A running test cannot be cleared; it has to be stopped first, which also closes its open
    // dropout.
    if (it == m_sessions.cend() || it->running())
        return;
    m_sessions.remove(channelId);
    Q_EMIT sessionsChanged();
}

void D6KWalkTest::record(const D6KChannel& channel)
{
    // Called for every meter row: without a running test this is one look-up.
    const auto found = m_sessions.constFind(channel.id);
    // Sessions that have ended are passed over too, so their samples and minima stay as they were
    // at the stop.
    if (found == m_sessions.cend() || !found->running())
        return;
    sample(channel, m_sessions[channel.id], Clock::shared().now());
    Q_EMIT sessionsChanged();
}

void D6KWalkTest::sample(const D6KChannel& channel, D6KWalkSession& session, const QDateTime& now)
{
    const double t = walkSeconds(session.startedAt, now);
    // Scales 0 to 255 into percent: 255 gives 100 and 128 gives 50. A row without a value stays
    // empty and does not become 0.
    const std::optional<qint64> percent =
        channel.lqi ? walkRounded(double(*channel.lqi) * 100.0 / 255.0) : std::nullopt;
    // The id keeps counting up and is never reused within the session, and sampleCount counts each
    // sample taken, while the list itself shrinks whenever it is compacted.
    session.samples.append({session.nextId, t, channel.rf1Dbm, channel.rf2Dbm, percent});
    ++session.nextId;
    ++session.sampleCount;
    session.minRFA = walkLower(session.minRFA, channel.rf1Dbm);
    session.minRFB = walkLower(session.minRFB, channel.rf2Dbm);
    if (channel.rf1Dbm || channel.rf2Dbm) {
        const double better = channel.rf1Dbm && channel.rf2Dbm ? std::max(*channel.rf1Dbm, *channel.rf2Dbm)
                                                               : channel.rf1Dbm.value_or(*channel.rf2Dbm);
        // The lowest value of the stronger antenna. Readings of -70/-50 and then -60/-90 give -50
        // and -60, so this minimum is -60, while the antennas' own minima are -70 and -90.
        session.minRFBest = walkLower(session.minRFBest, std::optional(better));
    }
    session.minLQI = walkLower(session.minLQI, percent);
    // Only the last dropout can be open, as a new one is added only when none is. The first row
    // with link quality 0 opens it, further zeros leave it alone, and the next row without a zero
    // closes it at its own time.
    const bool open = !session.dropouts.isEmpty() && !session.dropouts.last().end;
    if (channel.lqi && *channel.lqi == 0) {
        if (!open)
            session.dropouts.append({t, std::nullopt});
    } else if (open) {
        session.dropouts.last().end = t;
    }
    // Done after the append, so the list holds at most one sample more than the limit, which is
    // the room start() reserves.
    if (session.samples.size() > D6KWalkSession::kMostSamples)
        compact(session.samples);
}

// Halves the list by merging neighbours: five samples become three, two merged pairs and the last
// one as it is. A merged sample keeps the id and time of the earlier one and the lower value of
// each reading, so a short dip survives any number of passes while the time steps grow coarser.
void D6KWalkTest::compact(QList<D6KWalkSample>& samples)
{
    const qsizetype count = samples.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i + 1 < count; i += 2) {
        const D6KWalkSample& first = samples.at(i);
        const D6KWalkSample& second = samples.at(i + 1);
        // Writing into the same list works because kept never runs ahead of i: a result lands only
        // on a sample whose pair has already been read.
        samples[kept++] = {first.id, first.t, walkLower(first.rfA, second.rfA),
                           walkLower(first.rfB, second.rfB), walkLower(first.lqi, second.lqi)};
    }
    // With an odd count the last sample has no partner and is moved up unchanged, so the newest
    // point is not lost.
    if (count % 2 == 1)
        samples[kept++] = samples.at(count - 1);
    samples.resize(kept);
}

void D6KWalkTest::handleReply(const JSONValue& value, const QString& receiverId, int index)
{
    const QString key = walkKey(receiverId, index);
    const auto found = m_sessions.find(key);
    // A stopped session is still found, which lets in the final summary that stop() asks for.
    // Replies for a channel never tested, or already cleared, are dropped.
    if (found == m_sessions.end())
        return;
    if (read(value, found.value()))
        Q_EMIT sessionsChanged();
}

bool D6KWalkTest::read(const JSONValue& value, D6KWalkSession& session)
{
    // Collects whether anything differs from what the session holds, so a repeated reply does not
    // signal the views again.
    bool changed = false;
    if (const auto start = D6KParse::field(value, QStringLiteral("start"))) {
        if (const std::optional<qint64> number = start->intValue()) {
            // A number other than 0 is the receiver's session and is kept for matching summaries.
            // A 0 sets the note only while the test runs and no number has arrived, so a later 0
            // cannot undo a session already known.
            if (*number != 0) {
                changed = changed || session.deviceSession != number;
                session.deviceSession = number;
            } else if (!session.deviceSession && session.running()) {
                const QString note = L("Vastuvõtja ei andnud walk testi sessiooni (vastus 0) – graafik "
                                       "põhineb /mm tasemetel",
                                       "The receiver returned no walk test session (reply 0) – the graph "
                                       "is based on /mm levels");
                changed = changed || session.deviceNote != note;
                session.deviceNote = note;
            }
        }
    }
    const auto info = D6KParse::field(value, QStringLiteral("info"));
    // A list shorter than twelve elements is ignored whole, so the indexes read below are always
    // present.
    if (const JSONValue::Array* elements = info ? info->elements() : nullptr;
        elements && elements->size() >= 12) {
        double x[11];
        for (int i = 0; i < 11; ++i)
            x[i] = walkInfoValue(elements->at(i));
        // The number is cut to a whole one and its range tested before the cast, since casting a
        // double that does not fit is undefined.
        const double whole = std::trunc(x[0]);
        const std::optional<qint64> summary =
            std::isfinite(whole) && std::abs(whole) < 9.0e18 ? std::optional(qint64(whole)) : std::nullopt;
        const std::optional<qint64> lqiMin = walkRounded(x[7] * 100.0 / 255.0);
        const std::optional<qint64> lqiMax = walkRounded(x[8] * 100.0 / 255.0);
        // A summary of an older session of the receiver, or one no integer holds, is not this test's.
        if (summary && lqiMin && lqiMax && (!session.deviceSession || *session.deviceSession == *summary)) {
            // Two forms of the same scale are used: a raw 155 gives -50 both as (155 - 255) / 2
            // and as (155 + 1) / 2 - 128. The values are doubles, so half steps are kept.
            const D6KWalkDeviceInfo read{*summary,         (x[1] - 255) / 2,     (x[2] - 255) / 2,
                                         (x[4] - 255) / 2, (x[5] - 255) / 2,     *lqiMin,
                                         *lqiMax,          (x[9] + 1) / 2 - 128, (x[10] + 1) / 2 - 128};
            changed = changed || session.deviceInfo != read;
            session.deviceInfo = read;
        }
    }
    return changed;
}

// The result says whether the error belonged to a walk test, not whether a session took it: true
// comes back for a matching path even when the channel has no session. The test itself goes on,
// since only the note changes.
bool D6KWalkTest::errorHandled(const QString& path, qint64 code, const QString& description,
                               const QString& receiverId)
{
    if (!path.startsWith(u"rx1/walktest") && !path.startsWith(u"rx2/walktest"))
        return false;
    // The prefix test above leaves just two possibilities, so whatever does not start with rx2 is
    // channel 1.
    const auto it = m_sessions.find(walkKey(receiverId, path.startsWith(u"rx2") ? 2 : 1));
    if (it == m_sessions.end())
        return true;
    QString note;
    if (code == 404) {
        note =
            L("See EM 6000 ei toeta walk testi SSC kaudu (404) – graafik põhineb /mm tasemetel",
              "This EM 6000 does not support the walk test via SSC (404) – the graph is based on /mm levels");
    } else {
        note = L("Vastuvõtja walk testi viga: ", "Receiver walk test error: ") + QString::number(code);
        if (!description.isEmpty())
            note += u' ' + description;
        note += L(" – graafik põhineb /mm tasemetel", " – the graph is based on /mm levels");
    }
    // The same error again leaves the note as it is and sends no signal.
    if (it->deviceNote != note) {
        it->deviceNote = note;
        Q_EMIT sessionsChanged();
    }
    return true;
}

// ---- the loop ------------------------------------------------------------------------------

void D6KWalkTest::ensureLoop()
{
    // One loop serves all sessions. Without this test a second start would set up a second chain
    // of timers and tick twice as often.
    if (m_loopRunning)
        return;
    m_loopRunning = true;
    // The wait ends with this object.
    Clock::shared().singleShot(kLoopMs, this, [this] { runLoop(); });
}

void D6KWalkTest::runLoop()
{
    // The flag has to be cleared when the chain ends, or ensureLoop() would never set up another.
    // A stop does not cancel the timer; the next tick finds nothing alive and ends the loop.
    if (!tick()) {
        m_loopRunning = false;
        return;
    }
    Clock::shared().singleShot(kLoopMs, this, [this] { runLoop(); });
}

bool D6KWalkTest::tick()
{
    const QDateTime now = Clock::shared().now();
    const OtherSystems& systems = OtherSystems::shared();
    const D6000Manager& manager = D6000Manager::shared();
    // The ids are collected first because stop() signals in the middle of the work, and a slot
    // that adds or removes sessions would break an iteration over the map.
    QStringList running;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        if (it->running())
            running.append(it.key());
    }
    bool alive = false;
    for (const QString& channelId : std::as_const(running)) {
        // Looked up again for each id, as a slot called for an earlier one may have stopped or
        // cleared this session.
        const auto found = m_sessions.constFind(channelId);
        if (found == m_sessions.cend() || !found->running())
            continue;
        // Only a family that is switched off or offline ends a running test; starting one has to
        // pass the write gate as well.
        if (!systems.isEnabled(OtherSystemKind::d6000) ||
            systems.access(OtherSystemKind::d6000) == SystemAccess::offline) {
            stop(channelId,
                 L("Digital 6000 läks Offline – test lõpetati", "Digital 6000 went offline – test stopped"));
            continue;
        }
        const QString receiverId = found->receiverId;
        const std::optional<D6KReceiver> receiver = manager.receiver(receiverId);
        // Any one of these ends the test: no link, no record, or a receiver silent for kOnlineMs
        // or longer. The same limit is used for the start, so a test does not begin in a state
        // that the next tick would end.
        if (!manager.hasLink(receiverId) || !receiver ||
            D6KInternal::ageMs(receiver->lastSeen, now) >= kOnlineMs) {
            stop(channelId, L("Ühendus vastuvõtjaga katkes – test lõpetati",
                              "Connection to the receiver was lost – test stopped"));
            continue;
        }
        alive = true;
        // The time is noted before the request goes out, so a request that fails is tried again
        // after kInfoMs and not on each tick.
        if (D6KInternal::ageMs(D6KInternal::entry(m_lastInfo, channelId), now) >= kInfoMs) {
            m_lastInfo.insert(channelId, now);
            requestInfo(*found);
        }
    }
    return alive;
}

// The result is dropped on purpose: a summary that cannot be asked for leaves the graph as it is,
// because the samples come from the meter rows. Also used once after a stop, so the session need
// not be running.
void D6KWalkTest::requestInfo(const D6KWalkSession& session)
{
    (void)D6000Manager::shared().writes().sendWalkTest(
        session.receiverId, walkTestMessage(session.index, QStringLiteral("info"), JSONValue()), false);
}
