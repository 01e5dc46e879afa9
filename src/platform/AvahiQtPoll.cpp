#include "platform/AvahiQtPoll.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include <sys/time.h>

// Avahi declares these two types opaque and leaves their layout to the
// main-loop adapter.
struct AvahiWatch
{
    int fd = -1;
    AvahiWatchEvent wanted = AvahiWatchEvent(0);
    AvahiWatchEvent happened = AvahiWatchEvent(0);
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    bool freed = false;
    QObject* holder = nullptr; ///< owns the notifiers; deleting it deletes this
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
};

struct AvahiTimeout
{
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    bool freed = false;
    QObject* holder = nullptr;
    QTimer* timer = nullptr;
};

namespace {

template<class T> class Holder final : public QObject
{
public:
    explicit Holder(T* item)
        : m_item(item)
    {
    }
    ~Holder() override { delete m_item; }

private:
    T* m_item;
};

void applyWatchEvents(AvahiWatch* w)
{
    w->readNotifier->setEnabled(!w->freed && (w->wanted & AVAHI_WATCH_IN));
    w->writeNotifier->setEnabled(!w->freed && (w->wanted & AVAHI_WATCH_OUT));
}

void fireWatch(AvahiWatch* w, AvahiWatchEvent event)
{
    if (w->freed)
        return;
    w->happened = event;
    w->callback(w, w->fd, event, w->userdata); // may free w (deferred)
    if (!w->freed)
        w->happened = AvahiWatchEvent(0);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback,
                     void* userdata)
{
    auto* w = new AvahiWatch;
    w->fd = fd;
    w->wanted = event;
    w->callback = callback;
    w->userdata = userdata;
    w->holder = new Holder<AvahiWatch>(w);
    w->readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, w->holder);
    w->writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, w->holder);
    QObject::connect(w->readNotifier, &QSocketNotifier::activated, w->holder,
                     [w] { fireWatch(w, AVAHI_WATCH_IN); });
    QObject::connect(w->writeNotifier, &QSocketNotifier::activated, w->holder,
                     [w] { fireWatch(w, AVAHI_WATCH_OUT); });
    applyWatchEvents(w);
    return w;
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent event)
{
    w->wanted = event;
    applyWatchEvents(w);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w)
{
    return w->happened;
}

void watchFree(AvahiWatch* w)
{
    w->freed = true;
    applyWatchEvents(w);
    w->holder->deleteLater();
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv)
{
    if (!tv) {
        t->timer->stop();
        return;
    }
    // How far off tv is by the system's clock, which Avahi sets its
    // deadlines by (as its avahi_age() reads it, here without its library);
    // a time in the past fires at once.
    timeval now{};
    gettimeofday(&now, nullptr);
    const qint64 untilUs =
        (qint64(tv->tv_sec) - qint64(now.tv_sec)) * 1'000'000 + (qint64(tv->tv_usec) - qint64(now.tv_usec));
    const qint64 delayMs = std::max<qint64>(0, (untilUs + 999) / 1000);
    t->timer->start(delayMs);
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback,
                         void* userdata)
{
    auto* t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->holder = new Holder<AvahiTimeout>(t);
    // Real time, never the application's clock: Avahi sets its deadlines by
    // the system's clock, and the daemon's messages are dispatched from
    // zero-length time-outs, which a test's stopped clock would hold back.
    t->timer = new QTimer(t->holder);
    t->timer->setSingleShot(true);
    t->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(t->timer, &QTimer::timeout, t->holder, [t] {
        if (!t->freed)
            t->callback(t, t->userdata); // may update or free t
    });
    timeoutUpdate(t, tv);
    return t;
}

void timeoutFree(AvahiTimeout* t)
{
    t->freed = true;
    t->timer->stop();
    t->holder->deleteLater();
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
{
    m_api.userdata = this;
    m_api.watch_new = watchNew;
    m_api.watch_update = watchUpdate;
    m_api.watch_get_events = watchGetEvents;
    m_api.watch_free = watchFree;
    m_api.timeout_new = timeoutNew;
    m_api.timeout_update = timeoutUpdate;
    m_api.timeout_free = timeoutFree;
}

AvahiQtPoll::~AvahiQtPoll() = default;
