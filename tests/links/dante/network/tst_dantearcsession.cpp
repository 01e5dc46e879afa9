#include "fakes/FakeDanteDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/dante/network/DanteARC.h"
#include "links/dante/network/DanteARCSession.h"
#include "support/ManualClock.h"
#include "support/TaskProbe.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

QStringList numberedNames(const QString& prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(prefix + QString::number(i));
    return names;
}

QList<FakeDanteDevice::RxChannel> rxChannels(int count)
{
    QList<FakeDanteDevice::RxChannel> channels;
    for (int i = 1; i <= count; ++i)
        channels.append({i, QStringLiteral("In ") + QString::number(i), QStringLiteral("Out 1"),
                         QStringLiteral("Desk"), 0x0101, 1});
    return channels;
}

/// (opcode, start) of each request, as the device saw them.
QList<std::pair<int, int>> requestOrder(const FakeDanteDevice& device)
{
    QList<std::pair<int, int>> order;
    for (const FakeDanteDevice::Request& request : device.requests())
        order.append({request.opcode, request.start});
    return order;
}

} // namespace

class TestDanteARCSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<FakeDanteDevice> m_device;

    [[nodiscard]] std::shared_ptr<TaskProbe<DanteRouting>> read()
    {
        return probeTask(DanteARC::readRouting(QStringLiteral("127.0.0.1"), m_device->port(), std::nullopt));
    }
    /// Lets the exchange run until the read ended; no clock time passes.
    static DanteRouting finished(const std::shared_ptr<TaskProbe<DanteRouting>>& probe)
    {
        [&] { QTRY_VERIFY(probe->done); }();
        return probe->value.value_or(DanteRouting{});
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        m_device = std::make_unique<FakeDanteDevice>();
    }
    void cleanup()
    {
        m_device.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void readsChannelsPageByPage()
    {
        m_device->setTxChannels(numberedNames("Tx ", 40));
        m_device->setTxLabels({{2, "Vocal"}});
        m_device->setRxChannels(rxChannels(20));
        m_device->setSampleRate(96000);
        const DanteRouting routing = finished(read());
        QCOMPARE(routing.error, std::nullopt);
        QCOMPARE(routing.txCount, 40);
        QCOMPARE(routing.rxCount, 20);
        QCOMPARE(routing.tx.size(), 40);
        QCOMPARE(routing.tx.at(1), (DanteTxChannel{2, "Tx 2", QString("Vocal")}));
        // The names reply holds 32 records at most: channel 40 has no label.
        QCOMPARE(routing.tx.at(31), (DanteTxChannel{32, "Tx 32", QString("Tx 32")}));
        QCOMPARE(routing.tx.at(39), (DanteTxChannel{40, "Tx 40", std::nullopt}));
        QCOMPARE(routing.rx.size(), 20);
        QCOMPARE(routing.rx.at(19).name, QString("In 20"));
        QCOMPARE(routing.rx.at(19).txDevice, QString("Desk"));
        QCOMPARE(routing.sampleRate, std::optional<qint64>(96000));
        QCOMPARE(requestOrder(*m_device),
                 (QList<std::pair<int, int>>{
                     {0x1000, 0}, {0x2010, 1}, {0x2000, 1}, {0x2000, 33}, {0x3000, 1}, {0x3000, 17}}));
        QCOMPARE(m_device->requests().at(1).end, 40); // the names of all channels at once
        // One id after the other, never 0.
        for (qsizetype i = 1; i < m_device->requests().size(); ++i)
            QCOMPARE(m_device->requests().at(i).messageId, m_device->requests().at(i - 1).messageId + 1);
        QVERIFY(m_device->requests().first().messageId >= 257 &&
                m_device->requests().first().messageId <= 32768);
    }

    void pagingStopsWhereTheDeviceSays_data()
    {
        QTest::addColumn<int>("channels");   // transmit channels the pages hold
        QTest::addColumn<int>("reportedTx"); // the counts reply's
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("readTx");
        QTest::addColumn<int>("txPages");
        QTest::addColumn<int>("rxPages");
        QTest::addColumn<QString>("error");
        QTest::newRow("a page of 31 ends it")
            << 31 << 40 << 0 << 31 << 1 << 0 << "Some channels could not be read (TX 31/40, RX 0/0)";
        QTest::newRow("channels above the count are dropped") << 45 << 40 << 0 << 40 << 2 << 0 << "";
        QTest::newRow("16 receive channels: one page") << 0 << 0 << 16 << 0 << 0 << 1 << "";
        QTest::newRow("no channels: the counts alone") << 0 << 0 << 0 << 0 << 0 << 0 << "";
    }
    void pagingStopsWhereTheDeviceSays()
    {
        QFETCH(int, channels);
        QFETCH(int, reportedTx);
        QFETCH(int, rx);
        QFETCH(QString, error);
        m_device->setTxChannels(numberedNames("Tx ", channels));
        m_device->setRxChannels(rxChannels(rx));
        m_device->setReportedCounts(reportedTx, rx);
        const DanteRouting routing = finished(read());
        QTEST(int(routing.tx.size()), "readTx");
        QCOMPARE(routing.error.value_or(QString()), error);
        const auto count = [this](int opcode) {
            return int(std::ranges::count(m_device->requests(), opcode, &FakeDanteDevice::Request::opcode));
        };
        QTEST(count(0x2000), "txPages");
        QTEST(count(0x3000), "rxPages");
        QCOMPARE(count(0x1000), 1);
        QCOMPARE(count(0x2010), reportedTx > 0 ? 1 : 0);
    }

    void countsAnsweredOnTheSecondTry()
    {
        m_device->setTxChannels({"A"});
        m_device->dropCountRequests(1);
        const auto probe = read();
        QTRY_COMPARE(m_device->requests().size(), 1);
        m_clock->clock.advance(999);
        QCOMPARE(m_device->requests().size(), 1);
        m_clock->clock.advance(1);
        const DanteRouting routing = finished(probe);
        QCOMPARE(routing.error, std::nullopt);
        QCOMPARE(routing.tx, (QList<DanteTxChannel>{{1, "A", QString("A")}}));
        QCOMPARE(std::ranges::count(m_device->requests(), 0x1000, &FakeDanteDevice::Request::opcode), 2);
    }

    void silentDeviceCostsBothTries()
    {
        m_device->setSilent(true);
        const auto probe = read();
        QTRY_COMPARE(m_device->requests().size(), 1);
        m_clock->clock.advance(1000);
        QTRY_COMPARE(m_device->requests().size(), 2);
        m_clock->clock.advance(1499);
        QCoreApplication::processEvents();
        QVERIFY(!probe->done);
        m_clock->clock.advance(1);
        const DanteRouting routing = finished(probe);
        QCOMPARE(routing.error, QStringLiteral("The device did not answer the ARC request (127.0.0.1:") +
                                    QString::number(m_device->port()) + u')');
        QCOMPARE(routing.txCount, 0);
        QVERIFY(routing.tx.isEmpty() && routing.rx.isEmpty());
        QCOMPARE(m_clock->clock.activeTimerCount(), 0);
    }

    // The first count answer arrives only after its request timed out: the
    // second request reads its own answer, and the rest goes on undisturbed.
    void lateReplyDisturbsNothing()
    {
        m_device->setTxChannels({"A", "B"});
        m_device->setRxChannels(rxChannels(1));
        m_device->setLateCounts(true);
        const auto probe = read();
        QTRY_COMPARE(m_device->requests().size(), 1);
        m_clock->clock.advance(1000);
        const DanteRouting routing = finished(probe);
        QCOMPARE(routing.error, std::nullopt);
        QCOMPARE(routing.tx.size(), 2);
        QCOMPARE(routing.rx.size(), 1);
    }

    // Every answer comes twice, first with the previous id: each copy counts
    // as traffic, only the right one is read.
    void staleIdsAreCountedAndIgnored()
    {
        m_device->setTxChannels({"A"});
        m_device->setStaleIds(true);
        const NetworkStats::Totals before = NetworkStats::shared().totals(DanteARCSession::kStatsTarget);
        const DanteRouting routing = finished(read());
        QCOMPARE(routing.error, std::nullopt);
        QCOMPARE(routing.tx.size(), 1);
        const NetworkStats::Totals after = NetworkStats::shared().totals(DanteARCSession::kStatsTarget);
        // Counts 10 + names 16 + page 16 bytes out; counts 16, names 20, page 26 bytes back, twice.
        QCOMPARE(after.sent - before.sent, 42);
        QCOMPARE(after.received - before.received, 2 * (16 + 20 + 26));
    }

    void truncatedPages()
    {
        m_device->setTxChannels({"A", "B"});
        m_device->setRxChannels(rxChannels(2));
        m_device->setTruncatedPages(true);
        const DanteRouting routing = finished(read());
        // The transmit page keeps its first record, whose name lay beyond
        // the cut, and loses its format block; the receive page is refused.
        QVERIFY(routing.tx.isEmpty());
        QCOMPARE(routing.sampleRate, std::nullopt);
        QVERIFY(routing.rx.isEmpty());
        QCOMPARE(routing.error, QString("Some channels could not be read (TX 0/2, RX 0/2)"));
    }

    void stopEndsThePaging()
    {
        m_device->setTxChannels({"A"});
        m_device->setRxChannels(rxChannels(1));
        std::stop_source stop;
        stop.request_stop();
        const auto probe = probeTask(DanteARC::readRouting(QStringLiteral("127.0.0.1"), m_device->port(),
                                                           std::nullopt, stop.get_token()));
        const DanteRouting routing = finished(probe);
        QCOMPARE(requestOrder(*m_device), (QList<std::pair<int, int>>{{0x1000, 0}, {0x2010, 1}}));
        QCOMPARE(routing.error, QString("Some channels could not be read (TX 0/1, RX 0/1)"));
    }

    void messageIds()
    {
        QCOMPARE(DanteARCSession::followingId(65535), quint16(1));
        QCOMPARE(DanteARCSession::followingId(1), quint16(2));
        QCOMPARE(DanteARCSession::followingId(0), quint16(1));
        DanteARCSession session(QStringLiteral("127.0.0.1"), -5, std::nullopt);
        QCOMPARE(session.port(), DanteARCSession::kDefaultPort);
        QVERIFY(session.lastMessageId() >= 256 && session.lastMessageId() < 0x8000);
        QCOMPARE(DanteARCSession(QStringLiteral("127.0.0.1"), 70000, std::nullopt).port(), quint16(65535));
    }

    // A newer request ends the one waiting; cancel() ends the newer one;
    // neither leaves anything waiting on the clock.
    void oneWaiterAtATime()
    {
        m_device->setSilent(true);
        auto session =
            std::make_unique<DanteARCSession>(QStringLiteral("127.0.0.1"), m_device->port(), std::nullopt);
        const auto first = probeTask(session->request(0x1000, QByteArray(2, '\0'), 1000));
        const auto second = probeTask(session->request(0x1000, QByteArray(2, '\0'), 1000));
        QTRY_VERIFY(first->done);
        QCOMPARE(first->value.value(), std::optional<QByteArray>());
        QVERIFY(!second->done);
        session->cancel();
        QTRY_VERIFY(second->done);
        QCOMPARE(second->value.value(), std::optional<QByteArray>());
        session.reset();
        QTRY_COMPARE(m_clock->clock.activeTimerCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDanteARCSession)
#include "tst_dantearcsession.moc"
