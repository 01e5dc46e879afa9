/*
 * Runs the event loop in short turns, comparing an application-wide count of widget geometry
 * events before and after each, until enough turns in a row leave it unchanged or the guard time
 * is exceeded.
 */
#include "selfcheck/shell/LayoutSettle.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

/// Counts the geometry changes of any widget the application delivers while it is installed.
class GeometryChanges final : public QObject
{
public:
    GeometryChanges() { QCoreApplication::instance()->installEventFilter(this); }
    ~GeometryChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
    GeometryChanges(const GeometryChanges&) = delete;
    GeometryChanges& operator=(const GeometryChanges&) = delete;

    [[nodiscard]] qint64 count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            // Native QWindow objects get these event types too; only the widget's own event
            // counts.
            if (watched->isWidgetType())
                ++m_count;
            break;
        default: break;
        }
        return false;
    }

private:
    qint64 m_count = 0;
};

} // namespace

namespace LayoutSettle {

QCoro::Task<bool> settled()
{
    // Lives in the coroutine's frame, so it keeps counting across the co_await and is removed at
    // either co_return.
    GeometryChanges changes;
    const qint64 start = Clock::shared().monotonicMs();
    for (int quiet = 0; quiet < kQuietTurns;) {
        if (Clock::shared().monotonicMs() - start > kGuardMs)
            co_return false;
        // The layouts posted so far run now; what they change counts in this turn.
        const qint64 before = changes.count();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        co_await Clock::shared().sleep(kTurnMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // One change restarts the run: two quiet turns followed by a resize in the third give 0,
        // so three more are needed.
        quiet = changes.count() == before ? quiet + 1 : 0;
    }
    co_return true;
}

} // namespace LayoutSettle
