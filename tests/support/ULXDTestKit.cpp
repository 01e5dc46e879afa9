#include "support/ULXDTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>

ULXDTestKit::ULXDTestKit()
{
    SharedInstance<ULXSimulator>::reset();
    ULXSimulator::shared().setPortBase(0);
}

ULXDTestKit::~ULXDTestKit()
{
    SharedInstance<ULXDManager>::reset();
    SharedInstance<ULXSimulator>::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ULXDManager& ULXDTestKit::start(const QStringList& hosts, SystemAccess access,
                                ShureLineEngine::TransportFactory transports)
{
    UserDefaults::standard().set(ULXDManager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ulxd);
    OtherSystems::shared().setAccess(access, OtherSystemKind::ulxd);
    ULXDManager& manager = ULXDManager::shared();
    if (transports)
        manager.setTransportFactory(std::move(transports));
    // The access check the manager queued for itself starts the engine.
    QCoreApplication::sendPostedEvents();
    return manager;
}

bool ULXDTestKit::settled(const ULXDManager& manager, const QString& host)
{
    const std::optional<ULXDevice> device = manager.state(host);
    if (!device || !device->connected || device->channels.isEmpty())
        return false;
    // "GET 0 ALL" and the last transmitter key both answer it.
    const QString last = host + QStringLiteral(" ← < REP %1 NA_CHAN_NAME").arg(device->channels.size());
    return manager.log().filter(last).size() >= 2;
}

ULXDManager& ULXDTestKit::connect(const QStringList& hosts, SystemAccess access)
{
    ULXDManager& manager = start(hosts, access);
    for (const QString& host : hosts)
        [&] { QTRY_VERIFY(settled(manager, host)); }();
    clock().advance(ULXDManager::kFlushMs);
    return manager;
}

QStringList ULXDTestKit::logWith(const ULXDManager& manager, const QString& text)
{
    return manager.log().filter(text);
}

QStringList ULXDTestKit::sentSets(const ULXDManager& manager, const QString& host)
{
    QStringList out;
    const QString mark = host + QStringLiteral(" → < ");
    for (const QString& line : manager.log()) {
        const qsizetype at = line.indexOf(mark);
        if (at < 0)
            continue;
        QString text = line.mid(at + mark.size());
        text.chop(2);
        if (!text.startsWith(QLatin1String("GET")))
            out.append(text);
    }
    return out;
}

std::unique_ptr<ShureLineClient> ULXDTestKit::client(const QString& host)
{
    const std::optional<quint16> port = ULXSimulator::shared().ensure(host);
    auto c = std::make_unique<ShureLineClient>(port.value_or(0));
    [&] { QVERIFY(c->waitConnected()); }();
    return c;
}
