#include "foundation/settings/DevTest.h"

#include "platform/Environment.h"
#include "platform/SafeSave.h"

#include <QCoreApplication>
#include <QMutex>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

struct NoNetworkMemo
{
    QMutex mutex;
    std::optional<bool> noNetwork;
};

NoNetworkMemo& noNetworkMemo()
{
    static NoNetworkMemo state;
    return state;
}

} // namespace

namespace DevTest {

bool noNetwork()
{
    // Only these self-check modes keep the families off the network; the
    // others drive pages that need them.
    static constexpr const char* kSwitches[] = {
        "TELLARION_PLAN_TEST",        "TELLARION_SESSION_TEST",     "TELLARION_LAYOUT_CHECK",
        "TELLARION_CLICK_TEST",       "TELLARION_ZOOM_ANCHOR_TEST", "TELLARION_ZOOM_SCROLL_TEST",
        "TELLARION_RUBBER_REAL_TEST", "TELLARION_AXIENT_TEST",      "TELLARION_FEEDBACK_TEST",
        "TELLARION_ULXD_TEST",        "TELLARION_PAGE_SCROLL_TEST", "TELLARION_TAB_TEST",
        "TELLARION_SBC_TEST",         "SPECTRUM_ANALYSIS_TEST",     "TELLARION_STALL_CHECK",
    };
    auto& s = noNetworkMemo();
    QMutexLocker lock(&s.mutex);
    if (!s.noNetwork) {
        s.noNetwork = std::any_of(std::begin(kSwitches), std::end(kSwitches), [](const char* name) {
            const auto value = Environment::value(QLatin1String(name));
            return value && !value->isEmpty();
        });
    }
    return *s.noNetwork;
}

void resetForTesting()
{
    auto& s = noNetworkMemo();
    QMutexLocker lock(&s.mutex);
    s.noNetwork.reset();
}

void finishReport(const QString& path, const QString& text, const std::function<void()>& quit)
{
    // A report that cannot be written is missing, which the one who reads it sees.
    (void)SafeSave::write(path, text.toUtf8());
    if (quit)
        quit();
    else
        // Queued, so it also ends an application whose event loop has not started yet.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

} // namespace DevTest
