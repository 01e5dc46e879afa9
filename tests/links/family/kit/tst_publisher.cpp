/*
 * Runs scripts against a Publisher that counts how often it builds a value and how often it
 * announces one. A request starts a round at once, at the next turn of the event loop or at the
 * end of a time window, depending on the pace. The manual clock and explicitly sent posted events
 * decide when a deferred round may run, so no row waits in real time.
 */
#include "links/family/kit/Publisher.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QTest>

// The pace is a column of the test data, which needs a type known to the meta-object system.
Q_DECLARE_METATYPE(PublishPace)

/// A publisher of one number at each pace. Tokens: "change" (the source
/// moves on), "req" (a change was made), "now" (publish now), "cancel",
/// "+N" (the clock moves N ms), "turn" (the event loop turns).
class TestPublisher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pace_data()
    {
        QTest::addColumn<PublishPace>("pace");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("builds");
        QTest::addColumn<int>("emits");
        QTest::addColumn<int>("current");

        const PublishPace window = PublishPace::window(80);
        QTest::newRow("at once: each request")
            << PublishPace::atOnce() << "change req change req" << 2 << 2 << 2;
        // Both requests build, but the source is still 0 and equals the current value, so nothing
        // is emitted.
        QTest::newRow("at once: no emit when equal") << PublishPace::atOnce() << "req req" << 2 << 0 << 0;
        QTest::newRow("next turn: nothing before the turn ends")
            << PublishPace::nextTurn() << "change req change req" << 0 << 0 << 0;
        QTest::newRow("next turn: a burst is one round")
            << PublishPace::nextTurn() << "change req change req req turn" << 1 << 1 << 2;
        QTest::newRow("next turn: each turn its round")
            << PublishPace::nextTurn() << "change req turn change req turn" << 2 << 2 << 2;
        QTest::newRow("next turn: no emit when equal")
            << PublishPace::nextTurn() << "req turn" << 1 << 0 << 0;
        // 30 + 49 is 79 ms, one short of the window of 80, and a turn of the event loop does not
        // end it early.
        QTest::newRow("window: not before it ends")
            << window << "change req +30 change req +49 turn" << 0 << 0 << 0;
        // The window counts from the first request and ends at 80 ms. Were it restarted by the
        // second request at 30 ms, it would end at 110 and this row would see no build.
        QTest::newRow("window: a burst in it is one round")
            << window << "change req +30 change req +50" << 1 << 1 << 2;
        // The first round runs at 80 ms with value 1. The request made then opens a window up to
        // 160, and the script stops at 159.
        QTest::newRow("window: the next request opens the next window")
            << window << "change req +80 change req +79" << 1 << 1 << 1;
        QTest::newRow("window: the second round") << window << "change req +80 change req +80" << 2 << 2 << 2;
        QTest::newRow("window: no emit when equal") << window << "req +80" << 1 << 0 << 0;
        QTest::newRow("now: the pending round is dropped")
            << window << "change req now +80 turn" << 1 << 1 << 1;
        QTest::newRow("cancel: nothing is published")
            << window << "change req cancel +80 turn" << 0 << 0 << 0;
        QTest::newRow("cancel: a later request still publishes")
            << PublishPace::nextTurn() << "change req cancel req turn" << 1 << 1 << 1;
    }

    void pace()
    {
        QFETCH(PublishPace, pace);
        QFETCH(QString, script);
        ScopedManualClock clock;
        int source = 0;
        int builds = 0;
        int emits = 0;
        Publisher<int> publisher(
            pace,
            [&] {
                // The source is read when the round runs, not when it is requested, so a burst of
                // two changes publishes 2 in a single build.
                ++builds;
                return source;
            },
            [&emits] { ++emits; });
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            if (token == u"change")
                ++source;
            else if (token == u"req")
                publisher.request();
            else if (token == u"now")
                publisher.publishNow();
            else if (token == u"cancel")
                publisher.cancel();
            else if (token == u"turn")
                QCoreApplication::sendPostedEvents();
            else if (token.startsWith(u'+'))
                clock.clock.advance(token.mid(1).toLongLong());
            else
                QFAIL(qPrintable(token));
        }
        QTEST(builds, "builds");
        QTEST(emits, "emits");
        QTEST(publisher.current(), "current");
    }

    // A round still pending when its publisher goes never runs.
    void pendingRoundDiesWithPublisher()
    {
        ScopedManualClock clock;
        int builds = 0;
        // Only the paces that defer a round can leave one pending; at once has nothing to drop.
        for (const PublishPace pace : {PublishPace::nextTurn(), PublishPace::window(120)}) {
            auto publisher = std::make_unique<Publisher<int>>(
                pace,
                [&builds] {
                    ++builds;
                    return 1;
                },
                [] {});
            publisher->request();
            // Without this check the test would also pass if the request had never been taken up.
            QVERIFY(publisher->isPending());
            publisher.reset();
        }
        // 200 ms is past the window of 120, and the posted events cover the next turn, so a
        // surviving round of either pace would be counted.
        clock.clock.advance(200);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(builds, 0);
    }
};

QTEST_MAIN(TestPublisher)
#include "tst_publisher.moc"
