#pragma once

#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "support/ShureLineClient.h"
#include "support/ShureReceiverTestKit.h"

#include <QStringList>
#include <memory>

/// The receiver test kit over the ULX-D manager and simulator.
class ULXDTestKit : public ShureReceiverTestKit<ULXDTestKit, ULXDManager, ULXSimulator, OtherSystemKind::ulxd>
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-ulxd-1");
    /// The answer a simulated receiver gives to each of the six
    /// transmitter keys it does not know, read at every connect.
    static inline const QString kRefused = QStringLiteral("The receiver rejected a command (REP ERR)");

    /// The simulated host is connected and answered every request of its
    /// connect (the last one, "GET 0 NA_CHAN_NAME", included).
    [[nodiscard]] static bool settled(const ULXDManager& manager, const QString& host);
    /// The commands sent to the host but its reads, in order, as the log
    /// shows them ("SET 1 FLASH ON"; meter rates are not logged).
    [[nodiscard]] static QStringList sentSets(const ULXDManager& manager, const QString& host);
    /// A client of the simulated receiver of `host`, started when needed.
    [[nodiscard]] static std::unique_ptr<ShureLineClient> client(const QString& host = kSim1);
};
