#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "support/FamilyTestBase.h"
#include "support/ShureLineClient.h"

#include <QObject>
#include <QStringList>

class AxientManager;

/// What a test of the Axient Digital manager needs: FamilyTestBase (profile,
/// manual clock, the real session and its plan writes) with fresh shared
/// manager and simulator, the simulator's receivers on ports the system
/// picks (so parallel tests never collide). Made in init(), dropped in
/// cleanup().
class AxientTestKit : public FamilyTestBase
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-ad4q-1");

    AxientTestKit();
    ~AxientTestKit();

    /// The family on and in the given mode, the hosts saved, the engine
    /// started (over `transports` when one is given).
    static AxientManager& start(const QStringList& hosts, SystemAccess access = SystemAccess::online,
                                ShureLineEngine::TransportFactory transports = {});
    /// The host is connected and the whole "GET 0 ALL" arrived (its last
    /// channel's sample included).
    [[nodiscard]] static bool settled(const AxientManager& manager, const QString& host);
    /// start() and waits until every host settled and was published.
    AxientManager& connect(const QStringList& hosts, SystemAccess access = SystemAccess::online);
    /// The log lines holding the text.
    [[nodiscard]] static QStringList logWith(const AxientManager& manager, const QString& text);
    /// The settings commands sent to the host, in order, as the log shows
    /// them ("SET 1 AUDIO_MUTE OFF"), without meter rates.
    [[nodiscard]] static QStringList sentSets(const AxientManager& manager, const QString& host);
};
