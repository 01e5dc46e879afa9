#pragma once

#include "links/dante/network/DanteRecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>

/// The ARC messages the application sends to a Dante device and reads
/// back: channel counts, transmit channel names, transmit and receive
/// channel pages. Read only; no other opcode is ever built. Every number on
/// the wire is unsigned big-endian; a request is
///
///     27 FF | 00 10 | 12 34 | 30 00 | 00 00 00 01  00 11  00 00
///     proto   length  msg id  opcode  range query: start 17, end 0
///
/// and a reply carries the same opcode with a status at offset 8 and its
/// body from offset 10. Replies come from any device on the network, so
/// every read is bounds-checked; a reply of another shape gives nothing
/// (the names reply an empty map), which the session treats like a reply
/// that never came. Pure functions; nothing here fails or keeps state.
namespace DanteARC {

inline constexpr quint16 kRequestProtocol = 0x27FF;
inline constexpr quint16 kOpChannelCount = 0x1000;
inline constexpr quint16 kOpTxNames = 0x2010;
inline constexpr quint16 kOpTxPage = 0x2000;
inline constexpr quint16 kOpRxPage = 0x3000;
/// Header and status: a shorter reply is never accepted.
inline constexpr int kReplyHeaderBytes = 10;
/// Channels per transmit and receive page.
inline constexpr int kTxPageChannels = 32;
inline constexpr int kRxPageChannels = 16;

/// The request datagram; empty for a payload too long for the 16-bit length.
[[nodiscard]] QByteArray packet(quint16 opcode, quint16 messageId, const QByteArray& payload);
/// The 8-byte channel range query; start and end limited to 0…65535.
[[nodiscard]] QByteArray channelQuery(qint64 start, qint64 end);

/// The 16-bit number at the offset; nothing unless both bytes lie inside.
[[nodiscard]] std::optional<int> u16(const QByteArray& reply, qint64 offset);
[[nodiscard]] std::optional<int> byte(const QByteArray& reply, qint64 offset);
/// The string a reference points to: up to the first zero byte or the end,
/// UTF-8 with invalid bytes replaced, without control characters
/// (PeerText). Nothing for offset 0 or one at or beyond the end; a zero byte
/// at the offset gives an empty text.
[[nodiscard]] std::optional<QString> string(const QByteArray& reply, int offset);

/// The status (0x0001 or 0x8112, both success) of a reply to `opcode`
/// whose protocol (0x27FF, 0x2729 or 0x2809) and length field are right;
/// nothing otherwise. The message id is the session's to compare.
[[nodiscard]] std::optional<int> validate(const QByteArray& reply, quint16 opcode);

struct ChannelCount
{
    int tx = 0;
    int rx = 0;
    friend bool operator==(const ChannelCount&, const ChannelCount&) = default;
};
[[nodiscard]] std::optional<ChannelCount> parseChannelCount(const QByteArray& reply);

/// Channel number → name; at most 32 records, a record without a name or
/// with an empty one left out, a later one for the same channel winning.
[[nodiscard]] QMap<int, QString> parseTxNames(const QByteArray& reply);

struct TxPage
{
    /// (channel number, name) in record order.
    QList<std::pair<int, QString>> channels;
    /// Records the page reported (counted form) or held (uncounted form).
    int records = 0;
    /// Hz, 8000…400000; nothing when the format block is missing or outside.
    std::optional<qint64> sampleRate;
    friend bool operator==(const TxPage&, const TxPage&) = default;
};
/// Nothing for a counted page of more than 32 records.
[[nodiscard]] std::optional<TxPage> parseTxPage(const QByteArray& reply);

struct RxPage
{
    QList<DanteRxChannel> channels;
    int records = 0;
    friend bool operator==(const RxPage&, const RxPage&) = default;
};
/// Nothing for more than 16 records or a record cut off by the end.
[[nodiscard]] std::optional<RxPage> parseRxPage(const QByteArray& reply);

} // namespace DanteARC
