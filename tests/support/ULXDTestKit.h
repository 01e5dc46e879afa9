#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "support/FamilyTestBase.h"
#include "support/ShureLineClient.h"

#include <QStringList>

class ULXDManager;

/// What a test of the ULX-D manager needs: FamilyTestBase (profile, manual
/// clock, the real session and its plan writes) with fresh shared manager
/// and simulator, the simulator's receivers on ports the system picks (so
/// parallel tests never collide). Made in init(), dropped in cleanup().
class ULXDTestKit : public FamilyTestBase
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-ulxd-1");
    /// The answer a simulated receiver gives to each of the six
    /// transmitter keys it does not know, read at every connect.
    static inline const QString kRefused = QStringLiteral("The receiver rejected a command (REP ERR)");

    ULXDTestKit();
    ~ULXDTestKit();

    /// The family on and in the given mode, the hosts saved, the engine
    /// started (over `transports` when one is given).
    static ULXDManager& start(const QStringList& hosts, SystemAccess access = SystemAccess::online,
                              ShureLineEngine::TransportFactory transports = {});
    /// The simulated host is connected and answered every request of its
    /// connect (the last one, "GET 0 NA_CHAN_NAME", included).
    [[nodiscard]] static bool settled(const ULXDManager& manager, const QString& host);
    /// start() and waits until every simulated host settled and was published.
    ULXDManager& connect(const QStringList& hosts, SystemAccess access = SystemAccess::online);
    /// The log lines holding the text.
    [[nodiscard]] static QStringList logWith(const ULXDManager& manager, const QString& text);
    /// The commands sent to the host but its reads, in order, as the log
    /// shows them ("SET 1 FLASH ON"; meter rates are not logged).
    [[nodiscard]] static QStringList sentSets(const ULXDManager& manager, const QString& host);
    /// A client of the simulated receiver of `host`, started when needed.
    [[nodiscard]] static std::unique_ptr<ShureLineClient> client(const QString& host = kSim1);
};
