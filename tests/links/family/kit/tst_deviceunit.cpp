#include "fakes/FakeSSCDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/family/kit/DeviceUnit.h"
#include "links/family/kit/SSCTransport.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"

#include <QPointer>
#include <QTest>

namespace {

struct RackRecord
{
    QString name;
};

enum class RackStep : quint8 { poll };

using RackUnit = DeviceUnit<RackRecord, RackStep>;

class TestDeviceUnit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SharedInstance<NetworkStats>::reset(); }

    // A unit's link is its own: a new one replaces the old, closing stops it
    // (also from inside one of its signals), and the unit's end ends it.
    void ownsItsLink()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        const auto factory = [&device] {
            return std::make_unique<SSCTransport>(device.endpoint(), QStringLiteral("Kit"));
        };
        auto unit = std::make_unique<RackUnit>(DeviceTarget{DeviceTarget::typedKey(QStringLiteral("rack")),
                                                            device.endpoint().host, device.port(),
                                                            std::nullopt, QStringLiteral("rack"), true});
        QVERIFY(!unit->link());

        QPointer<DeviceLink> first = &unit->openLink(LinkTimings{}, factory);
        first->start();
        QTRY_VERIFY(first->isReady());
        QPointer<DeviceLink> second = &unit->openLink(LinkTimings{}, factory);
        QCOMPARE(first->state(), DeviceLink::State::stopped);
        QCOMPARE(unit->link(), second.data());
        QTRY_VERIFY(!first);

        // Closed by the family while the link tells of its drop.
        second->start();
        QTRY_VERIFY(second->isReady());
        connect(second, &DeviceLink::dropped, this, [&unit] { unit->closeLink(); });
        second->drop(QStringLiteral("bye"));
        QVERIFY(!unit->link());
        QTRY_VERIFY(!second);

        QPointer<DeviceLink> third = &unit->openLink(LinkTimings{}, factory);
        third->start();
        QTRY_VERIFY(third->isReady());
        unit.reset();
        QTRY_VERIFY(!third);
    }
};

} // namespace

QTEST_MAIN(TestDeviceUnit)
#include "tst_deviceunit.moc"
