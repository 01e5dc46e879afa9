#include "links/shure/common/ShureDiscovery.h"

#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/AXProbe.h"
#include "links/shure/common/ShureLineManager.h"
#include "links/shure/common/ShureSearchRows.h"

#include <QSet>
#include <algorithm>

ShureDiscovery::ShureDiscovery(ShureLineManagerBase& manager, Setup setup)
    : m_manager(manager)
    , m_setup(std::move(setup))
{
}

ShureDiscovery::~ShureDiscovery()
{
    // Stopped here, the search reports nothing more; waited for (at most a
    // receive time-out and a round) so that no thread outlives its owner.
    if (m_slp) {
        m_slp->stop();
        (void)m_slp->waitFinished(PSMSLPSearch::kReceiveTimeoutMs + PSMSLPSearch::kRoundMs);
    }
}

QStringList ShureDiscovery::sources()
{
    QStringList out;
    if (const std::optional<NetworkAdapterInfo> chosen = NetworkAdapter::manualSelection())
        out.append(chosen->ipv4);
    else
        for (const ScanSource& source : NetworkAdapter::scanSources())
            out.append(source.ipv4);
    return out;
}

QList<AXFound> ShureDiscovery::waitingFound() const
{
    const QStringList& listed = m_manager.hosts();
    const QSet<QString>& removed = m_manager.removedIds();
    QList<AXFound> out;
    for (const AXFound& f : m_found) {
        if (f.ok && !listed.contains(f.host) && !removed.contains(f.host))
            out.append(f);
    }
    return out;
}

QList<FamilyFound> ShureDiscovery::familyFound() const
{
    const QStringList& listed = m_manager.hosts();
    const QSet<QString>& removed = m_manager.removedIds();
    QList<FamilyFound> out;
    for (const AXFound& f : m_found) {
        if (f.ok)
            out.append(FamilyFound{f.host, f.host, f.host, f.name, f.model, false,
                                   listed.contains(f.host) || removed.contains(f.host)});
    }
    return out;
}

void ShureDiscovery::start()
{
    if (!m_manager.familyActive() || m_discovering || DevTest::noNetwork())
        return;
    const QStringList from = sources();
    m_discovering = true;
    m_found.clear();
    m_slp = std::make_unique<PSMSLPSearch>(
        from,
        [this](const QString& host, bool) {
            // On the search thread, which stops reporting before the manager goes.
            m_replies.post([this, host] { slpReply(host); });
        },
        m_setup.skipOwnAnswers ? QSet<QString>(from.cbegin(), from.cend()) : QSet<QString>(), m_destination);
    m_slp->start();
    announce();
}

void ShureDiscovery::stop()
{
    // Stopped here, the search reports nothing more.
    m_slp.reset();
    if (std::exchange(m_discovering, false))
        announce();
}

void ShureDiscovery::slpReply(const QString& host)
{
    if (!m_discovering || std::ranges::any_of(m_found, [&host](const AXFound& f) { return f.host == host; }))
        return;
    m_found.append(AXFound{host, QString(), QString(), true, false});
    announce();
    if (m_prober)
        m_prober(host, &m_manager,
                 [this, host](std::optional<PSMProbe::Answer> result) { probeDone(host, result); });
    else
        probe(host, 0);
}

void ShureDiscovery::probe(const QString& host, qsizetype from)
{
    AXProbe::start(host, m_setup.modelPrefixes.at(from), m_setup.statsTarget, m_setup.port, &m_manager,
                   [this, host, from](std::optional<PSMProbe::Answer> result) {
                       if (!result && from + 1 < m_setup.modelPrefixes.size())
                           probe(host, from + 1);
                       else
                           probeDone(host, result);
                   });
}

void ShureDiscovery::probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result)
{
    const auto it = std::ranges::find(m_found, host, &AXFound::host);
    if (it == m_found.end())
        return;
    it->checking = false;
    if (result) {
        it->ok = true;
        it->model = result->model;
        it->name = result->name;
    }
    announce();
}

void ShureDiscovery::announce()
{
    Q_EMIT m_manager.changed();
}

QList<FamilySearchRow> ShureDiscovery::searchRows() const
{
    return ShureSearchRows::of(m_found, m_manager.hosts());
}

void ShureDiscovery::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(password); // the Shure families have no device password
    (void)m_manager.addHost(id);
}
