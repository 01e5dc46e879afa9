#pragma once

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRecords.h"
#include "records/session/SessionRecords.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <limits>
#include <optional>

/// What every Shure receiver family does to its receiver records (a record
/// with `id`, `deviceName`, `connected`, `lastSeen`, `error` and `channels`,
/// each channel with `id`, `index`, `name`, `frequencyKHz` and
/// clearMeters()), whatever else they hold. GUI thread.
///
///     ULXDevice shown = rx.record();
///     if (!shown.connected)
///         ShureReceiverRecords::applyPlan(shown, placeholders.planned(shown.id));
namespace ShureReceiverRecords {

/// How long a receiver counts as live after its last line.
inline constexpr qint64 kLiveMs = 30'000;

/// Live: connected and heard less than kLiveMs before `now` (at exactly
/// kLiveMs it is not). A record with `connected` and `lastSeen`.
template<class Device> [[nodiscard]] bool isLive(const Device& device, const QDateTime& now)
{
    return device.connected && device.lastSeen && device.lastSeen->msecsTo(now) < kLiveMs;
}

/// The work's plan laid over a receiver that is not connected: the planned
/// name when it has none, each planned channel's name and frequency (a
/// frequency beyond an int is no receiver's), and for a planned receiver
/// ("offline-…") the planned-device note. Nothing without a plan.
template<class Device> void applyPlan(Device& device, const std::optional<SessionDevice>& planned)
{
    if (!planned)
        return;
    if (device.deviceName.isEmpty())
        device.deviceName = planned->name;
    for (auto& channel : device.channels) {
        const auto it = std::ranges::find(planned->channels, channel.id, &SessionChannel::key);
        if (it == planned->channels.cend())
            continue;
        channel.name = it->name;
        const std::optional<qint64>& kHz = it->frequencyKHz;
        channel.frequencyKHz = kHz && *kHz > 0 && *kHz <= std::numeric_limits<int>::max()
                                   ? std::optional<int>(int(*kHz))
                                   : std::nullopt;
    }
    if (isPlannedDeviceId(device.id))
        device.error = L("Offline seade (planeeritud)", "Offline device (planned)");
}

/// The receiver as the family contract lists it, with the product the family names.
template<class Device> [[nodiscard]] FamilyDevice familyDevice(const Device& d, const QString& product)
{
    FamilyDevice device{d.id, d.id, d.deviceName, product, d.connected, d.lastSeen, d.error, {}};
    for (const auto& c : d.channels)
        device.channels.append(FamilyChannel{
            c.id, c.index, c.name, c.frequencyKHz ? std::optional<qint64>(*c.frequencyKHz) : std::nullopt});
    return device;
}

/// Not connected and without meters; `error` none keeps the old one (the
/// engine stopped), else it is the reason the line ended.
template<class Device> void markDown(Device& device, const std::optional<QString>& error)
{
    device.connected = false;
    if (error)
        device.error = error;
    for (auto& channel : device.channels)
        channel.clearMeters();
}

} // namespace ShureReceiverRecords
