#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class StoreLoop;

/// The read-back of a frequency a Shure family sent for coordination: every
/// `intervalMs`, `attempts` times, it looks at the channel's last frequency
/// report. A report older than the send says nothing (an earlier poll's
/// answer); a fresh report of the wanted frequency ends the wait at once; a
/// fresh report of another one does not end it (an old poll answer can
/// arrive just after the SET), and when no equal report came the last fresh
/// report is the result, which the caller shows as a mismatch. None when no
/// fresh report came, the wait was cancelled first, or `check` tells that
/// the channel is gone (nullopt).
namespace ShureReadBack {

/// What one check sees of the channel.
struct Report
{
    /// When it last reported its frequency; none before any report.
    std::optional<QDateTime> at;
    std::optional<int> kHz;
};

[[nodiscard]] QCoro::Task<std::optional<int>> confirm(std::shared_ptr<StoreLoop> wait, QDateTime sentAt,
                                                      qint64 wantedKHz, int attempts, qint64 intervalMs,
                                                      std::function<std::optional<Report>()> check);

} // namespace ShureReadBack
