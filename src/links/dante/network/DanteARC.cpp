#include "links/dante/network/DanteARC.h"

#include "foundation/data/PeerText.h"

#include <algorithm>

namespace DanteARC {

namespace {

constexpr int kTxNameRecordBytes = 6;
constexpr int kTxRecordBytes = 8;
constexpr int kRxRecordBytes = 20;
constexpr int kRecordsAt = 12;
constexpr int kMaxPayloadBytes = 0xFFFF - 8;
constexpr qint64 kLowestRate = 8000;
constexpr qint64 kHighestRate = 400000;

void appendU16(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
}

/// The string a 16-bit reference at `at` points to.
std::optional<QString> stringAt(const QByteArray& reply, qint64 at)
{
    const std::optional<int> offset = u16(reply, at);
    return offset ? string(reply, *offset) : std::nullopt;
}

bool recordFits(const QByteArray& reply, qint64 at, int size)
{
    return at + size <= reply.size();
}

} // namespace

QByteArray packet(quint16 opcode, quint16 messageId, const QByteArray& payload)
{
    if (payload.size() > kMaxPayloadBytes)
        return {};
    QByteArray bytes;
    bytes.reserve(payload.size() + 8);
    appendU16(bytes, kRequestProtocol);
    appendU16(bytes, int(payload.size()) + 8);
    appendU16(bytes, messageId);
    appendU16(bytes, opcode);
    bytes.append(payload);
    return bytes;
}

QByteArray channelQuery(qint64 start, qint64 end)
{
    QByteArray bytes("\x00\x00\x00\x01", 4);
    appendU16(bytes, int(std::clamp<qint64>(start, 0, 0xFFFF)));
    appendU16(bytes, int(std::clamp<qint64>(end, 0, 0xFFFF)));
    return bytes;
}

std::optional<int> u16(const QByteArray& reply, qint64 offset)
{
    if (offset < 0 || offset + 2 > reply.size())
        return std::nullopt;
    return (int(quint8(reply.at(offset))) << 8) | int(quint8(reply.at(offset + 1)));
}

std::optional<int> byte(const QByteArray& reply, qint64 offset)
{
    if (offset < 0 || offset >= reply.size())
        return std::nullopt;
    return int(quint8(reply.at(offset)));
}

std::optional<QString> string(const QByteArray& reply, int offset)
{
    if (offset <= 0 || offset >= reply.size())
        return std::nullopt;
    const qsizetype zero = reply.indexOf('\0', offset);
    const qsizetype end = zero < 0 ? reply.size() : zero;
    return PeerText::clean(QString::fromUtf8(reply.constData() + offset, end - offset));
}

std::optional<int> validate(const QByteArray& reply, quint16 opcode)
{
    if (reply.size() < kReplyHeaderBytes)
        return std::nullopt;
    const int protocol = *u16(reply, 0);
    if (protocol != 0x27FF && protocol != 0x2729 && protocol != 0x2809)
        return std::nullopt;
    if (*u16(reply, 2) != reply.size() || *u16(reply, 6) != opcode)
        return std::nullopt;
    const int status = *u16(reply, 8);
    if (status != 0x0001 && status != 0x8112)
        return std::nullopt;
    return status;
}

std::optional<ChannelCount> parseChannelCount(const QByteArray& reply)
{
    if (!validate(reply, kOpChannelCount) || reply.size() < 16)
        return std::nullopt;
    return ChannelCount{*u16(reply, 12), *u16(reply, 14)};
}

QMap<int, QString> parseTxNames(const QByteArray& reply)
{
    QMap<int, QString> names;
    if (!validate(reply, kOpTxNames))
        return names;
    const std::optional<int> marker = byte(reply, 10);
    const std::optional<int> count = byte(reply, 11);
    if (!marker || !count)
        return names;
    int records = *count;
    if (*marker == 0 && *count == 0) {
        // No count: the first name's offset tells where the records end.
        const std::optional<int> firstName = u16(reply, 16);
        if (!firstName || *firstName < kRecordsAt + 1 || (*firstName - kRecordsAt) % kTxNameRecordBytes != 0)
            return names;
        records = (*firstName - kRecordsAt) / kTxNameRecordBytes;
    }
    for (int i = 0; i < std::min(records, kTxPageChannels); ++i) {
        const qint64 at = kRecordsAt + qint64(kTxNameRecordBytes) * i;
        if (!recordFits(reply, at, kTxNameRecordBytes))
            break;
        const int channel = *u16(reply, at + 2);
        if (channel == 0)
            break;
        const std::optional<QString> name = stringAt(reply, at + 4);
        if (name && !name->isEmpty())
            names.insert(channel, *name);
    }
    return names;
}

std::optional<TxPage> parseTxPage(const QByteArray& reply)
{
    if (!validate(reply, kOpTxPage) || reply.size() < 12)
        return std::nullopt;
    const bool counted = *byte(reply, 10) != 0 || *byte(reply, 11) != 0;
    TxPage page;
    qint64 format = 0;
    if (counted) {
        const int n = *byte(reply, 11);
        if (n > kTxPageChannels)
            return std::nullopt;
        format = kRecordsAt + qint64(kTxRecordBytes) * n;
        for (int i = 0; i < n; ++i) {
            const qint64 at = kRecordsAt + qint64(kTxRecordBytes) * i;
            if (!recordFits(reply, at, kTxRecordBytes) || *u16(reply, at) == 0)
                break;
            // A record whose format block lies elsewhere belongs to another layout.
            if (*u16(reply, at + 4) != format)
                continue;
            if (const std::optional<QString> name = stringAt(reply, at + 6))
                page.channels.append({*u16(reply, at), *name});
        }
        page.records = n;
    } else {
        for (int i = 0; i < kTxPageChannels; ++i) {
            const qint64 at = kRecordsAt + qint64(kTxRecordBytes) * i;
            if (!recordFits(reply, at, kTxRecordBytes) || *u16(reply, at) == 0)
                break;
            if (i == 0)
                format = *u16(reply, at + 4);
            if (const std::optional<QString> name = stringAt(reply, at + 6))
                page.channels.append({*u16(reply, at), *name});
            ++page.records;
        }
    }
    if (format != 0) {
        const std::optional<int> high = u16(reply, format);
        const std::optional<int> low = u16(reply, format + 2);
        if (high && low) {
            const qint64 rate = (qint64(*high) << 16) | *low;
            if (rate >= kLowestRate && rate <= kHighestRate)
                page.sampleRate = rate;
        }
    }
    return page;
}

std::optional<RxPage> parseRxPage(const QByteArray& reply)
{
    if (!validate(reply, kOpRxPage) || reply.size() < 12)
        return std::nullopt;
    const int n = *byte(reply, 11);
    if (n > kRxPageChannels)
        return std::nullopt;
    RxPage page;
    for (int i = 0; i < n; ++i) {
        const qint64 at = kRecordsAt + qint64(kRxRecordBytes) * i;
        // A page cut inside its records is not trusted at all.
        if (!recordFits(reply, at, kRxRecordBytes))
            return std::nullopt;
        const int number = *u16(reply, at);
        if (number == 0)
            continue;
        DanteRxChannel channel;
        channel.number = number;
        channel.name = stringAt(reply, at + 10).value_or(QString::number(number));
        channel.txChannel = stringAt(reply, at + 6);
        channel.txDevice = stringAt(reply, at + 8);
        channel.rxStatus = *u16(reply, at + 12);
        channel.subscriptionStatus = *u16(reply, at + 14);
        page.channels.append(channel);
    }
    page.records = n;
    return page;
}

} // namespace DanteARC
