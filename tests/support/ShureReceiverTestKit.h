#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/shure/common/ShureLineEngine.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/FamilyTestBase.h"
#include "support/ShureMimic.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

/// What a test of a Shure receiver manager needs: FamilyTestBase (profile,
/// manual clock, the real session and its plan writes) with fresh shared
/// manager and simulator, the simulator's receivers on ports the system
/// picks (so parallel tests never collide). Made in init(), dropped in
/// cleanup(). `Kit` tells when a host has settled (a static settled()).
///
///     class ULXDTestKit : public ShureReceiverTestKit<ULXDTestKit, ULXDManager, ULXSimulator,
///                                                     OtherSystemKind::ulxd> { … };
template<class Kit, class Manager, class Simulator, OtherSystemKind::Value kKind>
class ShureReceiverTestKit : public FamilyTestBase
{
public:
    ShureReceiverTestKit()
    {
        SharedInstance<Simulator>::reset();
        Simulator::shared().setPortBase(0);
    }
    ~ShureReceiverTestKit()
    {
        SharedInstance<Manager>::reset();
        SharedInstance<Simulator>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The family on and in the given mode, the hosts saved, the engine
    /// started (over `transports` when one is given).
    static Manager& start(const QStringList& hosts, SystemAccess access = SystemAccess::online,
                          ShureLineEngine::TransportFactory transports = {})
    {
        UserDefaults::standard().set(Manager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
        OtherSystems::shared().setEnabled(true, kKind);
        OtherSystems::shared().setAccess(access, kKind);
        Manager& manager = Manager::shared();
        if (transports)
            manager.engine().setTransportFactory(std::move(transports));
        // The access check the manager queued for itself starts the engine.
        QCoreApplication::sendPostedEvents();
        return manager;
    }
    /// start() and waits until every host settled and was published.
    Manager& connect(const QStringList& hosts, SystemAccess access = SystemAccess::online)
    {
        Manager& manager = start(hosts, access);
        for (const QString& host : hosts)
            [&] { QTRY_VERIFY(Kit::settled(manager, host)); }();
        clock().advance(Manager::kFlushMs);
        return manager;
    }
    /// start() over the mimic at 127.0.0.1, waiting until the device's name
    /// it tells reached the manager as `kept` and was published.
    Manager& connectTo(const ShureMimic& mimic, const QString& kept)
    {
        const QString host = QStringLiteral("127.0.0.1");
        Manager& manager = start({host}, SystemAccess::online, mimic.transports());
        [&] { QTRY_VERIFY(manager.state(host) && manager.state(host)->deviceName == kept); }();
        clock().advance(Manager::kFlushMs);
        return manager;
    }
    /// The log lines holding the text.
    [[nodiscard]] static QStringList logWith(const Manager& manager, const QString& text)
    {
        return manager.log().filter(text);
    }
};
