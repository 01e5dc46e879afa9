#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <QString>
#include <optional>

class ChargerManager;
class JSONValue;
struct DeviceTarget;

/// What the L 6000 page asks a charger to do besides its name: flash a
/// bay's or the charger's LED, and switch storage mode (then read again).
/// Owned by the manager. GUI thread.
class ChargerWrites
{
public:
    explicit ChargerWrites(ChargerManager& chargers);

    /// Flashes a bay's LED (module and bay given), else the charger's; works
    /// in view only too, does nothing while the family is not live.
    void identify(const ChargerInfo& info, std::optional<int> module, std::optional<int> bay);
    /// Switches storage mode; the toast tells the charger's answer, and a
    /// read pass shows what it took.
    void setStorageMode(const ChargerInfo& info, bool on);

private:
    QCoro::Task<> identifyTask(DeviceTarget target, JSONValue request);
    QCoro::Task<> storageModeTask(DeviceTarget target, QString id, QString name, bool on);

    ChargerManager& m_chargers;
};
