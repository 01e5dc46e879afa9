// The charger manager's list and naming: chargers added by address or as
// simulated ones, removed and renamed, and found by the SLP search and
// confirmed by the model probes.

#include "links/shure/sbc/SBCManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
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
    if (!familyActive() || m_discovery.discovering() || DevTest::noNetwork())
        return;
    // The computer's own answers are left out.
    const QStringList sources = ShureDiscovery::sources();
    m_discovery.start(sources, QSet<QString>(sources.cbegin(), sources.cend()));
}

void SBCManager::stopDiscovery()
{
    m_discovery.stop();
}

void SBCManager::slpReply(const QString& host)
{
    m_discovery.reply(host);
}

void SBCManager::probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result)
{
    m_discovery.probeDone(host, result);
}
