#include "links/shure/sbc/SBCManager.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/common/ShureLineTimings.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

namespace {

ShureLineManagerBase::Setup sbcSetup()
{
    ShureLineEngine::Setup engine{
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
    return {
        .engine = std::move(engine),
        .tickMs = SBCManager::kTickMs,
        .hostsKey = SBCManager::kHostsKey,
        .namesKey = SBCManager::kNamesKey,
        .modelsKey = SBCManager::kModelsKey,
        .removedKey = SBCManager::kRemovedKey,
        .logLimit = SBCManager::kLogLimit,
        .deviceEt = QStringLiteral("Laadija"),
        .deviceEn = QStringLiteral("Charger"),
        .modelPrefixes = SBCManager::kModelPrefixes,
        // The computer's own answers are left out.
        .skipOwnAnswers = true,
        // Chargers have no meters to stream.
        .metered = false,
        .stopSimulator = [](const QString& host) { SBCSimulator::shared().stop(host); },
    };
}

} // namespace

SBCManager& SBCManager::shared()
{
    return SharedInstance<SBCManager>::get();
}

SBCManager::SBCManager()
    : ShureLineManager(sbcSetup())
{
    loadFromDefaults();
}

SBCManager::~SBCManager() = default;

SBCCharger SBCManager::makeCharger(const QString& host) const
{
    SBCCharger charger(host, SBCProtocol::bayCount(models().value(host)));
    charger.name = names().value(host);
    charger.model = models().value(host);
    return charger;
}

std::optional<SBCCharger> SBCManager::charger(const QString& id) const
{
    const auto it = std::ranges::find(m_chargers, id, &SBCCharger::id);
    return it == m_chargers.cend() ? std::nullopt : std::optional(*it);
}

// ---- publication -----------------------------------------------------------------------------

void SBCManager::publish()
{
    QList<SBCCharger> list = records([](const SBCCharger& charger) { return charger; });
    if (takeLogDirty())
        Q_EMIT changed();
    if (list != m_chargers) {
        m_chargers = std::move(list);
        Q_EMIT chargersChanged();
    }
}

void SBCManager::setLog(const QStringList& lines)
{
    if (replaceLog(lines))
        Q_EMIT changed();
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
