// The PSM 1000 manager's discovery: the SLP search, every answering host
// probed once, and a scan of the private /24 networks of this computer
// with at most kMaxProbesInFlight probes at a time.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "platform/Clock.h"

#include <algorithm>

/// One subnet scan: its addresses, the next to probe and the counts.
struct PSMScanRun
{
    // Since next moves on as a probe starts and done as it answers, next - done is the number of
    // probes in flight: next 40 and done 30 mean ten still running.
    QStringList targets;
    qsizetype next = 0;
    qsizetype done = 0;
    // Counts every transmitter that answered, one already in the found list included.
    int hits = 0;
};

namespace {

QString psmSearchStoppedText()
{
    return L("PSM 1000 on Offline – otsing on peatatud", "PSM 1000 is offline – search is stopped");
}

} // namespace

// Replaces the network probe for SLP replies, manual additions and subnet scans alike, as all
// three go through probe(). An empty prober brings PSMProbe back.
void PSM1000Manager::setProber(Prober prober)
{
    m_prober = std::move(prober);
}

// `done` receives an empty optional when the host did not prove to be a transmitter. `context`
// bounds the probe's life: the manager itself for single hosts, the scan's task object for a
// subnet scan.
void PSM1000Manager::probe(const QString& host, QObject* context,
                           std::function<void(std::optional<PSMFound>)> done)
{
    if (m_prober)
        m_prober(host, context, std::move(done));
    else
        PSMProbe::start(host, m_engine.setup().port,
                        PSMProbe::Asker{kStatsTarget, &PSMProtocol::isTransmitterModel}, context,
                        std::move(done));
}

// Users are counted, so a start that passes the family check needs a stopDiscovery() with the same
// flag. The first user opens the search; later ones join it, and a foreground one also resets the
// wait for the next scan.
void PSM1000Manager::startDiscovery(bool foreground)
{
    if (!familyActive()) {
        if (foreground)
            setLastMessage(psmSearchStoppedText());
        return;
    }
    ++m_discoveryUsers;
    if (foreground)
        ++m_foregroundUsers;
    if (m_discovering) {
        if (foreground)
            scheduleFallback(kForegroundScanDelayMs);
        return;
    }
    m_discovering = true;
    // Results of the previous search stay visible after it ends and go only here, when the next
    // one begins.
    m_found.clear();

    QStringList sources;
    if (const std::optional<NetworkAdapterInfo> chosen = NetworkAdapter::manualSelection())
        sources.append(chosen->ipv4);
    else
        for (const ScanSource& source : NetworkAdapter::scanSources())
            sources.append(source.ipv4);
    const QStringList own = localIPs();
    m_slp = std::make_unique<PSMSLPSearch>(
        sources,
        [this](const QString& host, bool shure) {
            // On the search thread, which stops reporting before the manager goes.
            QMetaObject::invokeMethod(
                this, [this, host, shure] { slpReply(host, shure); }, Qt::QueuedConnection);
        },
        QSet<QString>(own.cbegin(), own.cend()), m_slpDestination);
    m_slp->start();
    // The subnet scan follows whether or not SLP has found anything by then.
    scheduleFallback(kFirstScanDelayMs);
    Q_EMIT changed();
}

// With two users the first stop takes the count from 2 to 1 and the search goes on; the second
// reaches 0 and ends it. The floor at zero keeps a surplus stop from swallowing a later start.
void PSM1000Manager::stopDiscovery(bool foreground)
{
    m_discoveryUsers = std::max(0, m_discoveryUsers - 1);
    if (foreground)
        m_foregroundUsers = std::max(0, m_foregroundUsers - 1);
    if (m_discoveryUsers > 0)
        return;
    endDiscovery();
}

void PSM1000Manager::endDiscovery()
{
    m_slp.reset();
    delete m_fallbackTimer;
    // Read before the flags fall, because cancelScan() clears m_scanning and the signal below
    // would be missed.
    const bool was = m_discovering || m_scanning;
    m_discovering = false;
    cancelScan();
    if (was)
        Q_EMIT changed();
}

void PSM1000Manager::cancelScan()
{
    // The run's probes go with it; their late answers never arrive.
    if (m_scanTask)
        m_scanTask->deleteLater();
    // deleteLater() waits for the event loop, so an answer may still come in before the task is
    // gone. With the pointer cleared, the callback in startScanProbe() sees a foreign task and
    // returns.
    m_scanTask = nullptr;
    m_scanning = false;
}

// There is one timer at most: a new delay replaces the pending one instead of adding a second
// scan.
void PSM1000Manager::scheduleFallback(qint64 ms)
{
    delete m_fallbackTimer;
    m_fallbackTimer = Clock::shared().createTimer(this);
    m_fallbackTimer->setSingleShot(true);
    QObject::connect(m_fallbackTimer, &ClockTimer::timeout, this, &PSM1000Manager::fallbackScan);
    m_fallbackTimer->start(ms);
}

void PSM1000Manager::fallbackScan()
{
    if (m_fallbackTimer) {
        // This runs inside the timer's own timeout signal, so the timer may not be deleted on the
        // spot.
        m_fallbackTimer->deleteLater();
        m_fallbackTimer = nullptr;
    }
    // Without a foreground user the scan is quiet. If one is already running nothing is scheduled
    // here; scanFinished() sets the next delay.
    if (m_discovering && !m_scanning)
        scanSubnet(m_foregroundUsers == 0);
}

// Leaves out hosts whose probe failed, unless their SLP reply hinted at the maker or they are in
// the transmitter list. Hosts still being checked are shown.
QList<PSMFound> PSM1000Manager::visibleFound() const
{
    QList<PSMFound> out;
    for (const PSMFound& found : m_found) {
        if (found.check == PSMFoundCheck::failed && !found.shureHint && !hosts().contains(found.host))
            continue;
        out.append(found);
    }
    return out;
}

// The pointer goes into m_found and holds only until that list is next changed, so callers look
// the entry up anew after each wait.
PSMFound* PSM1000Manager::foundEntry(const QString& host)
{
    const auto it = std::ranges::find(m_found, host, &PSMFound::host);
    return it == m_found.end() ? nullptr : &*it;
}

void PSM1000Manager::slpReply(const QString& host, bool shure)
{
    // A reply queued by the search thread can arrive after the search has ended.
    if (!m_discovering)
        return;
    if (PSMFound* entry = foundEntry(host)) {
        // The hint only ever rises: a later reply without it does not take it back. A repeated
        // reply that adds nothing emits no signal and starts no second probe.
        const bool hint = entry->shureHint || shure;
        if (!entry->viaSLP || entry->shureHint != hint) {
            entry->viaSLP = true;
            entry->shureHint = hint;
            Q_EMIT changed();
        }
        return;
    }
    // The entry is added before the probe starts, so that even an immediate answer finds it in
    // slpProbeDone().
    m_found.append(PSMFound{host, QString(), true, shure, PSMFoundCheck::checking});
    probe(host, this, [this, host](std::optional<PSMFound> result) { slpProbeDone(host, result); });
    Q_EMIT changed();
}

void PSM1000Manager::slpProbeDone(const QString& host, const std::optional<PSMFound>& result)
{
    PSMFound* entry = foundEntry(host);
    // A new search may have emptied the list while the probe ran; its result is then dropped.
    if (!entry)
        return;
    if (result) {
        entry->check = PSMFoundCheck::ok;
        // A transmitter without a name leaves the name known so far.
        if (!result->name.isEmpty())
            entry->name = result->name;
    } else {
        entry->check = PSMFoundCheck::failed;
    }
    Q_EMIT changed();
}

bool PSM1000Manager::addManual(const QString& text)
{
    const QString host = text.trimmed();
    if (!addHost(host))
        return false;
    // Checked after addHost(), so a host the search already found still joins the transmitter list
    // but is not probed twice.
    if (foundEntry(host))
        return true;
    m_found.append(PSMFound{host, QString(), false, false, PSMFoundCheck::checking});
    probe(host, this, [this, host](std::optional<PSMFound> result) { slpProbeDone(host, result); });
    Q_EMIT changed();
    return true;
}

// Takes the preferred adapter's network alone if it is private, otherwise that of every private
// scan source. One adapter ending in .20 gives 254 candidates; less itself and two listed
// transmitters, 251 remain.
QStringList PSM1000Manager::scanTargets(QStringList* prefixesOut)
{
    QStringList sources;
    const std::optional<NetworkAdapterInfo> preferred = NetworkAdapter::preferred(std::nullopt);
    if (preferred && IPv4Check::isPrivateScannable(preferred->ipv4)) {
        sources.append(preferred->ipv4);
    } else {
        for (const ScanSource& source : NetworkAdapter::scanSources()) {
            if (IPv4Check::isPrivateScannable(source.ipv4))
                sources.append(source.ipv4);
        }
    }
    QStringList prefixes;
    for (const QString& source : std::as_const(sources)) {
        const QStringList pieces = source.split(u'.', Qt::SkipEmptyParts);
        if (pieces.size() != 4)
            continue;
        // The first three parts are used whatever the netmask, so a computer on a larger network
        // has only its own /24 scanned. Two adapters in the same /24 give one prefix.
        const QString prefix = pieces.mid(0, 3).join(u'.') + u'.';
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    const QStringList own = localIPs();
    QStringList targets;
    for (const QString& prefix : std::as_const(prefixes)) {
        for (int n = 1; n <= 254; ++n) {
            const QString address = prefix + QString::number(n);
            if (!own.contains(address) && !hosts().contains(address))
                targets.append(address);
        }
    }
    if (prefixesOut)
        *prefixesOut = prefixes;
    return targets;
}

// `quiet` silences only the "nothing found" report of scanFinished(); the two messages below
// appear either way.
void PSM1000Manager::scanSubnet(bool quiet)
{
    if (!familyActive()) {
        setLastMessage(psmSearchStoppedText());
        return;
    }
    if (m_scanning)
        return;
    QStringList prefixes;
    QStringList targets = scanTargets(&prefixes);
    if (targets.isEmpty()) {
        setLastMessage(L("Kohalikku IPv4 võrku ei leitud", "No local IPv4 network found"));
        return;
    }
    m_scanning = true;
    m_scanQuiet = quiet;
    m_scanProgress = 0;
    m_scanPrefixes = prefixes;
    auto* task = new QObject(this);
    // Must be set before the first probe starts, as each answer is compared with it.
    m_scanTask = task;
    auto run = std::make_shared<PSMScanRun>();
    run->targets = std::move(targets);
    const qsizetype first = std::min<qsizetype>(kMaxProbesInFlight, run->targets.size());
    for (qsizetype i = 0; i < first; ++i)
        startScanProbe(task, run);
    Q_EMIT changed();
}

void PSM1000Manager::startScanProbe(QObject* task, const std::shared_ptr<PSMScanRun>& run)
{
    const QString host = run->targets.at(run->next++);
    // The task is the probe's context: cancelling the scan deletes it, and
    // with it every probe still running.
    probe(host, task, [this, task, run](std::optional<PSMFound> result) {
        if (m_scanTask != task)
            return;
        ++run->done;
        if (result) {
            ++run->hits;
            scanHit(*result);
        }
        m_scanProgress = double(run->done) / double(run->targets.size());
        // Each answer starts the next probe, which keeps the number in flight level. With three
        // targets and two at a time, the first answer starts the third, the second starts none,
        // and the third makes done 3 and finishes the scan.
        if (run->next < run->targets.size())
            startScanProbe(task, run);
        else if (run->done == run->targets.size())
            scanFinished(run->hits);
        Q_EMIT changed();
    });
}

void PSM1000Manager::scanHit(const PSMFound& hit)
{
    // A transmitter has been found, so an earlier "nothing found" message no longer holds.
    clearScanMiss();
    if (PSMFound* entry = foundEntry(hit.host)) {
        entry->check = PSMFoundCheck::ok;
        if (!hit.name.isEmpty())
            entry->name = hit.name;
    } else {
        m_found.append(PSMFound{hit.host, hit.name, false, false, PSMFoundCheck::ok});
    }
}

void PSM1000Manager::scanFinished(int hits)
{
    if (m_scanTask)
        m_scanTask->deleteLater();
    m_scanTask = nullptr;
    m_scanning = false;
    if (m_discovering)
        scheduleFallback(kNextScanDelayMs);
    // The miss is reported only when the whole found list is empty, not just this scan's share of
    // it.
    if (hits > 0 || !m_found.isEmpty() || m_scanQuiet)
        return;
    QStringList networks;
    for (const QString& prefix : std::as_const(m_scanPrefixes))
        networks.append(prefix + QStringLiteral("0/24"));
    const QString report =
        networks.join(QStringLiteral(", ")) +
        L(": TCP port 2202 avatud seadmeid ei leitud", ": no devices with TCP port 2202 open were found");
    // Kept apart so that clearScanMiss() can tell this message from a newer one.
    m_scanMissMessage = report;
    setLastMessage(report);
}
