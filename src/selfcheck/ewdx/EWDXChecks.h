#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "selfcheck/SelfCheckFamilies.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class SelfCheckTable;

// The two unattended checks of the network receivers' link, each switched on
// at start-up by its environment variable. They reach the family through the
// registry's FamilySelfCheckRole; the family writes what its reports hold.

/// The unattended check of the network search
/// ("TELLARION_EWDX_DISCOVERY_TEST" names the report file): starts the
/// search whatever the family's switch and mode, waits 8 s on the shared
/// clock, writes what the family identified and the subnet conflicts, and
/// quits. GUI thread.
namespace EWDXDiscoveryCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_EWDX_DISCOVERY_TEST");
inline constexpr qint64 kWaitMs = 8'000;

/// Works on the family `kind` through the registry; `quit` ends the
/// application (QCoreApplication::quit once the event loop runs when
/// empty). A report that cannot be written is left out silently.
QCoro::Task<> run(QString reportPath, OtherSystemKind kind, std::function<void()> quit = {});

/// Registers the check under kSwitch for the network receivers' family.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace EWDXDiscoveryCheck

/// The unattended check of one connection ("TELLARION_EWDX_TEST" names the
/// report file): connects the receiver "EWDX_HOST" with the 3rd Party
/// Access password "EWDX_PASSWORD" (empty when absent; the keychain is not
/// asked) as an unsaved receiver with meters on, waits 12 s on the shared
/// clock and writes the family's report of the connection (its log, the
/// receivers and the channels it learned), then quits. Without "EWDX_HOST"
/// the report says that no receiver was given. GUI thread.
namespace EWDXConnectionCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_EWDX_TEST");
inline const QString kHostVariable = QStringLiteral("EWDX_HOST");
inline const QString kPasswordVariable = QStringLiteral("EWDX_PASSWORD");
inline constexpr qint64 kWaitMs = 12'000;

/// Works on the family `kind` through the registry; `quit` as in the discovery check.
QCoro::Task<> run(QString reportPath, OtherSystemKind kind, std::function<void()> quit = {});

/// Registers the check under kSwitch for the network receivers' family.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace EWDXConnectionCheck
