#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

/// What a reader of a tab may ask of its live connection's client: the
/// documents of an antenna's live scan, its results and its settings, read
/// straight from the station (neither through the write path nor in the
/// request log, as the scan's own reader polls them). It asks nothing else;
/// the client itself stays with the writing side. Empty without a live
/// connection; a read under way keeps the client it started on.
///
///     if (const LiveScanReader scans = tab.connection->liveScans())
///         const std::optional<QByteArray> body = co_await scans.results(antennaId);
///
/// GUI thread.
class LiveScanReader
{
public:
    /// What GETs a path of the station and gives the body of a successful answer.
    using Get = std::function<QCoro::Task<std::optional<QByteArray>>(QString path)>;

    LiveScanReader() = default;
    /// Over a connection's GET; only the connection's face makes one.
    explicit LiveScanReader(Get get);

    [[nodiscard]] explicit operator bool() const { return bool(m_get); }
    /// The body of a successful answer to the antenna's results ("…/0/results"); nothing on a failure.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> results(const QString& antennaId) const;
    /// The same of the antenna's scan settings ("…/0/config").
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> config(const QString& antennaId) const;

private:
    Get m_get;
};
