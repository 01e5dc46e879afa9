#include "links/shure/psm1000/PSMTransmitter.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSM1000Codec.h"
#include "links/shure/psm1000/PSMProtocol.h"

PSMDevice::PSMDevice(const QString& host)
    : id(host)
{
    for (int number : PSMProtocol::channelNumbers()) {
        PSMChannel channel;
        channel.id = host + u'/' + QString::number(number);
        channel.deviceId = host;
        channel.index = number;
        channels.append(channel);
    }
}

QString PSMDevice::displayName() const
{
    const QString trimmed = TextBlanks::blanksTrimmed(deviceName);
    if (!trimmed.isEmpty())
        return trimmed;
    return QStringLiteral("P10T ") + id;
}

PSMTransmitter::PSMTransmitter(const QString& host)
    : ShureLineDevice(DeviceTarget{host, host, 0, std::nullopt, host, true}, PSMDevice(host))
{
}

QString PSMTransmitter::writeKey(std::optional<int> channel, const QString& key)
{
    return channel ? QString::number(*channel) + u' ' + key : key;
}

quint64 PSMTransmitter::issueWrite(std::optional<int> channel, const QString& key, const QString& value)
{
    const QString written = writeKey(channel, key);
    const QString comparable = PSM1000Codec::comparable(key, value);
    // The previous write may be answered once already and still have its
    // read-back on the way: it is overtaken as much as a pending one.
    QSet<QString>& overtaken = m_overtaken[written];
    if (const auto last = m_lastWritten.constFind(written); last != m_lastWritten.cend())
        overtaken.insert(*last);
    for (const auto& w : writes().writes()) {
        if (w.key == written)
            overtaken.insert(w.value);
    }
    overtaken.remove(comparable);
    m_lastWritten.insert(written, comparable);
    return writes().issue(written, comparable);
}

bool PSMTransmitter::holdsBack(std::optional<int> channel, const QString& key, const QString& value)
{
    if (writes().isEmpty())
        return false;
    const QString written = writeKey(channel, key);
    const std::optional<QString> newest = writes().pending(written);
    if (!newest)
        return false;
    const QString reported = PSM1000Codec::comparable(key, value);
    const bool overtaken = reported != *newest && m_overtaken.value(written).contains(reported);
    if (writes().readBack(written, reported))
        m_overtaken.remove(written);
    return overtaken;
}

void PSMTransmitter::forgetWrites()
{
    writes().clear();
    m_overtaken.clear();
    m_lastWritten.clear();
}

PSMChannel* PSMTransmitter::channel(int index)
{
    for (PSMChannel& c : record().channels) {
        if (c.index == index)
            return &c;
    }
    return nullptr;
}

bool PSMTransmitter::blankMeters(PSMChannel& channel)
{
    const bool any = channel.meterL || channel.meterR || channel.meterAvgL || channel.meterAvgR;
    channel.meterL.reset();
    channel.meterR.reset();
    channel.meterAvgL.reset();
    channel.meterAvgR.reset();
    return any;
}

std::optional<QDateTime> PSMTransmitter::frequencyReportedAt(const QString& channelId) const
{
    const auto it = m_frequencyReportAt.constFind(channelId);
    return it == m_frequencyReportAt.cend() ? std::nullopt : std::optional(*it);
}

void PSMTransmitter::noteFrequencyReport(const QString& channelId, const QDateTime& at)
{
    m_frequencyReportAt.insert(channelId, at);
}

void PSMTransmitter::expectOwnFrequency(const QString& channelId, const QDateTime& until)
{
    m_ownFrequencyUntil.insert(channelId, until);
}

bool PSMTransmitter::ownFrequencyChange(const QString& channelId, const QDateTime& at) const
{
    const auto it = m_ownFrequencyUntil.constFind(channelId);
    return it != m_ownFrequencyUntil.cend() && at <= *it;
}
