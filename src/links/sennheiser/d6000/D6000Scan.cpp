// The receiver RF scan of the Digital 6000 manager: the checks of a request,
// the messages of the sweep, the tick that keeps it going and ends it, the
// replies and errors that belong to it, and its end with the result.

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"

#include <QUuid>
#include <algorithm>

namespace {

// Used for the range in the status text: 499000 becomes "499.000".
QString d6kMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

} // namespace

// Refuses with a message and leaves all state untouched until every check has passed. After that
// m_scan holds the sweep, and scanTick and handleScanReply carry it on.
void D6000Manager::startScan(const QString& receiverId, qint64 fromKHz, qint64 toKHz, int channel)
{
    if (m_scan) {
        setLastMessage(L("Skaneerimine juba käib", "A scan is already running"));
        return;
    }
    const std::optional<D6KReceiver> target = receiver(receiverId);
    if (!target) {
        setLastMessage(L("Vastuvõtjat ei leitud", "Receiver not found"));
        return;
    }
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online) {
        setLastMessage(
            L("Skaneerimiseks vali Digital 6000 jaoks Online", "Choose Online for Digital 6000 to scan"));
        return;
    }
    if (const std::optional<QString> reason = writeBlockReason(receiverId)) {
        setLastMessage(*reason);
        return;
    }
    const QDateTime now = Clock::shared().now();
    // Both are needed: a recent sign of life and an existing link. A receiver never seen fails the
    // first test.
    if (!target->lastSeen || target->lastSeen->msecsTo(now) >= kScanOnlineMs || !hasLink(receiverId)) {
        setLastMessage(L("Vastuvõtja pole võrgus", "Receiver is not online"));
        return;
    }
    // Any channel number other than 2 is taken as 1.
    const int node = channel == 2 ? 2 : 1;
    const CarrierRange limits = carrierRange(receiverId, QStringLiteral("rx") + QString::number(node));
    // Puts the bounds in order, cuts them to the tuning range and rounds down to the 25 kHz grid.
    // Within a wider tuning range, a request from 500010 to 499000 becomes 499000 to 500000. An
    // empty range is refused below.
    const qint64 lower = std::max(std::min(fromKHz, toKHz), limits.lowKHz) / 25 * 25;
    const qint64 upper = std::min(std::max(fromKHz, toKHz), limits.highKHz) / 25 * 25;
    if (lower >= upper) {
        setLastMessage(L("Skaneerimise vahemik on vigane", "The scan range is invalid"));
        return;
    }
    ScanSession scan;
    scan.receiverId = receiverId;
    scan.channel = node;
    scan.startHz = lower * 1000;
    scan.stopHz = upper * 1000;
    scan.startedAt = now;
    // Counts the start as data, so that the stall check in scanTick measures from here until the
    // first block arrives.
    scan.lastData = now;
    for (const D6KChannel& record : target->channels) {
        if (record.index == node) {
            // Keeps the channel's values from before the sweep for restoreAfterScan. If the
            // receiver has no record of the channel, there is no snapshot and nothing is restored.
            scan.snapshot = record;
            break;
        }
    }
    // Must be set before the messages go out, since scanDevice and the start message both read
    // m_scan.
    m_scan = std::move(scan);
    m_scanningReceiverId = receiverId;
    m_scanningChannel = node;
    m_scanProgress = 0.0;
    m_liveScanRangeKHz = std::pair{lower, upper};
    m_liveScanPositionKHz = lower;
    Q_EMIT scanStateChanged();
    // What the receiver does in reply counts as an answer to this write.
    noteOwnWrite(receiverId);
    if (D6KDevice* device = scanDevice()) {
        device->send(D6KScan::start(*m_scan));
        device->send(D6KScan::subscribeResults(node));
    }
    setLastMessage(L("Skaneerin: ", "Scanning: ") + target->name + QStringLiteral(" RX") +
                   QString::number(node) + QStringLiteral(", ") + d6kMHz(lower) + QChar(0x2013) +
                   d6kMHz(upper) + QStringLiteral(" MHz"));
}

// Gives the device only while a scan exists and the device is linked; null therefore covers both a
// missing device and a lost link.
D6KDevice* D6000Manager::scanDevice() const
{
    if (!m_scan)
        return nullptr;
    D6KDevice* device = deviceOf(m_scan->receiverId);
    return device && device->linked() ? device : nullptr;
}

// Has two phases. While sweeping, it renews the subscription, polls results and watches for a
// missing start or a stall; while fetching, it asks for the missing ranges and ends the scan once
// the answers have had their time.
void D6000Manager::scanTick(const QDateTime& now)
{
    if (!m_scan)
        return;
    D6KDevice* device = scanDevice();
    if (!device) {
        finishScan(false, L("Ühendus vastuvõtjaga katkes", "Connection to the receiver was lost"));
        return;
    }
    ScanSession& scan = *m_scan;
    const int channel = scan.channel;
    // Errors and changes the sweep provokes count as answers to this application's writes.
    device->noteOwnWrite(now);
    if (scan.phase == ScanSession::Phase::fetching) {
        // Only a few requests go out per tick, which spreads a long list of ranges. Each one moves
        // lastFetchSent, so the closing wait starts at the last request.
        for (int sent = 0; sent < kScanFetchesPerTick && !scan.pending.isEmpty(); ++sent) {
            const auto [from, to] = scan.pending.takeFirst();
            device->send(D6KScan::fetch(channel, from, to));
            scan.lastFetchSent = now;
        }
        // completeScan resets m_scan, so the reference scan is no longer valid after it; the
        // return below must stay.
        if (scan.pending.isEmpty() && D6KInternal::ageMs(scan.lastFetchSent, now) > kScanFetchWaitMs)
            completeScan();
        return;
    }
    if (D6KInternal::ageMs(scan.lastSubscribe, now) > kScanSubscribeMs) {
        scan.lastSubscribe = now;
        device->send(D6KScan::subscribeResults(channel));
    }
    if (D6KInternal::ageMs(scan.lastResultPoll, now) >= kScanResultPollMs) {
        scan.lastResultPoll = now;
        device->send(D6KScan::message(channel, QStringLiteral("result"), JSONValue()));
    }
    if (scan.confirmed && D6KInternal::ageMs(scan.lastConfigPoll, now) >= kScanConfigPollMs) {
        scan.lastConfigPoll = now;
        device->send(D6KScan::message(channel, QStringLiteral("config"), JSONValue()));
    }
    // Silence from the start is a failure. Once the scan is confirmed or has levels, silence only
    // ends the sweep, and the missing ranges are still fetched.
    if (!scan.confirmed && scan.levels.isEmpty() && scan.startedAt.msecsTo(now) > kScanNoStartMs)
        failScan(L("Vastuvõtja ei alustanud skaneerimist (vastust pole)",
                   "The receiver did not start the scan (no reply)"));
    else if (D6KInternal::ageMs(scan.lastData, now) > kScanStallMs)
        finishScan(true, L("Skaneeringu andmed lakkasid tulemast", "Scan data stopped arriving"));
}

void D6000Manager::handleScanReply(const JSONValue& value, int channelIndex, const QString& receiverId)
{
    // Drops replies that arrive after the scan has ended or that belong to another receiver or
    // channel.
    if (!m_scan || m_scan->receiverId != receiverId || m_scan->channel != channelIndex)
        return;
    const D6KScan::Reading reading = D6KScan::read(value, *m_scan, Clock::shared().now());
    switch (reading.outcome) {
    // The receiver has ended the sweep itself, so no stop is sent.
    case D6KScan::Outcome::ended: finishScan(false, std::nullopt); return;
    case D6KScan::Outcome::refused:
        failScan(L("Vastuvõtja keeldus skaneerimisest (nt teine skaneering käib)",
                   "The receiver refused to scan (e.g. another scan is running)"));
        return;
    case D6KScan::Outcome::nothing:
    case D6KScan::Outcome::swept: break;
    }
    // Published before the sweep is finished, because finishScan can complete the scan at once and
    // leave no m_scan to publish from.
    if (reading.blockRead)
        publishScanBlock();
    if (reading.outcome == D6KScan::Outcome::swept)
        finishScan(true, std::nullopt);
}

void D6000Manager::applyScanBlock(const JSONValue::Array& values, ScanSession& scan)
{
    if (D6KScan::applyBlock(values, scan, Clock::shared().now()))
        publishScanBlock(scan);
}

void D6000Manager::publishScanBlock()
{
    if (m_scan)
        publishScanBlock(*m_scan);
}

void D6000Manager::publishScanBlock(const ScanSession& scan)
{
    const QDateTime now = Clock::shared().now();
    m_scanProgress = D6KScan::progress(scan);
    // Copying all points for each block would be costly in a long sweep, so points and position
    // are renewed at most once per kLiveScanMs. The progress and the signal still follow each
    // block.
    if (D6KInternal::ageMs(m_liveScanPublished, now) > kLiveScanMs) {
        m_liveScanPublished = now;
        m_liveScanPoints = D6KScan::points(scan);
        m_liveScanPositionKHz = scan.lastBlockStopHz / 1000;
    }
    Q_EMIT scanStateChanged();
}

// Claims only errors under the scan path of the scanned channel, such as "rx2/scan" for channel 2.
// False leaves the error to other handlers.
bool D6000Manager::scanErrorHandled(const QString& path, qint64 code, const QString& description,
                                    const QString& receiverId)
{
    if (!m_scan || m_scan->receiverId != receiverId ||
        !path.startsWith(QStringLiteral("rx") + QString::number(m_scan->channel) + QStringLiteral("/scan")))
        return false;
    if (code == 404) {
        failScan(
            L("EM 6000 skaneerimist SSC kaudu ei toeta", "This EM 6000 does not support scanning via SSC"));
        return true;
    }
    // Code 400 with description "bad value" reads "Scan error: 400 bad value"; without a
    // description the text ends after the code.
    QString text = L("Skaneerimise viga: ", "Scan error: ") + QString::number(code);
    if (!description.isEmpty())
        text += u' ' + description;
    failScan(text);
    return true;
}

void D6000Manager::stopScan()
{
    if (!m_scan)
        return;
    // Stopping a second time, while the missing blocks are being fetched, gives up the wait and
    // keeps what has arrived.
    if (m_scan->phase == ScanSession::Phase::fetching)
        completeScan();
    else
        finishScan(true, L("Skaneerimine peatati", "Scan stopped"));
}

// Resets the session together with the state shown to the outside and signals once at the end, so
// listeners do not see a half-cleared scan.
void D6000Manager::clearScan()
{
    m_scan.reset();
    m_scanningReceiverId.reset();
    m_scanProgress.reset();
    m_liveScanRangeKHz.reset();
    m_liveScanPositionKHz.reset();
    m_liveScanPoints.clear();
    Q_EMIT scanStateChanged();
}

// Ends the sweep but not yet the scan: it notes the message, lists the gaps and switches to the
// fetching phase, which scanTick works through.
void D6000Manager::finishScan(bool stopDevice, const std::optional<QString>& message)
{
    if (!m_scan)
        return;
    D6KDevice* device = scanDevice();
    if (stopDevice && device)
        device->send(D6KScan::stop(m_scan->channel));
    m_scan->message = message;
    m_scan->phase = ScanSession::Phase::fetching;
    m_scan->pending = D6KScan::missingBlocks(*m_scan);
    // Set even when nothing is missing, so blocks still on their way get kScanFetchWaitMs to
    // arrive before the result is built.
    m_scan->lastFetchSent = Clock::shared().now();
    // Without a device no gap can be filled, so the result is built at once from the levels at
    // hand.
    if (!device)
        completeScan();
}

// Skips the fetching phase that finishScan goes through. Levels already received are still saved
// by completeScan, and the message also appears as a toast.
void D6000Manager::failScan(const QString& message)
{
    if (!m_scan)
        return;
    if (D6KDevice* device = scanDevice())
        device->send(D6KScan::stop(m_scan->channel));
    m_scan->message = message;
    m_scan->pending.clear();
    completeScan();
    ToastCenter::shared().show(message);
}

void D6000Manager::completeScan()
{
    if (!m_scan)
        return;
    // A copy is needed because clearScan destroys the session. Clearing first also means that
    // whoever reacts to the new result finds no scan running.
    const ScanSession scan = *m_scan;
    clearScan();
    const QList<ScanPoint> points = D6KScan::points(scan);
    // The remembered name serves when the receiver is no longer in the list.
    QString name = knownName(scan.receiverId);
    for (const D6KReceiver& receiver : receivers()) {
        if (receiver.id == scan.receiverId) {
            name = receiver.name;
            break;
        }
    }
    const QString scanned = name + QStringLiteral(" RX") + QString::number(scan.channel);
    // A sweep without any level adds no result, but its message is still set below.
    if (!points.isEmpty())
        insertScanResult({QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), scanned,
                          Clock::shared().now(), points});
    if (scan.message) {
        QString text = *scan.message;
        // A scan stopped with 480 points reads "Scan stopped – 480 points saved"; without points
        // the message stands alone.
        if (!points.isEmpty())
            text += QStringLiteral(" – ") + QString::number(points.size()) +
                    L(" punkti salvestatud", " points saved");
        setLastMessage(text);
    } else {
        setLastMessage(L("Skaneering valmis: ", "Scan finished: ") + scanned + QStringLiteral(", ") +
                       QString::number(points.size()) + L(" punkti", " points"));
    }
    restoreAfterScan(scan);
}

// ---- after a scan ---------------------------------------------------------------------------

void D6000Manager::restoreAfterScan(const ScanSession& scan)
{
    if (!scan.snapshot)
        return;
    // The receiver settles and reports its values before they are compared;
    // the waits end with the manager.
    const QString receiverId = scan.receiverId;
    // Copied because the session is a local of completeScan and is gone when the timers fire.
    const D6KChannel snapshot = *scan.snapshot;
    // Two waits in a row: the first lets the receiver settle before the poll, the second gives the
    // poll time to bring in the values that restoreChannel compares.
    Clock::shared().singleShot(kRestorePollMs, this, [this, receiverId, snapshot] {
        requestPoll(receiverId);
        Clock::shared().singleShot(kRestoreMs, this,
                                   [this, snapshot] { restoreChannel(snapshot.id, snapshot); });
    });
}

// Writes back only what differs from the snapshot, judged by the channel's present record, not the
// one from when the scan ended.
void D6000Manager::restoreChannel(const QString& channelId, const D6KChannel& snapshot)
{
    const std::optional<D6KChannel> current = channel(channelId);
    if (!current)
        return;
    if (const std::optional<QString> reason = writeBlockReason(current->receiverId)) {
        // When writing is blocked, a message appears only if something would have needed
        // restoring. A present value that is unknown counts as different here, while the writes
        // below need both values known.
        const bool differs = (snapshot.carrierKHz && current->carrierKHz != snapshot.carrierKHz) ||
                             (snapshot.mute && current->mute != snapshot.mute);
        if (differs)
            setLastMessage(L("Kanali seadeid ei saanud pärast skaneerimist taastada: ",
                             "Could not restore the channel settings after the scan: ") +
                           *reason);
        return;
    }
    bool sent = false;
    if (snapshot.carrierKHz && current->carrierKHz && *current->carrierKHz != *snapshot.carrierKHz) {
        // A channel that stood on a bank is put back through its bank and bank channel; with no
        // bank, "--" or no bank channel, the carrier is written directly.
        const bool manual = !snapshot.bank || *snapshot.bank == u"--" || !snapshot.bankChannel;
        sent = manual ? setCarrier(*current, *snapshot.carrierKHz)
                      : setBankChannel(*current, *snapshot.bank, *snapshot.bankChannel);
    }
    if (snapshot.mute && current->mute && *current->mute != *snapshot.mute)
        sent = setMute(*current, *snapshot.mute) || sent;
    // Only a write that went out is a restore; a refused one keeps its own text.
    if (sent)
        ToastCenter::shared().show(
            L("Kanali seaded taastati pärast skaneerimist", "Channel settings restored after the scan"));
}
