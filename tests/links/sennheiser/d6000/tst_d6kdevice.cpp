#include "fakes/FakeSSCDevice.h"
#include "support/D6000TestKit.h"

#include <QTest>

namespace {

/// The receiver's id: its first MAC address as the probe reads it.
const QString kDeviceId = QStringLiteral("001122334455");
const QString kDeviceService = QStringLiteral("EM6000-Stage");

} // namespace

/// One receiver's device over a real link to a receiver on loopback, on the
/// manual clock: when its link goes and comes back, and what its writes do.
class TestD6KDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;
    std::unique_ptr<FakeSSCDevice> m_receiver;

    D6000Manager& manager() { return m_kit->manager(); }
    const D6KDevice& device() { return *manager().device(kDeviceId); }
    quint64 generation() { return device().link()->generation(); }

    /// Moves the clock on by whole engine ticks, the receiver's answers to
    /// each tick read before the next.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_kit->clock().advance(D6000Manager::kTickMs);
            settle();
        }
    }
    /// Waits until nothing is under way between the link and the receiver:
    /// every request that reached the receiver was read and every datagram it
    /// sent since the link began was heard by the link. Only a guard against
    /// a hang bounds the wait; a test asserting on the link after it fails,
    /// rather than waits, when an answer never comes.
    void settle()
    {
        if (QTest::currentTestFailed())
            return; // failed once, the clock only runs on
        const bool settled = QTest::qWaitFor(
            [this] { return m_receiver->drained() && m_heard == m_receiver->sentCount() - m_sentBeforeLink; },
            TestRegistry::kTryGuardMs);
        [&] {
            QVERIFY2(settled,
                     qPrintable(QStringLiteral("the receiver sent %1 datagrams since the link began, "
                                               "the link heard %2")
                                    .arg(m_receiver->sentCount() - m_sentBeforeLink)
                                    .arg(m_heard)));
        }();
    }
    /// Datagrams the link heard since linked().
    qsizetype m_heard = 0;
    /// What the receiver sent before the link began (the probe's answers).
    qsizetype m_sentBeforeLink = 0;

private Q_SLOTS:
    /// The receiver is found as a service and selected; the first tick
    /// probes it and links it.
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_receiver = std::make_unique<FakeSSCDevice>();
        m_receiver->setValue(QStringLiteral("device/name"), JSONValue(QStringLiteral("EM Stage")));
        m_receiver->setValue(QStringLiteral("device/identity/product"), JSONValue(QStringLiteral("EM 6000")));
        m_receiver->setValue(QStringLiteral("device/network/ether/macs"),
                             JSONValue::array({QStringLiteral("00:11:22:33:44:55")}));
        m_receiver->setValue(QStringLiteral("rx1/audio_mute"), JSONValue(false));
        manager().setLinkFactory(nullptr);
        m_kit->select({kDeviceId});
        m_kit->browser.announce(D6000Manager::kServiceType, kDeviceService, QStringLiteral("127.0.0.1"),
                                m_receiver->port());
    }
    /// Starts the engine and waits for the link and the receiver's first answers.
    bool linked()
    {
        manager().start();
        if (!QTest::qWaitFor([this] { return manager().hasLink(kDeviceId); }, TestRegistry::kTryGuardMs))
            return false;
        m_sentBeforeLink = m_receiver->sentCount();
        connect(device().link(), &DeviceLink::received, this, [this] { ++m_heard; });
        // Linked once the probe pass ended; its requests go out at the next tick.
        ticks(1);
        return QTest::qWaitFor([this] { return device().record().lastSeen.has_value(); },
                               TestRegistry::kTryGuardMs);
    }
    void cleanup()
    {
        m_heard = 0;
        m_kit.reset();
        m_receiver.reset();
    }

    /// Silent, back, silent again: each silence drops the link once more than
    /// 20 s passed since the receiver was last heard (the link older than
    /// that too), and a fresh link follows at the next tick, with no other
    /// wait however often it happens.
    void silenceDropsAndTheNextTickRelinks_data()
    {
        QTest::addColumn<int>("rounds");
        QTest::newRow("once") << 1;
        QTest::newRow("three times in a row") << 3;
    }
    void silenceDropsAndTheNextTickRelinks()
    {
        QFETCH(int, rounds);
        QVERIFY(linked());
        for (int round = 0; round < rounds; ++round) {
            const quint64 before = generation();
            m_receiver->setMode(FakeSSCDevice::Mode::silent);
            const qsizetype asked = m_receiver->requests().size();
            // Heard at the last tick: twenty ticks of silence are 20 s, not more.
            ticks(20);
            QVERIFY2(manager().hasLink(kDeviceId), "dropped after 20 s");
            QCOMPARE(generation(), before);
            QVERIFY(m_receiver->requests().size() > asked); // still asking
            ticks(1);
            QVERIFY(!manager().hasLink(kDeviceId));
            m_kit->clock().advance(D6000Manager::kFlushDelayMs);
            QCOMPARE(manager().receivers().first().error, std::optional(QStringLiteral("Not responding")));
            QCOMPARE(manager().writes().writeBlockReason(kDeviceId),
                     std::optional(QStringLiteral("Receiver is not connected")));

            // The receiver answers again; the next tick makes a fresh link that hears it.
            m_receiver->setMode(FakeSSCDevice::Mode::answer);
            ticks(1);
            QVERIFY(manager().hasLink(kDeviceId));
            QCOMPARE(generation(), before + 1);
            QTRY_VERIFY(!manager().state(kDeviceId)->error.has_value());
            QCOMPARE(manager().writes().writeBlockReason(kDeviceId), std::nullopt);
        }
    }

    /// A fresh link that never hears its receiver goes once it is older
    /// than 20 s; what an earlier link heard does not keep it.
    void aLinkNeverHeardGoesAfterTwentySeconds()
    {
        QVERIFY(linked());
        const quint64 first = generation();
        m_receiver->setMode(FakeSSCDevice::Mode::silent);
        ticks(21);
        QVERIFY(!manager().hasLink(kDeviceId));
        ticks(1);
        QVERIFY(manager().hasLink(kDeviceId));
        QCOMPARE(generation(), first + 1);
        ticks(20);
        QVERIFY(manager().hasLink(kDeviceId));
        ticks(1);
        QVERIFY(!manager().hasLink(kDeviceId));
        ticks(1);
        QCOMPARE(generation(), first + 2);
        QVERIFY(manager().hasLink(kDeviceId));
    }

    /// A write while the receiver has no link is refused with the reason and
    /// nothing goes out.
    void writeWithoutALinkIsRefused()
    {
        QVERIFY(linked());
        m_receiver->setMode(FakeSSCDevice::Mode::silent);
        ticks(21);
        QVERIFY(!manager().hasLink(kDeviceId));
        const qsizetype asked = m_receiver->requests().size();
        manager().writes().setMute(manager().state(kDeviceId)->channels.first(), true);
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Receiver is not connected")));
        settle();
        QCOMPARE(m_receiver->requests().size(), asked);
        QCOMPARE(m_receiver->storedValue(QStringLiteral("rx1/audio_mute")), std::optional(JSONValue(false)));
    }

    /// Two writes of one value reach the receiver in the order made, and
    /// the device shows the newer once it is read back: the older write's
    /// echo, arriving after the newer write went out, never lands over it.
    void twoWritesOfOneKeyLandInOrder_data()
    {
        QTest::addColumn<bool>("inARow");
        QTest::addColumn<QStringList>("shownAfterEachEcho");
        QTest::newRow("in a row") << true << QStringList{"off", "off"};
        QTest::newRow("the first echoed before the second") << false << QStringList{"on", "off"};
    }
    void twoWritesOfOneKeyLandInOrder()
    {
        QFETCH(bool, inARow);
        QFETCH(QStringList, shownAfterEachEcho);
        QVERIFY(linked());
        QCOMPARE(device().record().channels.first().mute, std::optional(false));
        // Connected after the manager's reading: what the record shows after each datagram.
        QStringList shown;
        connect(device().link(), &DeviceLink::received, this, [this, &shown] {
            shown.append(device().record().channels.first().mute.value_or(true) ? QStringLiteral("on")
                                                                                : QStringLiteral("off"));
        });
        const qsizetype asked = m_receiver->requests().size();
        const D6KChannel channel = manager().state(kDeviceId)->channels.first();
        if (inARow)
            m_receiver->setMode(FakeSSCDevice::Mode::hold);
        manager().writes().setMute(channel, true);
        if (!inARow)
            QTRY_COMPARE(shown.size(), 1);
        manager().writes().setMute(channel, false);
        QTRY_COMPARE(m_receiver->requests().size(), asked + 2);
        QCOMPARE(m_receiver->requests().mid(asked),
                 (QList<QByteArray>{R"({"rx1":{"audio_mute":true}})", R"({"rx1":{"audio_mute":false}})"}));
        if (inARow) {
            m_receiver->setMode(FakeSSCDevice::Mode::answer);
            QCOMPARE(m_receiver->releaseHeld(), 2);
        }
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(shown, shownAfterEachEcho);
        // The read-back poll finds the newer value and nothing is left pending.
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        settle();
        QTRY_VERIFY(device().writes().isEmpty());
        QCOMPARE(device().record().channels.first().mute, std::optional(false));
        QCOMPARE(m_receiver->storedValue(QStringLiteral("rx1/audio_mute")), std::optional(JSONValue(false)));
    }
};

QTEST_MAIN(TestD6KDevice)
#include "tst_d6kdevice.moc"
