// The Axient manager's receiver list and discovery: receivers added by
// address or as simulated ones, refreshed, and found by the SLP search and
// confirmed by the model probe.

#include "links/shure/axient/AxientManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/AXProbe.h"
#include "links/shure/common/PSMCommand.h"

#include <QPointer>
#include <algorithm>

// ---- the list --------------------------------------------------------------------------------

bool AxientManager::addHost(const QString& text)
{
    const QString host = text.trimmed();
    if (host.isEmpty() || host.contains(u' '))
        return false;
    if (removedIds().contains(host)) {
        // Added again: discovery may offer it from now on.
        QSet<QString> kept = removedIds();
        kept.remove(host);
        restoreRemoved();
        removeIds(QStringList(kept.cbegin(), kept.cend()));
    }
    if (m_placeholders.holds(host))
        return true;
    m_placeholders.add(host);
    m_units.remove(host);
    unit(host);
    publish();
    tick();
    return true;
}

void AxientManager::addSimulator()
{
    int n = 1;
    while (hosts().contains(AXSimulator::kPrefix + QString::number(n)))
        ++n;
    addHost(AXSimulator::kPrefix + QString::number(n));
    if (!familyActive())
        ToastCenter::shared().show(L("Simulaatoriga ühendamiseks vali üleval Vaatamine või Muutmine",
                                     "To connect to the simulator choose View only or Online above"));
}

void AxientManager::refresh()
{
    for (const QString& host : hosts()) {
        AXReceiver* rx = findUnit(host);
        if (!rx)
            continue;
        if (m_engine.lineReady(host))
            send(Kind::read, host, PSMCommand::get(0, QStringLiteral("ALL")));
        else
            m_engine.retryNow(*rx);
    }
    tick();
}

void AxientManager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(password);
    addHost(host.isEmpty() ? id : host);
}

QList<FamilyFound> AxientManager::foundDevices() const
{
    QList<FamilyFound> out;
    for (const AXFound& f : m_found) {
        if (!f.ok)
            continue;
        out.append(FamilyFound{f.host, f.host, f.host, f.name, f.model, false,
                               hosts().contains(f.host) || removedIds().contains(f.host)});
    }
    return out;
}

// ---- discovery -------------------------------------------------------------------------------

QList<AXFound> AxientManager::waitingFound() const
{
    QList<AXFound> out;
    for (const AXFound& f : m_found) {
        if (f.ok && !hosts().contains(f.host) && !removedIds().contains(f.host))
            out.append(f);
    }
    return out;
}

void AxientManager::startDiscovery()
{
    if (!familyActive() || m_discovering || DevTest::noNetwork())
        return;
    m_discovering = true;
    m_found.clear();
    QStringList sources;
    if (const std::optional<NetworkAdapterInfo> chosen = NetworkAdapter::manualSelection())
        sources.append(chosen->ipv4);
    else
        for (const ScanSource& source : NetworkAdapter::scanSources())
            sources.append(source.ipv4);
    m_slp = std::make_unique<PSMSLPSearch>(
        sources,
        [this](const QString& host, bool) {
            // On the search thread, which stops reporting before the manager goes.
            QMetaObject::invokeMethod(
                this, [this, host] { slpReply(host); }, Qt::QueuedConnection);
        },
        QSet<QString>(sources.cbegin(), sources.cend()), m_slpDestination);
    m_slp->start();
    Q_EMIT changed();
}

void AxientManager::stopDiscovery()
{
    // Stopped here, the search reports nothing more.
    m_slp.reset();
    if (std::exchange(m_discovering, false))
        Q_EMIT changed();
}

void AxientManager::slpReply(const QString& host)
{
    if (!m_discovering || std::ranges::any_of(m_found, [&host](const AXFound& f) { return f.host == host; }))
        return;
    m_found.append(AXFound{host, QString(), QString(), true, false});
    Q_EMIT changed();
    probe(host);
}

void AxientManager::probe(const QString& host)
{
    auto done = [this, host](std::optional<PSMProbe::Answer> result) { probeDone(host, result); };
    if (m_prober)
        m_prober(host, this, std::move(done));
    else
        AXProbe::start(host, kModelPrefix, kStatsTarget, kPort, this, std::move(done));
}

void AxientManager::probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result)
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
    Q_EMIT changed();
}
