#pragma once

#include <QDateTime>
#include <optional>

/// Seconds since 1 January 2001 00:00:00 UTC, the time base of the level
/// history and of the kept feedback messages, and its conversions to and
/// from Unix seconds (since 1970), in which web services write their dates.
/// A conversion keeps the instant; fractions are kept.
///
///     ReferenceSeconds::fromUnix(978307260);    // 60
///     ReferenceSeconds::time(60);               // 2001-01-01T00:01:00Z
namespace ReferenceSeconds {

/// 1 January 2001 00:00 UTC in Unix seconds.
inline constexpr qint64 kUnixOffset = 978307200;

[[nodiscard]] constexpr double fromUnix(double unixSeconds)
{
    return unixSeconds - double(kUnixOffset);
}
[[nodiscard]] constexpr double toUnix(double seconds)
{
    return seconds + double(kUnixOffset);
}

/// The instant as reference seconds (millisecond precision).
[[nodiscard]] double of(const QDateTime& time);
/// The instant of reference seconds, in UTC; nothing for NaN, infinities
/// and values beyond what a date can hold (about 10¹² s either way), so a
/// hostile number never reaches an integer cast.
[[nodiscard]] std::optional<QDateTime> time(double seconds);

} // namespace ReferenceSeconds
