#pragma once

#include "foundation/net/SubnetConflict.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"

#include <QList>
#include <QString>

class EWDXManager;

/// The texts the self-checks of the EW-DX link write (the harnesses in
/// selfcheck/ reach them through FamilySelfCheckRole). Pure: they read what
/// they are given.
namespace EWDXCheckReports {

/// The network search's report: the count, one line per receiver, the
/// subnet conflicts. A report with one receiver (its line shortened here)
/// and one conflict:
///
///     found=1
///     Rack A | EWDX2CHS | EW-DX EM 2 | SN 12 | ip 10.0.0.5 | host  | … | add=10.0.0.5
///     conflicts=192.168.1.0/24 enp3s0,wlan0
[[nodiscard]] QString search(const QList<EWDXFound>& found, const QList<SubnetConflict>& conflicts);

/// The connection's report from what the manager holds now: its log, the
/// receivers ("=== Seade") and the channels ("=== Kanalid").
[[nodiscard]] QString connection(const EWDXManager& manager);

} // namespace EWDXCheckReports
