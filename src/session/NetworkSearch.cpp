#include "session/NetworkSearch.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/FamilyViewers.h"
#include "session/HubRules.h"
#include "session/HubWatch.h"
#include "zadezavu/stations/StationDiscovery.h"

namespace {

FamilySearchRole* searchOf(OtherSystemKind kind)
{
    return FamilyRegistry::shared().role<FamilySearchRole>(kind);
}

} // namespace

NetworkSearch::NetworkSearch(StationDiscovery& stations, QObject* parent)
    : QObject(parent)
    , m_stations(&stations)
    , m_watch(new HubWatch(this))
{
    m_watch->watchFamilies(kinds());
    connect(&stations, &StationDiscovery::resultsChanged, m_watch, &HubWatch::poke);
    connect(m_watch, &HubWatch::changed, this, &NetworkSearch::changed);
}

NetworkSearch::~NetworkSearch()
{
    stopAll();
}

void NetworkSearch::startAll()
{
    if (m_running)
        return;
    m_running = true;
    if (m_stations)
        m_stations->begin(kStationSearchMs);
    const OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : kinds()) {
        if (systems.isEnabled(kind))
            startOne(kind);
    }
}

void NetworkSearch::stopAll()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_stations)
        m_stations->stop();
    const QList<OtherSystemKind> started = std::exchange(m_started, {});
    for (const OtherSystemKind kind : started) {
        if (FamilySearchRole* search = searchOf(kind))
            search->stopSearch();
        FamilyViewers::stop(kind);
    }
}

void NetworkSearch::startOne(OtherSystemKind kind)
{
    if (!m_running || m_started.contains(kind))
        return;
    m_started.append(kind);
    FamilyViewers::start(kind);
    if (FamilySearchRole* search = searchOf(kind))
        search->startSearch();
}

void NetworkSearch::turnOn(OtherSystemKind kind)
{
    HubRules::turnOn(kind);
    startOne(kind);
}

QList<OtherSystemKind> NetworkSearch::kinds()
{
    return FamilyRegistry::shared().kinds();
}

NetworkSearch::GroupState NetworkSearch::state(OtherSystemKind kind)
{
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(kind))
        return GroupState::off;
    return systems.access(kind) == SystemAccess::offline ? GroupState::offline : GroupState::searching;
}

QString NetworkSearch::note(OtherSystemKind kind)
{
    return state(kind) == GroupState::off ? L("välja lülitatud", "turned off") : QString();
}

QList<NetworkSearch::Row> NetworkSearch::rows(OtherSystemKind kind)
{
    QList<Row> out;
    if (const FamilySearchRole* search = searchOf(kind)) {
        for (const FamilySearchRow& row : search->searchRows())
            out.append(
                Row{row.id, row.title, HubRules::subtitle(row.subtitle), row.trailing, row.asksPassword});
    }
    return out;
}

void NetworkSearch::add(OtherSystemKind kind, const QString& id, const QString& password)
{
    if (FamilySearchRole* search = searchOf(kind))
        search->addSearchRow(id, password);
}

QString NetworkSearch::stationTitle(const DiscoveredStation& station)
{
    return station.name.isEmpty() ? station.product : station.name;
}

QString NetworkSearch::stationSubtitle(const DiscoveredStation& station)
{
    return HubRules::subtitle({station.ip, station.serial});
}

const QList<DiscoveredStation>& NetworkSearch::stations() const
{
    static const QList<DiscoveredStation> none;
    return m_stations ? m_stations->results() : none;
}
