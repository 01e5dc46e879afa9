#include "links/shure/common/ShureReadBack.h"

#include "platform/StoreLoop.h"

namespace ShureReadBack {

QCoro::Task<std::optional<int>> confirm(std::shared_ptr<StoreLoop> wait, QDateTime sentAt, qint64 wantedKHz,
                                        End end, int attempts, qint64 intervalMs,
                                        std::function<std::optional<Report>()> check)
{
    std::optional<int> reported;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        co_await wait->sleep(intervalMs);
        if (wait->cancelled())
            break;
        const std::optional<Report> now = check();
        if (!now)
            break;
        if (!now->at || *now->at < sentAt)
            continue;
        if (!now->kHz)
            reported.reset();
        else if (end == End::firstReport || *now->kHz == wantedKHz)
            co_return *now->kHz;
        else
            reported = now->kHz;
    }
    co_return reported;
}

} // namespace ShureReadBack
