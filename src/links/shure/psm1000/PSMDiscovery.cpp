#include "links/shure/psm1000/PSMDiscovery.h"

#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "platform/Clock.h"

#include <algorithm>

PSMDiscovery::PSMDiscovery(PSM1000Manager& psm)
    : m_psm(psm)
{
}

PSMDiscovery::~PSMDiscovery()
{
    finish();
}

void PSMDiscovery::finish()
{
    // Stopped here, the search reports nothing more; waited for so that no
    // thread outlives its owner.
    if (m_slp) {
        m_slp->stop();
        (void)m_slp->waitFinished(PSMSLPSearch::kReceiveTimeoutMs + PSMSLPSearch::kRoundMs);
    }
}

void PSMDiscovery::probe(const QString& host, QObject* context,
                         std::function<void(std::optional<PSMFound>)> done)
{
    if (m_prober)
        m_prober(host, context, std::move(done));
    else
        PSMProbe::start(host, m_psm.engine().setup().port,
                        PSMProbe::Asker{PSM1000Manager::kStatsTarget, &PSMProtocol::isTransmitterModel},
                        context, std::move(done));
}

// ---- users ---------------------------------------------------------------------------------

void PSMDiscovery::start(bool foreground)
{
    if (!m_psm.familyActive()) {
        if (foreground)
            m_psm.setLastMessage(
                L("PSM 1000 on Offline – otsing on peatatud", "PSM 1000 is offline – search is stopped"));
        return;
    }
    ++m_users;
    if (foreground)
        ++m_foregroundUsers;
    if (m_discovering) {
        if (foreground)
            scheduleScan(kForegroundScanDelayMs);
        return;
    }
    m_discovering = true;
    m_found.clear();

    QStringList sources;
    if (const std::optional<NetworkAdapterInfo> chosen = NetworkAdapter::manualSelection())
        sources.append(chosen->ipv4);
    else
        for (const ScanSource& source : NetworkAdapter::scanSources())
            sources.append(source.ipv4);
    const QStringList own = m_psm.adapters().localIPs();
    m_slp = std::make_unique<PSMSLPSearch>(
        sources,
        [this](const QString& host, bool shure) {
            // On the search thread, which stops reporting before the manager goes.
            QMetaObject::invokeMethod(
                &m_psm, [this, host, shure] { slpReply(host, shure); }, Qt::QueuedConnection);
        },
        QSet<QString>(own.cbegin(), own.cend()), m_slpDestination);
    m_slp->start();
    scheduleScan(kFirstScanDelayMs);
    Q_EMIT m_psm.changed();
}

void PSMDiscovery::stop(bool foreground)
{
    m_users = std::max(0, m_users - 1);
    if (foreground)
        m_foregroundUsers = std::max(0, m_foregroundUsers - 1);
    if (m_users > 0)
        return;
    end();
}

bool PSMDiscovery::takeShare(bool foreground)
{
    const int before = m_users;
    start(foreground);
    return m_users > before;
}

void PSMDiscovery::end()
{
    m_slp.reset();
    delete m_scanTimer;
    const bool was = m_discovering || m_psm.subnetScan().scanning();
    m_discovering = false;
    m_psm.subnetScan().cancel();
    if (was)
        Q_EMIT m_psm.changed();
}

void PSMDiscovery::halt()
{
    m_slp.reset();
    delete m_scanTimer;
    m_discovering = false;
    m_psm.subnetScan().cancel();
}

// ---- the subnet scan's timing --------------------------------------------------------------

void PSMDiscovery::scheduleScan(qint64 ms)
{
    delete m_scanTimer;
    m_scanTimer = Clock::shared().createTimer(&m_psm);
    m_scanTimer->setSingleShot(true);
    QObject::connect(m_scanTimer, &ClockTimer::timeout, &m_psm, [this] { scanWhenDue(); });
    m_scanTimer->start(ms);
}

void PSMDiscovery::scanWhenDue()
{
    if (m_scanTimer) {
        m_scanTimer->deleteLater();
        m_scanTimer = nullptr;
    }
    if (m_discovering && !m_psm.subnetScan().scanning())
        m_psm.subnetScan().start(m_foregroundUsers == 0);
}

// ---- what was found ------------------------------------------------------------------------

QList<PSMFound> PSMDiscovery::visibleFound() const
{
    QList<PSMFound> out;
    for (const PSMFound& found : m_found) {
        if (found.check == PSMFoundCheck::failed && !found.shureHint && !m_psm.hosts().contains(found.host))
            continue;
        out.append(found);
    }
    return out;
}

QList<FamilySearchRow> PSMDiscovery::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const PSMFound& f : m_found) {
        FamilySearchRow row;
        row.id = f.host;
        row.title = f.name.isEmpty() ? f.host : f.name;
        row.subtitle = {f.host};
        row.trailing = m_psm.hosts().contains(f.host) ? FamilySearchRow::Trailing::added
                                                      : FamilySearchRow::Trailing::add;
        rows.append(row);
    }
    return rows;
}

void PSMDiscovery::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(password);
    m_psm.addHost(id);
}

PSMFound* PSMDiscovery::entry(const QString& host)
{
    const auto it = std::ranges::find(m_found, host, &PSMFound::host);
    return it == m_found.end() ? nullptr : &*it;
}

void PSMDiscovery::slpReply(const QString& host, bool shure)
{
    if (!m_discovering)
        return;
    if (PSMFound* found = entry(host)) {
        const bool hint = found->shureHint || shure;
        if (!found->viaSLP || found->shureHint != hint) {
            found->viaSLP = true;
            found->shureHint = hint;
            Q_EMIT m_psm.changed();
        }
        return;
    }
    m_found.append(PSMFound{host, QString(), true, shure, PSMFoundCheck::checking});
    probe(host, &m_psm, [this, host](std::optional<PSMFound> result) { probeDone(host, result); });
    Q_EMIT m_psm.changed();
}

void PSMDiscovery::probeDone(const QString& host, const std::optional<PSMFound>& result)
{
    PSMFound* found = entry(host);
    if (!found)
        return;
    if (result) {
        found->check = PSMFoundCheck::ok;
        if (!result->name.isEmpty())
            found->name = result->name;
    } else {
        found->check = PSMFoundCheck::failed;
    }
    Q_EMIT m_psm.changed();
}

bool PSMDiscovery::addManual(const QString& text)
{
    const QString host = text.trimmed();
    if (!m_psm.addHost(host))
        return false;
    if (entry(host))
        return true;
    m_found.append(PSMFound{host, QString(), false, false, PSMFoundCheck::checking});
    probe(host, &m_psm, [this, host](std::optional<PSMFound> result) { probeDone(host, result); });
    Q_EMIT m_psm.changed();
    return true;
}

void PSMDiscovery::scanHit(const PSMFound& hit)
{
    if (PSMFound* found = entry(hit.host)) {
        found->check = PSMFoundCheck::ok;
        if (!hit.name.isEmpty())
            found->name = hit.name;
    } else {
        m_found.append(PSMFound{hit.host, hit.name, false, false, PSMFoundCheck::ok});
    }
}
