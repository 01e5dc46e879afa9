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
/// answer). What a fresh report ends is the family's own rule (`End`); a
/// result other than the wanted frequency is the caller's to show as a
/// mismatch. None when no fresh report came, the wait was cancelled first,
/// or `check` tells that the channel is gone (nullopt).
namespace ShureReadBack {

enum class End : quint8 {
    /// The first fresh report with a frequency is the answer, whatever it says.
    firstReport,
    /// Only a fresh report of the wanted frequency ends the wait early (an old
    /// poll answer can arrive just after the SET); otherwise the last fresh
    /// report is the answer once every attempt is spent.
    wantedFrequency,
};

/// What one check sees of the channel.
struct Report
{
    /// When it last reported its frequency; none before any report.
    std::optional<QDateTime> at;
    std::optional<int> kHz;
};

[[nodiscard]] QCoro::Task<std::optional<int>> confirm(std::shared_ptr<StoreLoop> wait, QDateTime sentAt,
                                                      qint64 wantedKHz, End end, int attempts,
                                                      qint64 intervalMs,
                                                      std::function<std::optional<Report>()> check);

} // namespace ShureReadBack
