// The receiver RF scan of the Digital 6000 family: the checks of a request,
// the messages of the sweep, the tick that keeps it going and ends it, the
// replies and errors that belong to it, and its end with the result.

#include "links/sennheiser/d6000/D6KScans.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"

#include <QUuid>
#include <algorithm>

namespace {

QString d6kMHz(qint64 kHz)
{
    // asprintf formats with a decimal point whatever the locale, so 470025 kHz reads as 470.025.
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

} // namespace

D6KScans::D6KScans(D6000Manager& manager)
    : m_manager(manager)
{
}

QMetaObject::Connection D6KScans::connectScansChanged(QObject* context, std::function<void()> onChange)
{
    // The signal belongs to the manager, so the manager is the sender. The connection goes when
    // either it or the context is destroyed.
    return QObject::connect(&m_manager, &D6000Manager::scanResultsChanged, context, std::move(onChange));
}

void D6KScans::insertResult(const D6KScanResult& result)
{
    // Stored before the signal, so that a slot reading results() already finds the new scan in
    // front.
    m_results.prepend(result);
    Q_EMIT m_manager.scanResultsChanged();
}

void D6KScans::start(const QString& receiverId, qint64 fromKHz, qint64 toKHz, int channel)
{
    // A set m_scan is what marks a scan as running. It stays set through the fetching phase too,
    // until clear() resets it.
    if (m_scan) {
        m_manager.setLastMessage(L("Skaneerimine juba käib", "A scan is already running"));
        return;
    }
    const std::optional<D6KReceiver> target = m_manager.receiver(receiverId);
    if (!target) {
        m_manager.setLastMessage(L("Vastuvõtjat ei leitud", "Receiver not found"));
        return;
    }
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online) {
        m_manager.setLastMessage(
            L("Skaneerimiseks vali Digital 6000 jaoks Online", "Choose Online for Digital 6000 to scan"));
        return;
    }
    if (const std::optional<QString> reason = m_manager.writes().writeBlockReason(receiverId)) {
        m_manager.setLastMessage(*reason);
        return;
    }
    const QDateTime now = Clock::shared().now();
    // A receiver last heard 9999 ms ago passes, one heard 10000 ms ago does not, and one never
    // heard is refused.
    if (!target->lastSeen || target->lastSeen->msecsTo(now) >= kOnlineMs || !m_manager.hasLink(receiverId)) {
        m_manager.setLastMessage(L("Vastuvõtja pole võrgus", "Receiver is not online"));
        return;
    }
    const int node = channel == 2 ? 2 : 1;
    const D6KCodec::CarrierRange limits =
        m_manager.writes().carrierRange(receiverId, QStringLiteral("rx") + QString::number(node));
    // The ends may come in either order. Each is held to the carrier limits, then the integer
    // division drops it onto the 25 kHz grid: with limits wide enough, 500060 and 470030 become
    // lower 470025 and upper 500050.
    const qint64 lower = std::max(std::min(fromKHz, toKHz), limits.lowKHz) / 25 * 25;
    const qint64 upper = std::min(std::max(fromKHz, toKHz), limits.highKHz) / 25 * 25;
    // A range wholly outside the limits crosses over here, and one too narrow for the grid
    // collapses: 470000 to 470020 gives 470000 twice.
    if (lower >= upper) {
        m_manager.setLastMessage(L("Skaneerimise vahemik on vigane", "The scan range is invalid"));
        return;
    }
    D6KScanSession scan;
    scan.receiverId = receiverId;
    scan.channel = node;
    scan.startHz = lower * 1000;
    scan.stopHz = upper * 1000;
    scan.startedAt = now;
    // The start counts as data, so the 30 s stall rule runs from here. Left absent, the time would
    // read as long past and the first tick would end the scan.
    scan.lastData = now;
    // Copied before the sweep is asked for, as the state to return to. If no channel has this
    // index the snapshot stays empty and restoreAfter() does nothing.
    for (const D6KChannel& record : target->channels) {
        if (record.index == node) {
            scan.snapshot = record;
            break;
        }
    }
    m_scan = std::move(scan);
    m_receiverId = receiverId;
    m_channel = node;
    m_progress = 0.0;
    m_liveRangeKHz = std::pair{lower, upper};
    m_livePositionKHz = lower;
    Q_EMIT m_manager.scanStateChanged();
    // What the receiver does in reply counts as an answer to this write.
    m_manager.writes().noteOwnWrite(receiverId);
    // scanDevice() finds the receiver through m_scan, so this works only once the scan has been
    // moved there.
    if (D6KDevice* device = scanDevice()) {
        device->send(D6KScan::start(*m_scan));
        device->send(D6KScan::subscribeResults(node));
    }
    m_manager.setLastMessage(L("Skaneerin: ", "Scanning: ") + target->name + QStringLiteral(" RX") +
                             QString::number(node) + QStringLiteral(", ") + d6kMHz(lower) + QChar(0x2013) +
                             d6kMHz(upper) + QStringLiteral(" MHz"));
}

// Looked up afresh on each call instead of being kept, so a link lost during the scan shows as
// nullptr at the next use.
D6KDevice* D6KScans::scanDevice() const
{
    if (!m_scan)
        return nullptr;
    D6KDevice* device = m_manager.deviceOf(m_scan->receiverId);
    return device && device->linked() ? device : nullptr;
}

// A lost link is dealt with first, then the phase decides what is due. finish(), fail() and
// complete() can reset m_scan, so the local reference to it must not be used after them.
void D6KScans::tick(const QDateTime& now)
{
    if (!m_scan)
        return;
    D6KDevice* device = scanDevice();
    if (!device) {
        finish(false, L("Ühendus vastuvõtjaga katkes", "Connection to the receiver was lost"));
        return;
    }
    D6KScanSession& scan = *m_scan;
    const int channel = scan.channel;
    // Errors and changes the sweep provokes count as answers to this application's writes.
    device->noteOwnWrite(now);
    if (scan.phase == D6KScanSession::Phase::fetching) {
        // Spreads the requests over ticks: 25 pending ranges go out as 10, 10 and 5. Each one
        // moves lastFetchSent, so the closing wait counts from the last.
        for (int sent = 0; sent < kFetchesPerTick && !scan.pending.isEmpty(); ++sent) {
            const auto [from, to] = scan.pending.takeFirst();
            device->send(D6KScan::fetch(channel, from, to));
            scan.lastFetchSent = now;
        }
        // Answers arriving during this wait still reach the levels through handleReply(). When
        // nothing was missing, the wait counts from the time finish() set.
        if (scan.pending.isEmpty() && D6KInternal::ageMs(scan.lastFetchSent, now) > kFetchWaitMs)
            complete();
        return;
    }
    // lastSubscribe is still absent after start(), so the first tick of a sweep sends the
    // subscription again; later renewals follow when more than 5 s have passed.
    if (D6KInternal::ageMs(scan.lastSubscribe, now) > kSubscribeMs) {
        scan.lastSubscribe = now;
        device->send(D6KScan::subscribeResults(channel));
    }
    // Polled on top of the subscription. A block that arrives both ways does no harm, because the
    // larger level per kHz is kept.
    if (D6KInternal::ageMs(scan.lastResultPoll, now) >= kResultPollMs) {
        scan.lastResultPoll = now;
        device->send(D6KScan::message(channel, QStringLiteral("result"), JSONValue()));
    }
    // Held back until the sweep is confirmed: a config of [0] then means its end, while before
    // that, with no levels yet, it would read as a refusal.
    if (scan.confirmed && D6KInternal::ageMs(scan.lastConfigPoll, now) >= kConfigPollMs) {
        scan.lastConfigPoll = now;
        device->send(D6KScan::message(channel, QStringLiteral("config"), JSONValue()));
    }
    // A confirmation or a single level counts as having started. The stall rule looks at lastData,
    // which moves only when a block is read, so config replies alone do not keep a silent sweep
    // going.
    if (!scan.confirmed && scan.levels.isEmpty() && scan.startedAt.msecsTo(now) > kNoStartMs)
        fail(L("Vastuvõtja ei alustanud skaneerimist (vastust pole)",
               "The receiver did not start the scan (no reply)"));
    else if (D6KInternal::ageMs(scan.lastData, now) > kStallMs)
        finish(true, L("Skaneeringu andmed lakkasid tulemast", "Scan data stopped arriving"));
}

void D6KScans::handleReply(const JSONValue& value, int channelIndex, const QString& receiverId)
{
    // Late answers to a scan already completed find m_scan empty and stop here.
    if (!m_scan || m_scan->receiverId != receiverId || m_scan->channel != channelIndex)
        return;
    const D6KScan::Reading reading = D6KScan::read(value, *m_scan, Clock::shared().now());
    switch (reading.outcome) {
    // The receiver has already stopped by itself, so no stop message is sent; the missing blocks
    // are still fetched.
    case D6KScan::Outcome::ended: finish(false, std::nullopt); return;
    case D6KScan::Outcome::refused:
        fail(L("Vastuvõtja keeldus skaneerimisest (nt teine skaneering käib)",
               "The receiver refused to scan (e.g. another scan is running)"));
        return;
    case D6KScan::Outcome::nothing:
    case D6KScan::Outcome::swept: break;
    }
    // Must come before finish(), which resets m_scan at once when the device has no link.
    if (reading.blockRead)
        publishBlock(*m_scan);
    if (reading.outcome == D6KScan::Outcome::swept)
        finish(true, std::nullopt);
}

// Unlike handleReply(), this draws no conclusion from the block: one that reaches the end of the
// range does not end the sweep here.
void D6KScans::applyBlock(const JSONValue::Array& values, D6KScanSession& scan)
{
    if (D6KScan::applyBlock(values, scan, Clock::shared().now()))
        publishBlock(scan);
}

void D6KScans::publishBlock(const D6KScanSession& scan)
{
    const QDateTime now = Clock::shared().now();
    m_progress = D6KScan::progress(scan);
    // Progress is renewed with every block, but the point list is rebuilt from all levels each
    // time, so that part is limited. Blocks skipped here are not lost: the next rebuild includes
    // their levels.
    if (D6KInternal::ageMs(m_livePublished, now) > kLiveMs) {
        m_livePublished = now;
        m_livePoints = D6KScan::points(scan);
        m_livePositionKHz = scan.lastBlockStopHz / 1000;
    }
    Q_EMIT m_manager.scanStateChanged();
}

bool D6KScans::errorHandled(const QString& path, qint64 code, const QString& description,
                            const QString& receiverId)
{
    // The prefix includes the channel, so an error on rx1/scan is not taken for a scan on channel
    // 2. False leaves the error to the caller.
    if (!m_scan || m_scan->receiverId != receiverId ||
        !path.startsWith(QStringLiteral("rx") + QString::number(m_scan->channel) + QStringLiteral("/scan")))
        return false;
    if (code == 404) {
        fail(L("EM 6000 skaneerimist SSC kaudu ei toeta", "This EM 6000 does not support scanning via SSC"));
        return true;
    }
    QString text = L("Skaneerimise viga: ", "Scan error: ") + QString::number(code);
    if (!description.isEmpty())
        text += u' ' + description;
    fail(text);
    return true;
}

void D6KScans::stop()
{
    if (!m_scan)
        return;
    // The fetching phase already has its message from finish(), and completing here keeps it.
    if (m_scan->phase == D6KScanSession::Phase::fetching)
        complete();
    else
        finish(true, L("Skaneerimine peatati", "Scan stopped"));
}

// Everything is reset before the single signal, so slots see one consistent idle state. An empty
// receiverId() tells idle; m_channel keeps its last value and the finished results stay.
void D6KScans::clear()
{
    m_scan.reset();
    m_receiverId.reset();
    m_progress.reset();
    m_liveRangeKHz.reset();
    m_livePositionKHz.reset();
    m_livePoints.clear();
    Q_EMIT m_manager.scanStateChanged();
}

void D6KScans::finish(bool stopDevice, const std::optional<QString>& message)
{
    if (!m_scan)
        return;
    D6KDevice* device = scanDevice();
    if (stopDevice && device)
        device->send(D6KScan::stop(m_scan->channel));
    m_scan->message = message;
    // Leaving the running phase keeps a later [0] or a block at the end of the range from ending
    // the sweep a second time, since read() reports those only while running.
    m_scan->phase = D6KScanSession::Phase::fetching;
    // One missing level lists its whole block. At 25 kHz steps, 500 to 510 MHz divides into
    // 500–502.475, 502.5–504.975, 505–507.475, 507.5–509.975 and 510 alone. Without any level the
    // list is empty.
    m_scan->pending = D6KScan::missingBlocks(*m_scan);
    m_scan->lastFetchSent = Clock::shared().now();
    // Without a link there is nobody to ask for the blocks, so the scan completes with what it
    // has.
    if (!device)
        complete();
}

void D6KScans::fail(const QString& message)
{
    if (!m_scan)
        return;
    // Sent whatever the reason for failing, so that a receiver which began without confirming is
    // not left sweeping.
    if (D6KDevice* device = scanDevice())
        device->send(D6KScan::stop(m_scan->channel));
    m_scan->message = message;
    m_scan->pending.clear();
    complete();
    ToastCenter::shared().show(message);
}

void D6KScans::complete()
{
    if (!m_scan)
        return;
    // A copy, because clear() destroys the original. Clearing first also means that slots told of
    // the new result no longer see a scan running.
    const D6KScanSession scan = *m_scan;
    clear();
    const QList<ScanPoint> points = D6KScan::points(scan);
    // The fallback for a receiver that is no longer in the list; its current name there takes
    // precedence.
    QString name = m_manager.knownName(scan.receiverId);
    for (const D6KReceiver& receiver : m_manager.receivers()) {
        if (receiver.id == scan.receiverId) {
            name = receiver.name;
            break;
        }
    }
    const QString scanned = name + QStringLiteral(" RX") + QString::number(scan.channel);
    // A scan without a single level leaves no result, but its message and the restore still
    // follow.
    if (!points.isEmpty())
        insertResult({QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), scanned,
                      Clock::shared().now(), points});
    // An early end shows its reason with the count of what was kept, such as "Scan stopped – 240
    // points saved".
    if (scan.message) {
        QString text = *scan.message;
        if (!points.isEmpty())
            text += QStringLiteral(" – ") + QString::number(points.size()) +
                    L(" punkti salvestatud", " points saved");
        m_manager.setLastMessage(text);
    } else {
        m_manager.setLastMessage(L("Skaneering valmis: ", "Scan finished: ") + scanned +
                                 QStringLiteral(", ") + QString::number(points.size()) +
                                 L(" punkti", " points"));
    }
    restoreAfter(scan);
}

// ---- after a scan ---------------------------------------------------------------------------

void D6KScans::restoreAfter(const D6KScanSession& scan)
{
    if (!scan.snapshot)
        return;
    // The receiver settles and reports its values before they are compared;
    // the waits end with the manager.
    const QString receiverId = scan.receiverId;
    // Copied for the timers: the session passed in is a local of complete() and gone when they
    // fire, 800 ms later and another 1700 ms after that.
    const D6KChannel snapshot = *scan.snapshot;
    Clock::shared().singleShot(kRestorePollMs, &m_manager, [this, receiverId, snapshot] {
        m_manager.writes().requestPoll(receiverId);
        Clock::shared().singleShot(kRestoreMs, &m_manager,
                                   [this, snapshot] { restoreChannel(snapshot.id, snapshot); });
    });
}

void D6KScans::restoreChannel(const QString& channelId, const D6KChannel& snapshot)
{
    const std::optional<D6KChannel> current = m_manager.channel(channelId);
    if (!current)
        return;
    if (const std::optional<QString> reason = m_manager.writes().writeBlockReason(current->receiverId)) {
        // The reason is shown only if there was something to restore. A value now absent counts as
        // different here, while the writes below need both values present.
        const bool differs = (snapshot.carrierKHz && current->carrierKHz != snapshot.carrierKHz) ||
                             (snapshot.mute && current->mute != snapshot.mute);
        if (differs)
            m_manager.setLastMessage(L("Kanali seadeid ei saanud pärast skaneerimist taastada: ",
                                       "Could not restore the channel settings after the scan: ") +
                                     *reason);
        return;
    }
    bool sent = false;
    if (snapshot.carrierKHz && current->carrierKHz && *current->carrierKHz != *snapshot.carrierKHz) {
        // Only the carriers are compared; the bank decides how to return. A snapshot with a real
        // bank and channel number goes back through them, and one with no bank, with "--" or
        // without a channel number gets its carrier written directly.
        const bool manual = !snapshot.bank || *snapshot.bank == u"--" || !snapshot.bankChannel;
        sent = manual ? m_manager.writes().setCarrier(*current, *snapshot.carrierKHz)
                      : m_manager.writes().setBankChannel(*current, *snapshot.bank, *snapshot.bankChannel);
    }
    // setMute() stands before "|| sent" on purpose: the other way round, a carrier write that went
    // out would short-circuit and leave the mute unrestored.
    if (snapshot.mute && current->mute && *current->mute != *snapshot.mute)
        sent = m_manager.writes().setMute(*current, *snapshot.mute) || sent;
    // Only a write that went out is a restore; a refused one keeps its own text.
    if (sent)
        ToastCenter::shared().show(
            L("Kanali seaded taastati pärast skaneerimist", "Channel settings restored after the scan"));
}
