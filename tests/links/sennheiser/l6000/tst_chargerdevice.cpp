#include "links/sennheiser/l6000/ChargerDevice.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

/// One charger's subscription state as its link's datagrams and the ticks
/// move it (no link is started: what the ticks send is the simulator
/// tests' business).
class TestChargerDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    static QDateTime at(qint64 ms)
    {
        return QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).addMSecs(ms);
    }

    static ChargerCodec::SubscriptionDatagram datagram(const QByteArray& text)
    {
        return ChargerCodec::readSubscriptionDatagram(*JSONValue::parse(text));
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // Events at times (ms): "answer" (a notification), "ack", "refuse",
    // "tick"; then what the state is at `checkAt`.
    void states_data()
    {
        QTest::addColumn<QStringList>("events"); // "<ms> <event>"
        QTest::addColumn<qint64>("checkAt");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("paused");
        QTest::newRow("fresh") << QStringList{} << qint64(0) << false << false << false;
        QTest::newRow("answered 19 s ago")
            << QStringList{"0 answer"} << qint64(19999) << true << true << false;
        QTest::newRow("answered 20 s ago")
            << QStringList{"0 answer"} << qint64(20000) << true << false << false;
        QTest::newRow("acknowledged") << QStringList{"0 ack"} << qint64(1000) << true << true << false;
        QTest::newRow("refused") << QStringList{"0 answer", "1000 refuse"} << qint64(60999) << false << false
                                 << true;
        QTest::newRow("pause over") << QStringList{"0 refuse", "60000 tick"} << qint64(60000) << false
                                    << false << false;
        QTest::newRow("refusal with data")
            << QStringList{"0 refuse+data"} << qint64(0) << true << true << false;
        QTest::newRow("batch unanswered 6 s") << QStringList{"0 tick", "1 answer", "8000 tick", "14000 tick"}
                                              << qint64(14000) << true << true << false;
        QTest::newRow("batch unanswered over 6 s")
            << QStringList{"0 tick", "1 answer", "8000 tick", "14001 tick"} << qint64(14001) << false << false
            << false;
        QTest::newRow("answered again")
            << QStringList{"0 tick", "1 answer", "8000 tick", "14001 tick", "15000 ack"} << qint64(15000)
            << true << true << false;
    }
    void states()
    {
        QFETCH(QStringList, events);
        QFETCH(qint64, checkAt);
        ChargerDevice device(DeviceTarget{}, ChargerInfo{});
        device.subscribe([] { return std::unique_ptr<DeviceTransport>(); });
        for (const QString& event : std::as_const(events)) {
            const qint64 ms = event.section(u' ', 0, 0).toLongLong();
            const QString what = event.section(u' ', 1);
            if (what == QLatin1String("tick"))
                device.subscriptionTick(at(ms));
            else if (what == QLatin1String("answer"))
                device.heard(datagram(R"({"device":{"warnings":"hot"}})"), at(ms));
            else if (what == QLatin1String("ack"))
                device.heard(datagram(R"({"osc":{"state":{"subscribe":[{}]}}})"), at(ms));
            else if (what == QLatin1String("refuse"))
                device.heard(datagram(R"({"osc":{"error":[{"osc":{"state":403}}]}})"), at(ms));
            else if (what == QLatin1String("refuse+data"))
                device.heard(datagram(R"({"osc":{"error":[{"osc":{"state":403}}]},"slot1":{}})"), at(ms));
        }
        const ChargerSubState state = *device.subState();
        QTEST(state.confirmed, "confirmed");
        QTEST(device.subscriptionActive(at(checkAt)), "active");
        QTEST(state.refusedUntil.has_value() && *state.refusedUntil > at(checkAt), "paused");
    }

    // A notification marks the charger heard; one it cannot place asks for
    // a full read although the subscription keeps it current.
    void notificationsMarkTheCharger()
    {
        ChargerInfo info;
        info.error = QStringLiteral("Not responding");
        ChargerDevice device(DeviceTarget{}, info);
        device.answered(info, SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")), at(0));
        QVERIFY(!device.fullReadDue(at(29999)));
        device.subscribe([] { return std::unique_ptr<DeviceTransport>(); });
        const ChargerDevice::Heard heard = device.heard(datagram(R"({"slot2":{"type":1}})"), at(1000));
        QVERIFY(heard.changed && heard.needsFullRead && !heard.refused);
        QCOMPARE(device.record().lastSeen, std::optional(at(1000)));
        QVERIFY(!device.record().error);
        QVERIFY(device.fullReadDue(at(1000)));
        // Rejected leaves stay out for the link's life; a new link forgets them.
        device.heard(datagram(R"({"osc":{"error":[{"slot1":{"type":404}}]}})"), at(2000));
        QCOMPARE(device.subState()->unsupported, QSet<QString>{QStringLiteral("slot1/type")});
        device.unsubscribe();
        QVERIFY(!device.subscribed());
        device.subscribe([] { return std::unique_ptr<DeviceTransport>(); });
        QVERIFY(device.subState()->unsupported.isEmpty());
    }
};

QTEST_MAIN(TestChargerDevice)
#include "tst_chargerdevice.moc"
