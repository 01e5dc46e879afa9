#include "links/shure/common/ShureDiscovery.h"

#include "foundation/net/NetworkAdapter.h"
#include "links/shure/common/AXProbe.h"

#include <algorithm>

ShureDiscovery::ShureDiscovery(QStringList modelPrefixes, QString statsTarget, quint16 port, QObject* owner,
                               std::function<void()> changed)
    : m_modelPrefixes(std::move(modelPrefixes))
    , m_statsTarget(std::move(statsTarget))
    , m_port(port)
    , m_owner(owner)
    , m_changed(std::move(changed))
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

QList<AXFound> ShureDiscovery::waiting(const QStringList& listed, const QSet<QString>& removed) const
{
    QList<AXFound> out;
    for (const AXFound& f : m_found) {
        if (f.ok && !listed.contains(f.host) && !removed.contains(f.host))
            out.append(f);
    }
    return out;
}

QList<FamilyFound> ShureDiscovery::familyFound(const QStringList& listed, const QSet<QString>& removed) const
{
    QList<FamilyFound> out;
    for (const AXFound& f : m_found) {
        if (f.ok)
            out.append(FamilyFound{f.host, f.host, f.host, f.name, f.model, false,
                                   listed.contains(f.host) || removed.contains(f.host)});
    }
    return out;
}

void ShureDiscovery::start(const QStringList& sources, const QSet<QString>& ownIPs)
{
    if (m_discovering)
        return;
    m_discovering = true;
    m_found.clear();
    m_slp = std::make_unique<PSMSLPSearch>(
        sources,
        [this](const QString& host, bool) {
            // On the search thread, which stops reporting before the owner goes.
            QMetaObject::invokeMethod(
                m_owner, [this, host] { reply(host); }, Qt::QueuedConnection);
        },
        ownIPs, m_destination);
    m_slp->start();
    m_changed();
}

void ShureDiscovery::stop()
{
    // Stopped here, the search reports nothing more.
    m_slp.reset();
    if (std::exchange(m_discovering, false))
        m_changed();
}

void ShureDiscovery::reply(const QString& host)
{
    if (!m_discovering || std::ranges::any_of(m_found, [&host](const AXFound& f) { return f.host == host; }))
        return;
    m_found.append(AXFound{host, QString(), QString(), true, false});
    m_changed();
    if (m_prober)
        m_prober(host, m_owner,
                 [this, host](std::optional<PSMProbe::Answer> result) { probeDone(host, result); });
    else
        probe(host, 0);
}

void ShureDiscovery::probe(const QString& host, qsizetype from)
{
    AXProbe::start(host, m_modelPrefixes.at(from), m_statsTarget, m_port, m_owner,
                   [this, host, from](std::optional<PSMProbe::Answer> result) {
                       if (!result && from + 1 < m_modelPrefixes.size())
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
    m_changed();
}
