#include "fakes/FakeSSCDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/family/kit/DeviceLink.h"
#include "links/family/kit/SSCTransport.h"
#include "platform/SharedInstance.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"

#include <QPointer>
#include <QTest>

Q_DECLARE_METATYPE(LinkTimings)

/// Drives one DeviceLink over SSC to a FakeSSCDevice with a script of
/// steps, on a manual clock. The tokens:
///   start, stop, drop          the link's calls (drop with the family's text)
///   +N / ~N                    advance the clock N ms, then tick the link / without a tick
///   ready, failed              wait until the link is ready / waiting after a failure
///   ask                        a request that must go and be answered
///   refused                    a request the link must refuse
///   silent, answer             the device stops / starts answering
///   unreachable, reachable     later attempts go nowhere / to the device again
///   stale                      the previous attempt's transport speaks; nothing may change
class TestDeviceLink : public QObject
{
    Q_OBJECT

    static LinkTimings timings(qint64 silenceMs, QList<qint64> backoffMs,
                               LinkTimings::FailureReset reset = LinkTimings::FailureReset::onReady,
                               LinkTimings::Retry retry = LinkTimings::Retry::onTick)
    {
        LinkTimings t;
        t.silenceMs = silenceMs;
        t.backoffMs = std::move(backoffMs);
        t.reset = reset;
        t.retry = retry;
        return t;
    }

    static QString reasonText(DeviceLink::DropReason reason)
    {
        switch (reason) {
        case DeviceLink::DropReason::failed: return QStringLiteral("failed");
        case DeviceLink::DropReason::silence: return QStringLiteral("silence");
        case DeviceLink::DropReason::family: return QStringLiteral("family");
        }
        return {};
    }

private Q_SLOTS:
    void cleanup() { SharedInstance<NetworkStats>::reset(); }

    void states_data()
    {
        using State = DeviceLink::State;
        using Reset = LinkTimings::FailureReset;
        QTest::addColumn<LinkTimings>("timings");
        QTest::addColumn<QString>("script");
        QTest::addColumn<DeviceLink::State>("state");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("heard");
        QTest::addColumn<QString>("drops");
        /// Until the next attempt, while waiting; -1 otherwise.
        QTest::addColumn<qint64>("waitMs");

        const LinkTimings plain = timings(20000, {});
        const LinkTimings backoff = timings(20000, {2000, 4000, 8000});
        const LinkTimings backoffNever = timings(20000, {2000, 4000, 8000}, Reset::never);

        QTest::newRow("connects and hears")
            << plain << "start ready ask ask" << State::ready << 0 << 1 << 2 << "" << qint64(-1);
        QTest::newRow("refused before start, after a drop and after stop")
            << plain << "refused start ready ask drop refused start refused stop refused" << State::stopped
            << 1 << 1 << 1 << "family" << qint64(-1);
        QTest::newRow("a young link is not silent")
            << plain << "start ready +20000" << State::ready << 0 << 1 << 0 << "" << qint64(-1);
        QTest::newRow("old and silent: dropped")
            << plain << "start ready +20000 +1" << State::waiting << 1 << 1 << 0 << "silence" << qint64(0);
        QTest::newRow("heard lately keeps it") << plain << "start ready ask +15000 ask +15000 +5000"
                                               << State::ready << 0 << 1 << 2 << "" << qint64(-1);
        QTest::newRow("heard, then silent") << plain << "start ready ask +15000 ask silent +15000 +5001"
                                            << State::waiting << 1 << 1 << 2 << "silence" << qint64(0);
        QTest::newRow("no back-off: a fresh link at the next tick")
            << plain << "start ready +20001 +1000 ready ask" << State::ready << 0 << 2 << 1 << "silence"
            << qint64(-1);
        QTest::newRow("never silent without a limit") << timings(0, {}) << "start ready silent +600000"
                                                      << State::ready << 0 << 1 << 0 << "" << qint64(-1);
        QTest::newRow("back-off: the first wait") << backoff << "start ready +20001 +1999" << State::waiting
                                                  << 1 << 1 << 0 << "silence" << qint64(1);
        QTest::newRow("back-off: the next attempt when due")
            << backoff << "start ready +20001 +2000 ready ask" << State::ready << 0 << 2 << 1 << "silence"
            << qint64(-1);
        QTest::newRow("reset when ready: the first wait again")
            << backoff << "start ready drop +2000 ready drop" << State::waiting << 1 << 2 << 0
            << "family family" << qint64(2000);
        QTest::newRow("reset never: the wait grows")
            << backoffNever << "start ready drop +2000 ready drop" << State::waiting << 2 << 2 << 0
            << "family family" << qint64(4000);
        QTest::newRow("reset never: the last step stays")
            << backoffNever << "start drop +2000 drop +4000 drop +8000 drop" << State::waiting << 4 << 4 << 0
            << "family family family family" << qint64(8000);
        QTest::newRow("start after stop counts afresh")
            << backoffNever << "start drop +2000 drop stop start ready drop" << State::waiting << 1 << 3 << 0
            << "family family family" << qint64(2000);
        QTest::newRow("a failed transport drops at once")
            << backoff << "unreachable start failed" << State::waiting << 1 << 1 << 0 << "failed"
            << qint64(2000);
        QTest::newRow("and comes back after its wait")
            << backoff << "unreachable start failed reachable +1999 +1 ready ask" << State::ready << 0 << 2
            << 1 << "failed" << qint64(-1);
        QTest::newRow("retry on the link's own timer")
            << timings(20000, {2000}, Reset::onReady, LinkTimings::Retry::onTimer) << "start ready drop ~1999"
            << State::waiting << 1 << 1 << 0 << "family" << qint64(1);
        QTest::newRow("the own timer starts the attempt")
            << timings(20000, {2000}, Reset::onReady, LinkTimings::Retry::onTimer)
            << "start ready drop ~2000 ready" << State::ready << 0 << 2 << 0 << "family" << qint64(-1);
        QTest::newRow("a stale attempt is ignored")
            << backoff << "start ready ask +20001 +2000 stale ready ask" << State::ready << 0 << 2 << 2
            << "silence" << qint64(-1);
    }

    void states()
    {
        QFETCH(LinkTimings, timings);
        QFETCH(QString, script);
        ScopedManualClock clock;
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Rack");

        bool reachable = true;
        QList<QPointer<DeviceTransport>> transports;
        DeviceLink link(timings, [&]() -> std::unique_ptr<DeviceTransport> {
            SSCEndpoint to = device.endpoint();
            if (!reachable)
                to.host.clear();
            auto transport = std::make_unique<SSCTransport>(to, QStringLiteral("Kit"));
            transports.append(transport.get());
            return transport;
        });
        int heard = 0;
        QStringList drops;
        connect(&link, &DeviceLink::received, this, [&heard] { ++heard; });
        connect(&link, &DeviceLink::dropped, this,
                [&drops](DeviceLink::DropReason reason) { drops.append(reasonText(reason)); });
        const QByteArray ask = QByteArrayLiteral(R"({"device":{"name":null}})");

        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step == u"start") {
                link.start();
            } else if (step == u"stop") {
                link.stop();
            } else if (step == u"drop") {
                link.drop(QStringLiteral("protocol error"));
            } else if (step.startsWith(u'+') || step.startsWith(u'~')) {
                clock.clock.advance(step.mid(1).toLongLong());
                if (step.startsWith(u'+'))
                    link.tick(clock.clock.now());
            } else if (step == u"ready") {
                QTRY_VERIFY(link.isReady());
            } else if (step == u"failed") {
                QTRY_COMPARE(link.state(), DeviceLink::State::waiting);
            } else if (step == u"ask") {
                const int before = heard;
                QVERIFY(link.send(ask));
                QTRY_COMPARE(heard, before + 1);
                QCOMPARE(link.heardAt(), std::optional(clock.clock.now()));
            } else if (step == u"refused") {
                const qsizetype before = device.requests().size();
                QVERIFY(!link.send(ask));
                QVERIFY(LoopbackQuiet::settle());
                QCOMPARE(device.requests().size(), before);
            } else if (step == u"silent") {
                device.setMode(FakeSSCDevice::Mode::silent);
            } else if (step == u"answer") {
                device.setMode(FakeSSCDevice::Mode::answer);
            } else if (step == u"unreachable" || step == u"reachable") {
                reachable = step == u"reachable";
            } else if (step == u"stale") {
                QVERIFY(transports.size() >= 2);
                DeviceTransport* old = transports.at(transports.size() - 2);
                QVERIFY2(old, "the earlier transport is still there to speak");
                const DeviceLink::State state = link.state();
                const int failures = link.failures();
                const int heardBefore = heard;
                const auto heardAt = link.heardAt();
                Q_EMIT old->received(QByteArrayLiteral(R"({"device":{"name":"Old"}})"));
                Q_EMIT old->ready();
                Q_EMIT old->failed(QStringLiteral("late"));
                QCOMPARE(link.state(), state);
                QCOMPARE(link.failures(), failures);
                QCOMPARE(heard, heardBefore);
                QCOMPARE(link.heardAt(), heardAt);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }

        QTEST(link.state(), "state");
        QTEST(link.failures(), "failures");
        QTEST(int(transports.size()), "attempts");
        QTEST(int(link.generation()), "attempts");
        QTEST(heard, "heard");
        QTEST(drops.join(u' '), "drops");
        const qint64 waitMs = link.nextAttemptAt() ? clock.clock.now().msecsTo(*link.nextAttemptAt()) : -1;
        QTEST(waitMs, "waitMs");
    }

    // The family notes a sign of life itself (a reply it matched to a
    // request), and that keeps a link as a received message does.
    void familyNotesHeard()
    {
        ScopedManualClock clock;
        FakeSSCDevice device;
        DeviceLink link(timings(20000, {}), [&device] {
            return std::make_unique<SSCTransport>(device.endpoint(), QStringLiteral("Kit"));
        });
        link.start();
        QTRY_VERIFY(link.isReady());
        clock.clock.advance(19000);
        link.noteHeard();
        clock.clock.advance(19000);
        link.tick(clock.clock.now());
        QVERIFY(link.isReady());
        clock.clock.advance(1001);
        link.tick(clock.clock.now());
        QCOMPARE(link.state(), DeviceLink::State::waiting);
    }

    // One datagram is one message; the SSC transport counts both ways.
    void sscTransportCounts()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Rack");
        SSCTransport transport(device.endpoint(), QStringLiteral("Kit"));
        QList<QByteArray> messages;
        connect(&transport, &DeviceTransport::received, this,
                [&messages](const QByteArray& bytes) { messages.append(bytes); });
        const QByteArray ask = QByteArrayLiteral(R"({"device":{"name":null}})");
        // Sent before the socket is connected: it goes once it is.
        QVERIFY(transport.send(ask));
        transport.start();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first(), QByteArrayLiteral(R"({"device":{"name":"Rack"}})"));
        QVERIFY(device.sendToPeer(QByteArrayLiteral("not json")));
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.last(), QByteArrayLiteral("not json"));
        const NetworkStats::Totals totals = NetworkStats::shared().totals(QStringLiteral("Kit"));
        QCOMPARE(totals.sent, ask.size() + 28);
        QCOMPARE(totals.received, messages.first().size() + 28 + messages.last().size() + 28);
        transport.cancel();
        QVERIFY(!transport.send(ask));
    }
};

QTEST_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
