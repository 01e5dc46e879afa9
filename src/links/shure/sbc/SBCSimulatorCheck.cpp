#include "links/shure/sbc/SBCSimulatorCheck.h"

#include "links/shure/sbc/SBCCheckLines.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "platform/Clock.h"

SBCSimulatorCheck::SBCSimulatorCheck(SBCManager& chargers)
    : ShureLineSimulatorCheck(chargers)
    , m_chargers(chargers)
{
}

QStringList SBCSimulatorCheck::simulatorCheckKeys() const
{
    return {SBCManager::kHostsKey, SBCManager::kNamesKey, SBCManager::kModelsKey, SBCManager::kRemovedKey};
}

QList<qint64> SBCSimulatorCheck::simulatorCheckSteps() const
{
    return {2500, 6000};
}

QStringList SBCSimulatorCheck::runSimulatorCheckStep(int step, const QString& host)
{
    const std::optional<SBCCharger> found = m_chargers.charger(host);
    if (step == 0) {
        const QStringList lines{SBCCheckLines::charger(found, Clock::shared().now()),
                                QStringLiteral("bays ") + SBCCheckLines::bays(found),
                                SBCCheckLines::warnings(found)};
        // Sent also to a charger that is missing: the manager says it is not connected.
        m_chargers.setName(host, QStringLiteral("Rack A"));
        m_chargers.send(SBCManager::Kind::write, host, SBCProtocol::storageMode(true));
        return lines;
    }
    return {SBCCheckLines::readBack(found), QStringLiteral("bays ") + SBCCheckLines::bays(found)};
}
