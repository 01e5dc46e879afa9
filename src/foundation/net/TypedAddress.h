#pragma once

#include <QString>
#include <optional>

/// An address as a user types it: "host" or "host:port". Pure; any thread.
///
/// The port is split off only where the text has exactly one colon, a host
/// before it and only ASCII digits after it that read as at most 65535.
/// Any other text is a host on its own: a name with a stray colon ("host:",
/// ":45", "host:45x", "host:65536") then simply fails to resolve, and an
/// IPv6 literal ("fe80::1", "::1", "fe80::1%eth0"), whose colons are no port
/// separator, stays whole. A typed port 0 names no peer a datagram or a
/// connection can reach: such a text is refused.
struct TypedAddress
{
    QString host;
    std::optional<quint16> port; ///< 1…65535 when the text names one

    /// The host and port of the text (not trimmed; empty stays an empty
    /// host); nothing for a text that names port 0.
    [[nodiscard]] static std::optional<TypedAddress> read(const QString& text);

    friend bool operator==(const TypedAddress&, const TypedAddress&) = default;
};
