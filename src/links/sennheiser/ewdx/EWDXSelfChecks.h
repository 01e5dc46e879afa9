#pragma once

#include "foundation/net/SubnetConflict.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class EWDXManager;

// The two unattended checks of the EW-DX link, each switched on at start-up by its
// environment variable (StationManager::restore hands it to the self-check runner).

/// The unattended check of the EW-DX network search
/// ("TELLARION_EWDX_DISCOVERY_TEST" names the report file): starts the
/// search whatever the family's switch and mode, waits 8 s on the shared
/// clock, writes what it identified and the subnet conflicts, and quits.
///
/// A report with one receiver (its line shortened here) and one conflict:
///
///     found=1
///     Rack A | EWDX2CHS | EW-DX EM 2 | SN 12 | ip 10.0.0.5 | host  | … | add=10.0.0.5
///     conflicts=192.168.1.0/24 enp3s0,wlan0
///
/// GUI thread.
namespace EWDXDiscoveryTest {

inline const QString kSwitch = QStringLiteral("TELLARION_EWDX_DISCOVERY_TEST");
inline constexpr qint64 kWaitMs = 8'000;

/// Works on EWDXDiscovery::shared(); `quit` ends the application
/// (QCoreApplication::quit once the event loop runs when empty). A report
/// that cannot be written is left out silently.
QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

/// The report's text: the count, one line per receiver, the conflicts.
[[nodiscard]] QString report(const QList<EWDXFound>& found, const QList<SubnetConflict>& conflicts);

} // namespace EWDXDiscoveryTest

/// The unattended check of one EW-DX connection ("TELLARION_EWDX_TEST"
/// names the report file): connects the receiver "EWDX_HOST" with the 3rd
/// Party Access password "EWDX_PASSWORD" (empty when absent; the keychain is
/// not asked) as an unsaved receiver with meters on, waits 12 s on the shared
/// clock and writes the connection log, the receivers ("=== Seade") and the
/// channels ("=== Kanalid") the manager learned, then quits. Without
/// "EWDX_HOST" the report says that no receiver was given.
///
/// GUI thread.
namespace EWDXConnectionTest {

inline const QString kSwitch = QStringLiteral("TELLARION_EWDX_TEST");
inline const QString kHostVariable = QStringLiteral("EWDX_HOST");
inline const QString kPasswordVariable = QStringLiteral("EWDX_PASSWORD");
inline constexpr qint64 kWaitMs = 12'000;

/// Works on EWDXManager::shared(); `quit` as in the discovery check.
QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

/// The report's text from what the manager holds now.
[[nodiscard]] QString report(const EWDXManager& manager);

} // namespace EWDXConnectionTest
