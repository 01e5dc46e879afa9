#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "support/FamilyTestBase.h"
#include "support/ShureLineClient.h"

#include <QStringList>

class SBCManager;
class ShureMimic;

/// What a test of the Shure charger manager needs: FamilyTestBase (profile,
/// manual clock, the real session) with fresh shared manager and simulator,
/// the simulator's chargers on ports the system picks (so parallel tests
/// never collide). Made in init(), dropped in cleanup().
class SBCTestKit : public FamilyTestBase
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-sbc-1");

    SBCTestKit();
    ~SBCTestKit();

    /// The family on and in the given mode, the hosts saved, the engine
    /// started (over `transports` when one is given).
    static SBCManager& start(const QStringList& hosts, SystemAccess access = SystemAccess::online,
                             ShureLineEngine::TransportFactory transports = {});
    /// The host is connected and every answer to the ready requests of a
    /// simulated charger arrived (the last module line of "GET 0 BATT_MODULE_TYPE").
    [[nodiscard]] static bool settled(const SBCManager& manager, const QString& host);
    /// start() and waits until every host settled and was published.
    SBCManager& connect(const QStringList& hosts, SystemAccess access = SystemAccess::online);
    /// start() over the mimic at 127.0.0.1, waiting until the charger's name
    /// it tells reached the manager as `kept` and was published.
    SBCManager& connectTo(const ShureMimic& mimic, const QString& kept);
    /// The log lines holding the text.
    [[nodiscard]] static QStringList logWith(const SBCManager& manager, const QString& text);
};
