/*
 * Merges a burst of requests into one flush. The first request arms a callback on the Clock or the
 * event queue, and the round number makes that callback void once a flush or cancel has come in
 * between.
 */
#include "links/family/kit/Publisher.h"

#include "platform/Clock.h"

#include <QPointer>

PublishPacer::PublishPacer(PublishPace pace, std::function<void()> flush, QObject* parent)
    : QObject(parent)
    , m_pace(pace)
    , m_flush(std::move(flush))
{
}

PublishPacer::~PublishPacer() = default;

void PublishPacer::request()
{
    if (m_pace.mode == PublishPace::Mode::atOnce) {
        flushNow();
        return;
    }
    if (m_pending)
        return;
    m_pending = true;
    const quint64 round = m_round;
    QPointer<PublishPacer> self(this);
    const auto run = [self, round] {
        if (!self || !self->m_pending || self->m_round != round)
            return;
        self->flushNow();
    };
    if (m_pace.mode == PublishPace::Mode::window)
        Clock::shared().singleShot(m_pace.windowMs, this, run);
    else
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

void PublishPacer::flushNow()
{
    // Cancelled before the callback runs, so a request made inside m_flush arms a new round that
    // survives.
    cancel();
    m_flush();
}

void PublishPacer::cancel()
{
    m_pending = false;
    ++m_round;
}
