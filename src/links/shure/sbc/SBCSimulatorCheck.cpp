#include "links/shure/sbc/SBCCheckLines.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "platform/Clock.h"

QStringList SBCManager::simulatorCheckKeys() const
{
    return {kHostsKey, kNamesKey, kModelsKey, kRemovedKey};
}

QList<qint64> SBCManager::simulatorCheckSteps() const
{
    return {2500, 6000};
}

QString SBCManager::addCheckSimulator()
{
    addSimulator();
    return hosts().isEmpty() ? QString() : hosts().last();
}

QStringList SBCManager::runSimulatorCheckStep(int step, const QString& host)
{
    const std::optional<SBCCharger> found = charger(host);
    if (step == 0) {
        const QStringList lines{SBCCheckLines::charger(found, Clock::shared().now()),
                                QStringLiteral("bays ") + SBCCheckLines::bays(found),
                                SBCCheckLines::warnings(found)};
        // Sent also to a charger that is missing: the manager says it is not connected.
        setName(host, QStringLiteral("Rack A"));
        send(Kind::write, host, SBCProtocol::storageMode(true));
        return lines;
    }
    return {SBCCheckLines::readBack(found), QStringLiteral("bays ") + SBCCheckLines::bays(found)};
}
