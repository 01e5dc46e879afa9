#include "support/SBCTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ShureMimic.h"

#include <QCoreApplication>
#include <QTest>

SBCTestKit::SBCTestKit()
{
    // The last kit's teardown may have asked the family again (its session
    // and switches go after the manager): a manager made then holds that
    // kit's hosts, not this one's.
    SharedInstance<SBCManager>::reset();
    SharedInstance<SBCSimulator>::reset();
    SBCSimulator::shared().setPortBase(0);
}

SBCTestKit::~SBCTestKit()
{
    SharedInstance<SBCManager>::reset();
    SharedInstance<SBCSimulator>::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SBCManager& SBCTestKit::start(const QStringList& hosts, SystemAccess access,
                              ShureLineEngine::TransportFactory transports)
{
    UserDefaults::standard().set(SBCManager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
    OtherSystems::shared().setEnabled(true, OtherSystemKind::sbc);
    OtherSystems::shared().setAccess(access, OtherSystemKind::sbc);
    SBCManager& manager = SBCManager::shared();
    if (transports)
        manager.engine().setTransportFactory(std::move(transports));
    // The access check the manager queued for itself starts the engine.
    QCoreApplication::sendPostedEvents();
    return manager;
}

bool SBCTestKit::settled(const SBCManager& manager, const QString& host)
{
    const std::optional<SBCCharger> charger = manager.state(host);
    return charger && charger->connected &&
           logWith(manager, host + QStringLiteral(" ← < REP 4 BATT_MODULE_TYPE ")).size() >= 2;
}

SBCManager& SBCTestKit::connect(const QStringList& hosts, SystemAccess access)
{
    SBCManager& manager = start(hosts, access);
    for (const QString& host : hosts)
        [&] { QTRY_VERIFY(settled(manager, host)); }();
    clock().advance(SBCManager::kFlushMs);
    return manager;
}

SBCManager& SBCTestKit::connectTo(const ShureMimic& mimic, const QString& kept)
{
    const QString host = QStringLiteral("127.0.0.1");
    SBCManager& manager = start({host}, SystemAccess::online, mimic.transports());
    [&] { QTRY_VERIFY(manager.state(host) && manager.state(host)->name == kept); }();
    clock().advance(SBCManager::kFlushMs);
    return manager;
}

QStringList SBCTestKit::logWith(const SBCManager& manager, const QString& text)
{
    return manager.log().filter(text);
}
