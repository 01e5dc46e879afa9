#include "platform/FirstPaint.h"

#include "platform/Clock.h"
#include "platform/Environment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> work;
};

struct Gate
{
    bool watching = false;
    bool open = false;
    QList<Waiting> waiting;
};

Gate& gate()
{
    static Gate state;
    return state;
}

void runLater(QObject* context, std::function<void()> work)
{
    QTimer::singleShot(0, context, std::move(work));
}

void openGate()
{
    Gate& g = gate();
    if (g.open)
        return;
    g.open = true;
    for (Waiting& w : g.waiting) {
        if (w.context)
            runLater(w.context, std::move(w.work));
    }
    g.waiting.clear();
}

void reportAndEnd()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first-paint-ns=%lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    std::_Exit(0);
}

class FirstPaintFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The window's own paint comes first; its children are painted
            // and the picture handed to the screen before the loop turns again.
            if (Environment::value(FirstPaint::kProbeSwitch))
                QTimer::singleShot(0, this, &reportAndEnd);
            QTimer::singleShot(0, this, &openGate);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

namespace FirstPaint {

void watch(QObject* window)
{
    if (!window)
        return;
    gate().watching = true;
    auto* filter = new FirstPaintFilter(window);
    window->installEventFilter(filter);
    Clock::shared().singleShot(kLatestMs, filter, &openGate);
}

void then(QObject* context, std::function<void()> work)
{
    if (!context)
        return;
    Gate& g = gate();
    if (!g.watching || g.open)
        runLater(context, std::move(work));
    else
        g.waiting.append({context, std::move(work)});
}

void resetForTesting()
{
    gate() = Gate{};
}

} // namespace FirstPaint
