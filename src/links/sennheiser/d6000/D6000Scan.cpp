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

/// One message under the channel's scan node: {"rx1":{"scan":{leaf:value}}}.
JSONValue d6kScanMessage(int channel, const QString& leaf, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert({QStringLiteral("rx") + QString::number(channel), QStringLiteral("scan"), leaf}, value, tree);
    return JSONValue(tree);
}

JSONValue d6kScanStop(int channel)
{
    return d6kScanMessage(channel, QStringLiteral("config"), JSONValue::array({JSONValue(0)}));
}

/// The numbers of a config reply in order: numbers and numeric texts to the
/// nearest whole number; anything else, or a value no integer holds, left out.
QList<qint64> d6kConfigNumbers(const JSONValue::Array& values)
{
    QList<qint64> numbers;
    for (const JSONValue& value : values) {
        if (!value.isNumber() && !value.isString())
            continue;
        if (const std::optional<qint64> number = value.intValue())
            numbers.append(*number);
    }
    return numbers;
}

QString d6kMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

} // namespace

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
    if (!target->lastSeen || target->lastSeen->msecsTo(now) >= 10000 || !hasLink(receiverId)) {
        setLastMessage(L("Vastuvõtja pole võrgus", "Receiver is not online"));
        return;
    }
    const int node = channel == 2 ? 2 : 1;
    const CarrierRange limits = carrierRange(receiverId, QStringLiteral("rx") + QString::number(node));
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
    scan.lastData = now;
    for (const D6KChannel& record : target->channels) {
        if (record.index == node) {
            scan.snapshot = record;
            break;
        }
    }
    m_scan = std::move(scan);
    m_scanningReceiverId = receiverId;
    m_scanningChannel = node;
    m_scanProgress = 0.0;
    m_liveScanRangeKHz = std::pair{lower, upper};
    m_liveScanPositionKHz = lower;
    Q_EMIT scanStateChanged();
    // What the receiver does in reply counts as an answer to this write.
    noteOwnWrite(receiverId);
    if (D6KLink* link = scanLink()) {
        link->send(d6kScanMessage(node, QStringLiteral("config"),
                                  JSONValue::array({JSONValue(1), JSONValue(m_scan->startHz),
                                                    JSONValue(m_scan->stopHz), JSONValue(kScanStepHz)})));
        subscribeScan(*link, QStringLiteral("rx") + QString::number(node));
    }
    setLastMessage(L("Skaneerin: ", "Scanning: ") + target->name + QStringLiteral(" RX") +
                   QString::number(node) + QStringLiteral(", ") + d6kMHz(lower) + QChar(0x2013) +
                   d6kMHz(upper) + QStringLiteral(" MHz"));
}

D6KLink* D6000Manager::scanLink() const
{
    if (!m_scan)
        return nullptr;
    const auto link = m_links.find(m_scan->receiverId);
    return link == m_links.end() ? nullptr : link->second.get();
}

void D6000Manager::subscribeScan(D6KLink& link, const QString& key)
{
    JSONValue::Object paths;
    SSC::insert({key, QStringLiteral("scan"), QStringLiteral("result")}, JSONValue(), paths);
    link.send(subscribeMessage(paths, JSONValue::object({{QStringLiteral("count"), JSONValue(100000)},
                                                         {QStringLiteral("lifetime"), JSONValue(15)}})));
}

void D6000Manager::scanTick(const QDateTime& now)
{
    if (!m_scan)
        return;
    D6KLink* link = scanLink();
    if (!link) {
        finishScan(false, L("Ühendus vastuvõtjaga katkes", "Connection to the receiver was lost"));
        return;
    }
    ScanSession& scan = *m_scan;
    const int channel = scan.channel;
    const QString key = QStringLiteral("rx") + QString::number(channel);
    // Errors and changes the sweep provokes count as answers to this application's writes.
    m_lastWrite.insert(scan.receiverId, now);
    if (scan.phase == ScanSession::Phase::fetching) {
        for (int sent = 0; sent < kScanFetchesPerTick && !scan.pending.isEmpty(); ++sent) {
            const auto [from, to] = scan.pending.takeFirst();
            link->send(d6kScanMessage(channel, QStringLiteral("result"),
                                      JSONValue::array({JSONValue(from), JSONValue(to)})));
            scan.lastFetchSent = now;
        }
        if (scan.pending.isEmpty() && D6KInternal::ageMs(scan.lastFetchSent, now) > kScanFetchWaitMs)
            completeScan();
        return;
    }
    if (D6KInternal::ageMs(scan.lastSubscribe, now) > kScanSubscribeMs) {
        scan.lastSubscribe = now;
        subscribeScan(*link, key);
    }
    if (D6KInternal::ageMs(scan.lastResultPoll, now) >= kScanResultPollMs) {
        scan.lastResultPoll = now;
        link->send(d6kScanMessage(channel, QStringLiteral("result"), JSONValue()));
    }
    if (scan.confirmed && D6KInternal::ageMs(scan.lastConfigPoll, now) >= kScanConfigPollMs) {
        scan.lastConfigPoll = now;
        link->send(d6kScanMessage(channel, QStringLiteral("config"), JSONValue()));
    }
    if (!scan.confirmed && scan.levels.isEmpty() && scan.startedAt.msecsTo(now) > kScanNoStartMs)
        failScan(L("Vastuvõtja ei alustanud skaneerimist (vastust pole)",
                   "The receiver did not start the scan (no reply)"));
    else if (D6KInternal::ageMs(scan.lastData, now) > kScanStallMs)
        finishScan(true, L("Skaneeringu andmed lakkasid tulemast", "Scan data stopped arriving"));
}

void D6000Manager::handleScanReply(const JSONValue& value, int channelIndex, const QString& receiverId)
{
    if (!m_scan || m_scan->receiverId != receiverId || m_scan->channel != channelIndex)
        return;
    if (const auto config = D6KParse::field(value, QStringLiteral("config")); config && config->isArray()) {
        const QList<qint64> numbers = d6kConfigNumbers(*config->arrayValue());
        ScanSession& scan = *m_scan;
        if (!numbers.isEmpty() && numbers.first() == 1) {
            scan.confirmed = true;
            if (numbers.size() >= 5) {
                scan.startHz = numbers.at(1);
                scan.stopHz = numbers.at(2);
                if (numbers.at(3) > 0)
                    scan.stepHz = numbers.at(3);
                scan.session = numbers.at(4);
            }
        } else if (!numbers.isEmpty() && numbers.first() == 0 && scan.phase == ScanSession::Phase::running) {
            // The receiver no longer sweeps: the end of a confirmed scan, a refusal of one never begun.
            if (scan.confirmed) {
                finishScan(false, std::nullopt);
                return;
            }
            if (scan.levels.isEmpty()) {
                failScan(L("Vastuvõtja keeldus skaneerimisest (nt teine skaneering käib)",
                           "The receiver refused to scan (e.g. another scan is running)"));
                return;
            }
        }
    }
    const auto result = D6KParse::field(value, QStringLiteral("result"));
    const auto block = result ? result->arrayValue() : std::nullopt;
    if (!block || block->size() <= 6)
        return;
    ScanSession& scan = *m_scan;
    applyScanBlock(*block, scan);
    // Half a step short of the stop is the last step of the sweep. Computed
    // in floating point: the receiver's numbers may lie at the ends of the range.
    if (scan.phase == ScanSession::Phase::running &&
        double(scan.maxBlockStopHz) >= double(scan.stopHz) - double(scan.stepHz / 2))
        finishScan(true, std::nullopt);
}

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
    if (m_scan->phase == ScanSession::Phase::fetching)
        completeScan();
    else
        finishScan(true, L("Skaneerimine peatati", "Scan stopped"));
}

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

void D6000Manager::finishScan(bool stopDevice, const std::optional<QString>& message)
{
    if (!m_scan)
        return;
    D6KLink* link = scanLink();
    if (stopDevice && link)
        link->send(d6kScanStop(m_scan->channel));
    m_scan->message = message;
    m_scan->phase = ScanSession::Phase::fetching;
    m_scan->pending = missingBlocks(*m_scan);
    m_scan->lastFetchSent = Clock::shared().now();
    if (!link)
        completeScan();
}

void D6000Manager::failScan(const QString& message)
{
    if (!m_scan)
        return;
    if (D6KLink* link = scanLink())
        link->send(d6kScanStop(m_scan->channel));
    m_scan->message = message;
    m_scan->pending.clear();
    completeScan();
    ToastCenter::shared().show(message);
}

void D6000Manager::completeScan()
{
    if (!m_scan)
        return;
    const ScanSession scan = *m_scan;
    clearScan();
    QList<ScanPoint> points;
    points.reserve(scan.levels.size());
    for (auto it = scan.levels.cbegin(); it != scan.levels.cend(); ++it)
        points.append({it.key(), it.value()});
    QString name = knownName(scan.receiverId);
    for (const D6KReceiver& receiver : std::as_const(m_receivers)) {
        if (receiver.id == scan.receiverId) {
            name = receiver.name;
            break;
        }
    }
    const QString scanned = name + QStringLiteral(" RX") + QString::number(scan.channel);
    if (!points.isEmpty())
        insertScanResult({QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), scanned,
                          Clock::shared().now(), points});
    if (scan.message) {
        QString text = *scan.message;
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
