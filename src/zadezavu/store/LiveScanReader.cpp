#include "zadezavu/store/LiveScanReader.h"

#include "zadezavu/store/pollers/ScanResultsPoller.h"

namespace {

// The frame holds its own copy of the GET, and with it the client, while the read runs.
QCoro::Task<std::optional<QByteArray>> liveScanFetch(LiveScanReader::Get get, QString path)
{
    if (!get)
        co_return std::nullopt;
    co_return co_await get(std::move(path));
}

} // namespace

LiveScanReader::LiveScanReader(Get get)
    : m_get(std::move(get))
{
}

QCoro::Task<std::optional<QByteArray>> LiveScanReader::results(const QString& antennaId) const
{
    return liveScanFetch(m_get, ScanResultsPoller::path(antennaId));
}

QCoro::Task<std::optional<QByteArray>> LiveScanReader::config(const QString& antennaId) const
{
    return liveScanFetch(m_get, ScanResultsPoller::configPath(antennaId));
}
