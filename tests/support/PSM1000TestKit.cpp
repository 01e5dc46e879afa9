#include "support/PSM1000TestKit.h"

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"

#include <QTest>

PSM1000TestKit::PSM1000TestKit() = default;

PSM1000TestKit::~PSM1000TestKit() = default;

PSM1000Manager& PSM1000TestKit::start(const QStringList& hosts, quint16 port, SystemAccess access,
                                      ShureLineEngine::TransportFactory transports)
{
    UserDefaults::standard().set(PSM1000Manager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
    OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
    OtherSystems::shared().setAccess(access, OtherSystemKind::psm1000);
    PSM1000Manager& manager = PSM1000Manager::shared();
    manager.engine().setPort(port);
    if (transports)
        manager.engine().setTransportFactory(std::move(transports));
    // The access check the manager queued for itself starts the engine.
    QCoreApplication::sendPostedEvents();
    return manager;
}

bool PSM1000TestKit::settled(const PSM1000Manager& manager, const QString& host)
{
    const std::optional<PSMDevice> device = manager.state(host);
    return device && device->connected && device->channels.size() == 2 &&
           device->channels[1].meterRateMs.has_value() && !device->deviceName.isEmpty();
}

PSM1000Manager& PSM1000TestKit::connect(FakeShureDevice& tx)
{
    PSM1000Manager& manager = start({kHost}, tx.port());
    [&] { QTRY_VERIFY(settled(manager, kHost)); }();
    clock().advance(PSM1000Manager::kFlushMs);
    return manager;
}

QStringList PSM1000TestKit::sent(const FakeShureDevice& device, qsizetype from)
{
    QStringList out;
    for (qsizetype i = from; i < device.commands().size(); ++i)
        out.append(device.commands()[i].trimmed());
    return out;
}
