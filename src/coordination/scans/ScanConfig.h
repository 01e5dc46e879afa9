#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// A base station's scanner settings of one antenna, its answer to
/// ScanResultsPoller::configPath():
///
///     {"rbw":"200kHz","refLevel":-11,"sweepTime":5}
///
/// A field the answer lacks, or gives in another shape, stays unset and the
/// page keeps what it shows.
struct ScanConfig
{
    std::optional<double> refLevel;  ///< dBm
    std::optional<double> sweepTime; ///< seconds
    std::optional<QString> rbw;      ///< the resolution bandwidth's text, as the station names it

    /// Numbers may come as JSON numbers or as texts that are wholly one;
    /// NaN and infinities count as missing. Nothing unless the body is a
    /// JSON object.
    [[nodiscard]] static std::optional<ScanConfig> read(const QByteArray& body);

    friend bool operator==(const ScanConfig&, const ScanConfig&) = default;
};
