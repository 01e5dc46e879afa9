#pragma once

#include "foundation/net/NetworkAdapter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// This computer's usable network adapters as the PSM 1000 family reads
/// them while its views redraw (asked of the system at most once per
/// kCacheMs), and why a transmitter's address may be out of reach.
/// GUI thread.
class PSMAdapters
{
public:
    static constexpr qint64 kCacheMs = 5000;

    /// The usable adapters, in adapter order.
    [[nodiscard]] QList<NetworkAdapterInfo> usable();
    /// Their IPv4 addresses, in adapter order.
    [[nodiscard]] QStringList localIPs();
    /// Why a transmitter at this address may be unreachable: it lies in
    /// none of this computer's subnets. None for such a host, a text that
    /// is no dotted IPv4 address, or no adapter up.
    [[nodiscard]] std::optional<QString> subnetWarning(const QString& host);

private:
    QList<NetworkAdapterInfo> m_cache;
    std::optional<qint64> m_cacheAt;
};
