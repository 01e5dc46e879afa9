#include "links/shure/psm1000/PSMSubnetScan.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"

#include <algorithm>

/// One subnet scan: its addresses, the next to probe and the counts.
struct PSMScanRun
{
    QStringList targets;
    qsizetype next = 0;
    qsizetype done = 0;
    int hits = 0;
};

PSMSubnetScan::PSMSubnetScan(PSM1000Manager& psm)
    : m_psm(psm)
{
}

QStringList PSMSubnetScan::targets(QStringList* prefixesOut)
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
        const QString prefix = pieces.mid(0, 3).join(u'.') + u'.';
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    const QStringList own = m_psm.adapters().localIPs();
    QStringList out;
    for (const QString& prefix : std::as_const(prefixes)) {
        for (int n = 1; n <= 254; ++n) {
            const QString address = prefix + QString::number(n);
            if (!own.contains(address) && !m_psm.hosts().contains(address))
                out.append(address);
        }
    }
    if (prefixesOut)
        *prefixesOut = prefixes;
    return out;
}

void PSMSubnetScan::start(bool quiet)
{
    if (!m_psm.familyActive()) {
        m_psm.setLastMessage(
            L("PSM 1000 on Offline – otsing on peatatud", "PSM 1000 is offline – search is stopped"));
        return;
    }
    if (m_scanning)
        return;
    QStringList prefixes;
    QStringList addresses = targets(&prefixes);
    if (addresses.isEmpty()) {
        m_psm.setLastMessage(L("Kohalikku IPv4 võrku ei leitud", "No local IPv4 network found"));
        return;
    }
    m_scanning = true;
    m_quiet = quiet;
    m_progress = 0;
    m_prefixes = prefixes;
    auto* task = new QObject(&m_psm);
    m_task = task;
    auto run = std::make_shared<PSMScanRun>();
    run->targets = std::move(addresses);
    const qsizetype first = std::min<qsizetype>(kMaxProbesInFlight, run->targets.size());
    for (qsizetype i = 0; i < first; ++i)
        startProbe(task, run);
    Q_EMIT m_psm.changed();
}

void PSMSubnetScan::cancel()
{
    // The run's probes go with it; their late answers never arrive.
    if (m_task)
        m_task->deleteLater();
    m_task = nullptr;
    m_scanning = false;
}

void PSMSubnetScan::startProbe(QObject* task, const std::shared_ptr<PSMScanRun>& run)
{
    const QString host = run->targets.at(run->next++);
    // The task is the probe's context: cancelling the scan deletes it, and
    // with it every probe still running.
    m_psm.discovery().probe(host, task, [this, task, run](std::optional<PSMFound> result) {
        if (m_task != task)
            return;
        ++run->done;
        if (result) {
            ++run->hits;
            clearMiss();
            m_psm.discovery().scanHit(*result);
        }
        m_progress = double(run->done) / double(run->targets.size());
        if (run->next < run->targets.size())
            startProbe(task, run);
        else if (run->done == run->targets.size())
            finished(run->hits);
        Q_EMIT m_psm.changed();
    });
}

void PSMSubnetScan::finished(int hits)
{
    if (m_task)
        m_task->deleteLater();
    m_task = nullptr;
    m_scanning = false;
    if (m_psm.discovery().discovering())
        m_psm.discovery().scheduleScan(PSMDiscovery::kNextScanDelayMs);
    if (hits > 0 || !m_psm.discovery().found().isEmpty() || m_quiet)
        return;
    QStringList networks;
    for (const QString& prefix : std::as_const(m_prefixes))
        networks.append(prefix + QStringLiteral("0/24"));
    const QString report =
        networks.join(QStringLiteral(", ")) +
        L(": TCP port 2202 avatud seadmeid ei leitud", ": no devices with TCP port 2202 open were found");
    m_missMessage = report;
    m_psm.setLastMessage(report);
}

void PSMSubnetScan::clearMiss()
{
    if (!m_missMessage)
        return;
    if (m_psm.lastMessage() == m_missMessage)
        m_psm.clearMessage();
    m_missMessage.reset();
}
