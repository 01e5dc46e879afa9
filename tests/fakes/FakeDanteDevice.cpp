#include "FakeDanteDevice.h"

#include <QNetworkDatagram>

namespace {

/// One reply as it is laid out: header, status, body, then the strings
/// the body refers to.
class ReplyWriter
{
public:
    ReplyWriter(int opcode, quint16 id, int fixedBodyBytes)
        : m_stringsAt(10 + fixedBodyBytes)
    {
        u16(0x27FF);
        u16(0); // the length, set by finish()
        u16(id);
        u16(opcode);
        u16(0x0001);
    }

    void u8(int value) { m_bytes.append(char(value & 0xFF)); }
    void u16(int value)
    {
        u8(value >> 8);
        u8(value);
    }
    /// A reference to a string placed behind the body; 0 for none.
    void stringRef(const std::optional<QString>& text)
    {
        if (!text) {
            u16(0);
            return;
        }
        u16(m_stringsAt + int(m_strings.size()));
        m_strings.append(text->toUtf8());
        m_strings.append('\0');
    }
    /// The datagram, optionally cut to `size` bytes (its length field matching).
    [[nodiscard]] QByteArray finish(std::optional<qsizetype> size = std::nullopt) const
    {
        QByteArray out = m_bytes + m_strings;
        if (size)
            out.truncate(*size);
        out[2] = char((out.size() >> 8) & 0xFF);
        out[3] = char(out.size() & 0xFF);
        return out;
    }

private:
    int m_stringsAt;
    QByteArray m_bytes;
    QByteArray m_strings;
};

int readU16(const QByteArray& bytes, qsizetype at)
{
    if (at + 2 > bytes.size())
        return 0;
    return (int(quint8(bytes.at(at))) << 8) | int(quint8(bytes.at(at + 1)));
}

} // namespace

FakeDanteDevice::FakeDanteDevice(const QHostAddress& address, QObject* parent)
    : QObject(parent)
{
    m_socket.bind(address, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeDanteDevice::readPending);
}

void FakeDanteDevice::readPending()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        answer(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void FakeDanteDevice::answer(const QByteArray& request, const QHostAddress& from, quint16 fromPort)
{
    if (request.size() < 8 || readU16(request, 0) != 0x27FF)
        return;
    const int opcode = readU16(request, 6);
    const quint16 id = quint16(readU16(request, 4));
    const int start = request.size() >= 16 ? readU16(request, 12) : 0;
    const int end = request.size() >= 16 ? readU16(request, 14) : 0;
    m_requests.append({opcode, id, start, end});
    if (!m_held.isEmpty())
        send(std::exchange(m_held, {}), from, fromPort);
    if (m_silent)
        return;

    QByteArray reply;
    switch (opcode) {
    case 0x1000:
        if (m_dropCounts > 0) {
            --m_dropCounts;
            return;
        }
        reply = countsReply(id);
        if (m_lateCounts) {
            m_lateCounts = false;
            m_held = reply;
            return;
        }
        break;
    case 0x2010: reply = namesReply(id, start, end); break;
    case 0x2000: reply = txPageReply(id, start); break;
    case 0x3000: reply = rxPageReply(id, start); break;
    default: return;
    }
    if (m_staleIds) {
        QByteArray stale = reply;
        const quint16 previous = quint16(id - 1);
        stale[4] = char(previous >> 8);
        stale[5] = char(previous & 0xFF);
        send(stale, from, fromPort);
    }
    send(reply, from, fromPort);
}

void FakeDanteDevice::send(const QByteArray& reply, const QHostAddress& to, quint16 toPort)
{
    m_socket.writeDatagram(reply, to, toPort);
}

QByteArray FakeDanteDevice::countsReply(quint16 id) const
{
    const auto [tx, rx] = m_reportedCounts.value_or(std::pair{int(m_tx.size()), int(m_rx.size())});
    ReplyWriter writer(0x1000, id, 6);
    writer.u16(0);
    writer.u16(tx);
    writer.u16(rx);
    return writer.finish();
}

QByteArray FakeDanteDevice::namesReply(quint16 id, int start, int end) const
{
    QList<int> channels;
    for (int number = std::max(start, 1);
         number <= std::min<int>(end, int(m_tx.size())) && channels.size() < 32; ++number)
        channels.append(number);
    ReplyWriter writer(0x2010, id, 2 + 6 * int(channels.size()));
    writer.u8(int(channels.size()));
    writer.u8(int(channels.size()));
    for (int number : std::as_const(channels)) {
        writer.u16(0);
        writer.u16(number);
        writer.stringRef(m_labels.value(number, m_tx.at(number - 1)));
    }
    return writer.finish();
}

QByteArray FakeDanteDevice::txPageReply(quint16 id, int start) const
{
    QList<int> channels;
    for (int number = std::max(start, 1); number <= int(m_tx.size()) && channels.size() < 32; ++number)
        channels.append(number);
    const int n = int(channels.size());
    const int format = 12 + 8 * n;
    ReplyWriter writer(0x2000, id, 2 + 8 * n + 4);
    writer.u8(n);
    writer.u8(n);
    for (int number : std::as_const(channels)) {
        writer.u16(number);
        writer.u16(0);
        writer.u16(format);
        writer.stringRef(m_tx.at(number - 1));
    }
    writer.u16(int(m_sampleRate >> 16));
    writer.u16(int(m_sampleRate & 0xFFFF));
    return writer.finish(m_truncated && n > 0 ? std::optional<qsizetype>(format - 1) : std::nullopt);
}

QByteArray FakeDanteDevice::rxPageReply(quint16 id, int start) const
{
    QList<RxChannel> page;
    for (const RxChannel& channel : m_rx) {
        if (channel.number >= start && page.size() < 16)
            page.append(channel);
    }
    const int n = int(page.size());
    ReplyWriter writer(0x3000, id, 2 + 20 * n);
    writer.u8(0);
    writer.u8(n);
    const auto text = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    for (const RxChannel& channel : std::as_const(page)) {
        writer.u16(channel.number);
        writer.u16(0);
        writer.u16(0);
        writer.stringRef(text(channel.txChannel));
        writer.stringRef(text(channel.txDevice));
        writer.stringRef(channel.name);
        writer.u16(channel.rxStatus);
        writer.u16(channel.subscriptionStatus);
        writer.u16(0);
        writer.u16(0);
    }
    return writer.finish(m_truncated && n > 0 ? std::optional<qsizetype>(12 + 20 * n - 1) : std::nullopt);
}
