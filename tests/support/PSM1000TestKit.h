#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "support/FamilyTestBase.h"

#include <QStringList>

class FakeShureDevice;
class PSM1000Manager;

/// What a test of the PSM 1000 manager (against a simulated transmitter or
/// none) needs: the family test base (a fresh profile, English, manual
/// clock, in-memory keychain, the real work session and links, the session
/// as the links' plan writer), with a fresh manager, family switches and
/// toasts. Made in init(), dropped in cleanup().
class PSM1000TestKit
{
public:
    static inline const QString kHost = QStringLiteral("127.0.0.1");

    PSM1000TestKit();
    ~PSM1000TestKit();
    PSM1000TestKit(const PSM1000TestKit&) = delete;
    PSM1000TestKit& operator=(const PSM1000TestKit&) = delete;

    [[nodiscard]] ManualClock& clock() { return m_base.clock(); }
    [[nodiscard]] TestProfile& profile() { return m_base.profile(); }

    /// The family on and in the given mode, the hosts saved, the engine
    /// started against `port` (over `transports` when one is given).
    static PSM1000Manager& start(const QStringList& hosts, quint16 port,
                                 SystemAccess access = SystemAccess::online,
                                 ShureLineEngine::TransportFactory transports = {});
    /// The host is connected and has answered the whole first poll.
    [[nodiscard]] static bool settled(const PSM1000Manager& manager, const QString& host);
    /// Starts the engine against the simulator at kHost, waits until it
    /// settled and lets the first batched writes go out.
    PSM1000Manager& connect(FakeShureDevice& tx);
    /// The commands the simulator received since `from`, trimmed.
    [[nodiscard]] static QStringList sent(const FakeShureDevice& device, qsizetype from = 0);

private:
    FamilyTestBase m_base;
};
