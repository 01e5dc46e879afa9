#include "platform/AvahiDnsSdBrowser.h"
#include "platform/AvahiQtPoll.h"

#include <avahi-common/timeval.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <sys/time.h>
#include <unistd.h>

namespace {

struct Pipe
{
    int fds[2] = {-1, -1};
    Pipe() { QVERIFY(::pipe(fds) == 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

struct WatchLog
{
    int calls = 0;
    AvahiWatchEvent lastEvent = AvahiWatchEvent(0);
    AvahiWatchEvent seenByGetEvents = AvahiWatchEvent(0);
    const AvahiPoll* api = nullptr;
    bool freeInCallback = false;
    bool drain = true;
};

void onWatch(AvahiWatch* w, int fd, AvahiWatchEvent event, void* userdata)
{
    auto* log = static_cast<WatchLog*>(userdata);
    ++log->calls;
    log->lastEvent = event;
    log->seenByGetEvents = log->api->watch_get_events(w);
    if (log->drain) {
        char buffer[16];
        [[maybe_unused]] const auto n = ::read(fd, buffer, sizeof buffer);
    }
    if (log->freeInCallback)
        log->api->watch_free(w);
}

void onTimeout(AvahiTimeout*, void* userdata)
{
    ++*static_cast<int*>(userdata);
}

struct FireTime
{
    QElapsedTimer sinceArmed;
    qint64 firedAfterMs = -1;
};

void onTimedTimeout(AvahiTimeout*, void* userdata)
{
    auto* t = static_cast<FireTime*>(userdata);
    t->firedAfterMs = t->sinceArmed.elapsed();
}

/// Returns once a watch made now on a pipe made readable now has been
/// called back: a descriptor that was readable before it and is wrongly
/// still watched was reported by that same poll, so "not called" can be
/// checked then, on a loaded machine as on an idle one, with no wait.
void pollWitnessedReadable(const AvahiPoll* api)
{
    Pipe pipe;
    WatchLog log;
    log.api = api;
    AvahiWatch* witness = api->watch_new(api, pipe.fds[0], AVAHI_WATCH_IN, onWatch, &log);
    QVERIFY(witness);
    QVERIFY(::write(pipe.fds[1], "w", 1) == 1);
    QTRY_COMPARE(log.calls, 1);
    api->watch_free(witness);
}

/// Returns once a time-out armed now, in the past, has fired: one armed
/// before it that wrongly stays armed, for then or earlier, fired first.
void pollWitnessedTimeout(const AvahiPoll* api)
{
    timeval past{};
    gettimeofday(&past, nullptr);
    past.tv_sec -= 10;
    int fired = 0;
    AvahiTimeout* witness = api->timeout_new(api, &past, onTimeout, &fired);
    QTRY_COMPARE(fired, 1);
    api->timeout_free(witness);
}

} // namespace

class TestAvahiQtPoll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void watchReportsReadableDescriptor()
    {
        AvahiQtPoll poll;
        const AvahiPoll* api = poll.api();
        Pipe pipe;
        WatchLog log;
        log.api = api;
        AvahiWatch* watch = api->watch_new(api, pipe.fds[0], AVAHI_WATCH_IN, onWatch, &log);
        QVERIFY(watch);
        QCOMPARE(api->watch_get_events(watch), AvahiWatchEvent(0)); // only inside the callback
        QVERIFY(::write(pipe.fds[1], "x", 1) == 1);
        QTRY_COMPARE(log.calls, 1);
        QCOMPARE(log.lastEvent, AVAHI_WATCH_IN);
        QCOMPARE(log.seenByGetEvents, AVAHI_WATCH_IN);

        // Switched off: data waits unseen; back on: it is reported.
        api->watch_update(watch, AvahiWatchEvent(0));
        QVERIFY(::write(pipe.fds[1], "y", 1) == 1);
        pollWitnessedReadable(api);
        QCOMPARE(log.calls, 1);
        api->watch_update(watch, AVAHI_WATCH_IN);
        QTRY_COMPARE(log.calls, 2);
        api->watch_free(watch);
        QVERIFY(::write(pipe.fds[1], "z", 1) == 1);
        pollWitnessedReadable(api);
        QCOMPARE(log.calls, 2);
    }

    void watchMayBeFreedInsideItsCallback()
    {
        AvahiQtPoll poll;
        const AvahiPoll* api = poll.api();
        Pipe pipe;
        WatchLog log;
        log.api = api;
        log.freeInCallback = true;
        log.drain = false; // stays readable: a live watch would fire again
        api->watch_new(api, pipe.fds[0], AVAHI_WATCH_IN, onWatch, &log);
        QVERIFY(::write(pipe.fds[1], "x", 1) == 1);
        QTRY_COMPARE(log.calls, 1);
        pollWitnessedReadable(api);
        QCOMPARE(log.calls, 1);
    }

    void timeoutsFireAtTheirTime()
    {
        AvahiQtPoll poll;
        const AvahiPoll* api = poll.api();
        // Not early is measured from arming, not by sampling after a short
        // wait: on a loaded machine the wait itself can outlast the timeout.
        FireTime when;
        timeval soon{};
        when.sinceArmed.start();
        avahi_elapse_time(&soon, 30, 0);
        AvahiTimeout* first = api->timeout_new(api, &soon, onTimedTimeout, &when);
        QTRY_VERIFY(when.firedAfterMs >= 0);
        QVERIFY2(when.firedAfterMs >= 29, qPrintable(QString::number(when.firedAfterMs)));
        api->timeout_free(first);

        int fired = 0;
        AvahiTimeout* t = api->timeout_new(api, &soon, onTimeout, &fired);
        QTRY_COMPARE(fired, 1);

        // Re-armed in the past: fires at once; disarmed: never.
        timeval past{};
        gettimeofday(&past, nullptr);
        past.tv_sec -= 10;
        api->timeout_update(t, &past);
        QTRY_COMPARE(fired, 2);
        api->timeout_update(t, &soon);
        api->timeout_update(t, nullptr);
        pollWitnessedTimeout(api);
        QCOMPARE(fired, 2);
        api->timeout_free(t);

        AvahiTimeout* idle = api->timeout_new(api, nullptr, onTimeout, &fired);
        pollWitnessedTimeout(api);
        QCOMPARE(fired, 2);
        api->timeout_free(idle);
    }

    void browserWithoutDaemonIsUnavailable()
    {
        // A system bus nobody listens on, so the case holds where a daemon runs.
        const QByteArray bus = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/cvair-test-system-bus");
        const auto restore = qScopeGuard([&bus] {
            if (bus.isNull())
                qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
            else
                qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus);
        });
        AvahiDnsSdBrowser browser;
        QVERIFY(!browser.isAvailable());
        QVERIFY(!browser.browse("_https._tcp", "local", std::nullopt));
        const ResolvedService resolved =
            QCoro::waitFor(browser.resolveIPv4({"x", "_https._tcp", "local", -1}, false, 100));
        QVERIFY(resolved.address.isEmpty());
        QVERIFY(QCoro::waitFor(browser.resolveHostName({"x", "_ssc._udp", "local", -1}, 100)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAvahiQtPoll)
#include "tst_avahiqtpoll.moc"
