#include "links/shure/sbc/SBCChargerUnit.h"

SBCChargerUnit::SBCChargerUnit(SBCCharger charger)
    : ShureLineDevice(DeviceTarget{charger.id, charger.id, 0, std::nullopt, charger.id, true})
{
    record() = std::move(charger);
}
