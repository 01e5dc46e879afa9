#include "links/shure/sbc/SBCManager.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/common/ShureLineTimings.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

namespace {

ShureLineEngine::Setup sbcEngineSetup()
{
    return {
        .kind = OtherSystemKind::sbc,
        .statsTarget = SBCManager::kStatsTarget,
        .port = SBCManager::kPort,
        .timings = shureLineTimings(SBCManager::kSilenceMs, SBCManager::kBackoffMs),
        .pollMs = SBCManager::kKeepAliveMs,
        .publish = PublishPace::window(SBCManager::kFlushMs),
        // The ready requests read everything; "GET MODEL" only keeps the line alive.
        .pollOnReady = false,
        .toastNotConnected = true,
        .simulatorPrefix = SBCSimulator::kPrefix,
        .simulatorPort = [](const QString& host) { return SBCSimulator::shared().ensure(host); },
    };
}

} // namespace

SBCManager& SBCManager::shared()
{
    return SharedInstance<SBCManager>::get();
}

SBCManager::SBCManager()
    : FamilyManagerBase({OtherSystemKind::sbc,
                         kTickMs,
                         true,
                         QString(),
                         kRemovedKey,
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_engine(sbcEngineSetup(), *this)
{
    readDefaults();
    recreateUnits();
    publish();
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         if (rawValue == OtherSystemKind(OtherSystemKind::sbc).rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &SBCManager::accessChanged, Qt::QueuedConnection);
}

SBCManager::~SBCManager()
{
    // The lines stop before the engine goes, so that none reports back.
    m_units.clear();
}

void SBCManager::readDefaults()
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_hosts = defaults.texts(kHostsKey);
    m_names = defaults.textMap(kNamesKey);
    m_models = defaults.textMap(kModelsKey);
    reloadTargets();
}

void SBCManager::storeNamesAndModels() const
{
    const auto variantMap = [](const QMap<QString, QString>& map) {
        QVariantMap out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), it.value());
        return out;
    };
    UserDefaults::standard().set(kNamesKey, variantMap(m_names));
    UserDefaults::standard().set(kModelsKey, variantMap(m_models));
}

void SBCManager::recreateUnits()
{
    m_units.clear();
    for (const QString& host : std::as_const(m_hosts))
        unit(host);
}

SBCChargerUnit& SBCManager::unit(const QString& host)
{
    std::shared_ptr<SBCChargerUnit>& held = m_units[host];
    if (!held)
        held = std::make_shared<SBCChargerUnit>(makeCharger(host));
    return *held;
}

SBCChargerUnit* SBCManager::findUnit(const QString& host) const
{
    const auto it = m_units.constFind(host);
    return it == m_units.cend() ? nullptr : it->get();
}

SBCCharger SBCManager::makeCharger(const QString& host) const
{
    SBCCharger charger(host, SBCProtocol::bayCount(m_models.value(host)));
    charger.name = m_names.value(host);
    charger.model = m_models.value(host);
    return charger;
}

std::optional<SBCCharger> SBCManager::state(const QString& host) const
{
    const SBCChargerUnit* u = findUnit(host);
    return u ? std::optional(u->record()) : std::nullopt;
}

quint64 SBCManager::linkGeneration(const QString& host) const
{
    const SBCChargerUnit* u = findUnit(host);
    return u && u->link() ? u->link()->generation() : 0;
}

std::optional<SBCCharger> SBCManager::charger(const QString& id) const
{
    const auto it = std::ranges::find(m_chargers, id, &SBCCharger::id);
    return it == m_chargers.cend() ? std::nullopt : std::optional(*it);
}

// ---- publication -----------------------------------------------------------------------------

void SBCManager::publish()
{
    QList<SBCCharger> list;
    list.reserve(m_hosts.size());
    for (const QString& host : std::as_const(m_hosts)) {
        if (const SBCChargerUnit* u = findUnit(host))
            list.append(u->record());
    }
    if (std::exchange(m_logDirty, false))
        Q_EMIT changed();
    if (list != m_chargers) {
        m_chargers = std::move(list);
        Q_EMIT chargersChanged();
    }
}

void SBCManager::scheduleFlush()
{
    m_engine.requestPublish();
}

void SBCManager::setLastMessage(const QString& text)
{
    if (m_lastMessage == text)
        return;
    m_lastMessage = text;
    Q_EMIT changed();
}

void SBCManager::setLog(const QStringList& lines)
{
    if (m_log == lines)
        return;
    m_log = lines;
    Q_EMIT changed();
}

// ---- access, viewers, stop and reload --------------------------------------------------------

void SBCManager::accessChanged()
{
    FamilyManagerBase::accessChanged();
    publish();
}

void SBCManager::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    if (previous == 0 && now == 1)
        tick();
}

void SBCManager::engineStopped()
{
    stopDiscovery();
    m_engine.stopLines();
    for (const std::shared_ptr<SBCChargerUnit>& u : std::as_const(m_units))
        u->record().connected = false;
}

void SBCManager::reloadFromDefaults()
{
    stopEngine();
    readDefaults();
    recreateUnits();
    publish();
    accessChanged();
}

// ---- the family contract ---------------------------------------------------------------------

QList<FamilyDevice> SBCManager::familyDevices() const
{
    QList<FamilyDevice> out;
    out.reserve(m_chargers.size());
    for (const SBCCharger& c : m_chargers)
        out.append(FamilyDevice{c.id, c.id, c.name, c.productLabel(), c.connected, c.lastSeen, c.error, {}});
    return out;
}

std::optional<FamilyDeviceListing> SBCManager::listedDevice(const QString& id) const
{
    const std::optional<SBCCharger> found = charger(id);
    if (!found)
        return std::nullopt;
    return FamilyDeviceListing{found->id, found->id, found->displayName(), found->productLabel(),
                               QString(), 0};
}

QStringList SBCManager::removedDeviceIds() const
{
    QStringList ids(removedIds().cbegin(), removedIds().cend());
    ids.sort();
    return ids;
}
