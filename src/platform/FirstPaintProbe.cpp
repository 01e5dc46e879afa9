#include "platform/FirstPaintProbe.h"

#include "platform/Environment.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_seen)
            return QObject::eventFilter(watched, event);
        m_seen = true;
        // The window's own paint comes first; its children are painted and
        // the picture handed to the screen before the loop turns again.
        QTimer::singleShot(0, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first-paint-ns=%lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            std::_Exit(0);
        });
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

namespace FirstPaintProbe {

void watch(QObject* window)
{
    if (!window || !Environment::value(kSwitch))
        return;
    window->installEventFilter(new FirstPaintFilter(window));
}

} // namespace FirstPaintProbe
