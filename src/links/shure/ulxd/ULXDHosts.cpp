// The ULX-D manager's receiver list and discovery: receivers added by
// address or as simulated ones, refreshed, removed and remembered as
// removed, and found by the SLP search and confirmed by the model probe.

#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXSimulator.h"

bool ULXDManager::addHost(const QString& text)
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

void ULXDManager::addSimulator()
{
    int n = 1;
    while (hosts().contains(ULXSimulator::kPrefix + QString::number(n)))
        ++n;
    (void)addHost(ULXSimulator::kPrefix + QString::number(n));
    if (!familyActive())
        ToastCenter::shared().show(L("Simulaatoriga ühendamiseks vali üleval Vaatamine või Muutmine",
                                     "To connect to the simulator choose View only or Online above"));
}

void ULXDManager::refresh()
{
    for (const QString& host : hosts()) {
        ULXReceiver* rx = findUnit(host);
        if (!rx)
            continue;
        if (!m_engine.lineReady(host)) {
            m_engine.retryNow(*rx);
            continue;
        }
        // The device keys stay as they were read at link-up.
        (void)send(Kind::read, host, PSMCommand::get(0, QStringLiteral("ALL")));
        for (const QString& key : txKeys())
            (void)send(Kind::read, host, PSMCommand::get(0, key));
    }
    tick();
}

void ULXDManager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(password);
    (void)addHost(host.isEmpty() ? id : host);
}

void ULXDManager::removeHost(const QString& host)
{
    m_placeholders.remove(host);
    // The line goes with the receiver, before anything could report back.
    m_units.remove(host);
    const QString prefix = host + u'/';
    const qsizetype before = m_order.size();
    m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    if (m_order.size() != before)
        storeOrder();
    if (host.startsWith(ULXSimulator::kPrefix))
        ULXSimulator::shared().stop(host);
    publish();
}

void ULXDManager::removeDevices(const QStringList& ids)
{
    QStringList remembered;
    for (const QString& id : ids) {
        removeHost(id);
        // A simulated receiver is never found, so there is nothing to keep out.
        if (!id.startsWith(ULXSimulator::kPrefix))
            remembered.append(id);
    }
    removeIds(remembered);
}

QStringList ULXDManager::removedDeviceIds() const
{
    QStringList ids(removedIds().cbegin(), removedIds().cend());
    ids.sort();
    return ids;
}

// ---- discovery -------------------------------------------------------------------------------

QList<AXFound> ULXDManager::waitingFound() const
{
    return m_discovery.waiting(hosts(), removedIds());
}

QList<FamilyFound> ULXDManager::foundDevices() const
{
    return m_discovery.familyFound(hosts(), removedIds());
}

void ULXDManager::startDiscovery()
{
    if (!familyActive() || m_discovery.discovering() || DevTest::noNetwork())
        return;
    // No answer is set aside as the computer's own: a ULX-D receiver is never this machine.
    m_discovery.start(ShureDiscovery::sources(), {});
}

void ULXDManager::stopDiscovery()
{
    m_discovery.stop();
}

void ULXDManager::slpReply(const QString& host)
{
    m_discovery.reply(host);
}

void ULXDManager::probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result)
{
    m_discovery.probeDone(host, result);
}
