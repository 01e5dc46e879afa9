#include "support/AxientTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>

AxientTestKit::AxientTestKit()
{
    SharedInstance<AXSimulator>::reset();
    AXSimulator::shared().setPortBase(0);
}

AxientTestKit::~AxientTestKit()
{
    SharedInstance<AxientManager>::reset();
    SharedInstance<AXSimulator>::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AxientManager& AxientTestKit::start(const QStringList& hosts, SystemAccess access,
                                    ShureLineEngine::TransportFactory transports)
{
    UserDefaults::standard().set(AxientManager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
    OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
    OtherSystems::shared().setAccess(access, OtherSystemKind::axient);
    AxientManager& manager = AxientManager::shared();
    if (transports)
        manager.setTransportFactory(std::move(transports));
    // The access check the manager queued for itself starts the engine.
    QCoreApplication::sendPostedEvents();
    return manager;
}

bool AxientTestKit::settled(const AxientManager& manager, const QString& host)
{
    const std::optional<AXDevice> device = manager.state(host);
    return device && device->connected && !device->deviceName.isEmpty() && !device->channels.isEmpty() &&
           !device->channels.last().antennas.isEmpty();
}

AxientManager& AxientTestKit::connect(const QStringList& hosts, SystemAccess access)
{
    AxientManager& manager = start(hosts, access);
    for (const QString& host : hosts)
        [&] { QTRY_VERIFY(settled(manager, host)); }();
    clock().advance(AxientManager::kFlushMs);
    return manager;
}

QStringList AxientTestKit::logWith(const AxientManager& manager, const QString& text)
{
    return manager.log().filter(text);
}

QStringList AxientTestKit::sentSets(const AxientManager& manager, const QString& host)
{
    const QString marker = u' ' + host + QStringLiteral(" → < ");
    QStringList out;
    for (const QString& line : manager.log()) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0)
            continue;
        QString command = line.mid(at + marker.size());
        command.chop(command.endsWith(QLatin1String(" >")) ? 2 : 0);
        if (command.startsWith(QLatin1String("SET ")) && !command.contains(QLatin1String("METER_RATE")))
            out.append(command);
    }
    return out;
}
