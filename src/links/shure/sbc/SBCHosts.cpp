// The charger manager's list and naming: chargers added by address or as
// simulated ones, removed and renamed, and found by the SLP search and
// confirmed by the model probes.

#include "links/shure/sbc/SBCManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/AXProbe.h"
#include "links/shure/common/ShureDiscovery.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/UserDefaults.h"

// ---- the list --------------------------------------------------------------------------------

bool SBCManager::addHost(const QString& text)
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
    if (m_hosts.contains(host))
        return true;
    m_hosts.append(host);
    UserDefaults::standard().set(kHostsKey, m_hosts);
    // A fresh charger: a new line with no failures counted.
    m_units.remove(host);
    unit(host);
    publish();
    Q_EMIT changed();
    tick();
    return true;
}

void SBCManager::addSimulator()
{
    int n = 1;
    while (m_hosts.contains(SBCSimulator::kPrefix + QString::number(n)))
        ++n;
    addHost(SBCSimulator::kPrefix + QString::number(n));
    if (!familyActive())
        ToastCenter::shared().show(L("Simulaatoriga ühendamiseks vali üleval Vaatamine või Muutmine",
                                     "To connect to the simulator choose View only or Online above"));
}

void SBCManager::removeHost(const QString& host)
{
    m_hosts.removeAll(host);
    UserDefaults::standard().set(kHostsKey, m_hosts);
    // The line goes with the charger, before anything could report back.
    m_units.remove(host);
    if (host.startsWith(SBCSimulator::kPrefix))
        SBCSimulator::shared().stop(host);
    publish();
    Q_EMIT changed();
}

void SBCManager::removeChargers(const QStringList& hosts)
{
    QStringList remembered;
    for (const QString& host : hosts) {
        removeHost(host);
        // A simulated charger is never found, so there is nothing to keep out.
        if (!host.startsWith(SBCSimulator::kPrefix))
            remembered.append(host);
    }
    removeIds(remembered);
}

void SBCManager::setName(const QString& host, const QString& name)
{
    if (const std::optional<QString> command = SBCProtocol::rename(name))
        send(Kind::write, host, *command);
}

// ---- discovery -------------------------------------------------------------------------------

void SBCManager::startDiscovery()
{
    if (!familyActive() || m_discovering || DevTest::noNetwork())
        return;
    m_discovering = true;
    m_found.clear();
    m_slp = ShureDiscovery::start(this, m_slpDestination, [this](const QString& host) { slpReply(host); });
    Q_EMIT changed();
}

void SBCManager::stopDiscovery()
{
    // Stopped here, the search reports nothing more.
    m_slp.reset();
    if (std::exchange(m_discovering, false))
        Q_EMIT changed();
}

void SBCManager::slpReply(const QString& host)
{
    if (!m_discovering || !ShureDiscovery::noteAnswer(m_found, host))
        return;
    Q_EMIT changed();
    probe(host, 0);
}

void SBCManager::probe(const QString& host, qsizetype from)
{
    AXProbe::start(host, kModelPrefixes.at(from), kStatsTarget, m_probePort, this,
                   [this, host, from](std::optional<PSMProbe::Answer> result) {
                       if (!result && from + 1 < kModelPrefixes.size())
                           probe(host, from + 1);
                       else
                           probeDone(host, result);
                   });
}

void SBCManager::probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result)
{
    if (ShureDiscovery::noteProbe(m_found, host, result))
        Q_EMIT changed();
}
