#include "links/shure/axient/AXReceiver.h"

AXReceiver::AXReceiver(AXDevice device)
    : ShureLineDevice(DeviceTarget{device.id, device.id, 0, std::nullopt, device.id, true})
{
    record() = std::move(device);
}

std::optional<QDateTime> AXReceiver::frequencyReportedAt(const QString& channelId) const
{
    const auto it = m_frequencyReportAt.constFind(channelId);
    return it == m_frequencyReportAt.cend() ? std::nullopt : std::optional(*it);
}

void AXReceiver::noteFrequencyReport(const QString& channelId, const QDateTime& at)
{
    m_frequencyReportAt.insert(channelId, at);
}
