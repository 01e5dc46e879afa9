#pragma once

#include "zadezavu/records/Antenna.h"

#include <QCoroTask>

class ZadezavuStore;

/// Antenna scanning as the pairing checks need it.
namespace AntennaScan {

/// With on false: takes the antenna out of scanning and binds it again to
/// the channels remembered under "scanRestore.<host>.<antenna>" when its
/// scan started; they are forgotten once the station accepted the binding,
/// so a refused write can be tried again. While the station is read-only
/// the reason goes to lastError and nothing changes. Starting a scan is the
/// RF Configuration page's: on true changes nothing yet.
QCoro::Task<> setAntennaScan(ZadezavuStore& station, Antenna antenna, bool on);

} // namespace AntennaScan
