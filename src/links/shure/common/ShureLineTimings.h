#pragma once

#include "links/family/kit/DeviceLink.h"

#include <QList>

/// The line timings of the Shure receiver and charger families: silence
/// counted from the moment a line got ready (a fresh line gets its full time
/// even when the last word is a minute old), the failures counted afresh
/// then, and the next attempt at the first engine tick after its wait.
[[nodiscard]] inline LinkTimings shureLineTimings(qint64 silenceMs, QList<qint64> backoffMs)
{
    LinkTimings timings;
    timings.silenceMs = silenceMs;
    timings.silenceFrom = LinkTimings::SilenceFrom::ready;
    timings.backoffMs = std::move(backoffMs);
    timings.reset = LinkTimings::FailureReset::onReady;
    timings.retry = LinkTimings::Retry::onTick;
    return timings;
}
