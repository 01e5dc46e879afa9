#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>
#include <optional>

/// A Dante device's ARC port on loopback UDP: answers the four read
/// requests (channel counts, transmit names, transmit pages of 32 in the
/// counted form, receive pages of 16) from its scripted channels, with
/// protocol 0x27FF and status 0x0001. Faults can be switched on: count
/// requests that get no answer, a count answer held back until the next
/// request (a late reply), every reply preceded by a copy carrying the
/// previous message id (a stale reply), pages cut short inside their last
/// record, and silence.
///
///     FakeDanteDevice device;
///     device.setTxChannels({"Out 1", "Out 2"});
///     device.setRxChannels({{1, "In 1", "Out 1", "Desk", 0x0101, 1}});
///     co_await DanteARC::readRouting("127.0.0.1", device.port(), std::nullopt);
class FakeDanteDevice : public QObject
{
    Q_OBJECT
public:
    struct RxChannel
    {
        int number = 0;
        QString name;
        QString txChannel; ///< empty: no subscription (no string at all)
        QString txDevice;
        int rxStatus = 0;
        int subscriptionStatus = 0;
    };
    /// One request as it came.
    struct Request
    {
        int opcode = 0;
        int messageId = 0;
        int start = 0; ///< of a channel range query, else 0
        int end = 0;
    };

    explicit FakeDanteDevice(const QHostAddress& address = QHostAddress::LocalHost,
                             QObject* parent = nullptr);

    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }

    /// Transmit channels 1…n with these names (the pages' names).
    void setTxChannels(const QStringList& names) { m_tx = names; }
    /// The names reply's labels by channel; by default the pages' names.
    void setTxLabels(const QMap<int, QString>& labels) { m_labels = labels; }
    void setRxChannels(const QList<RxChannel>& channels) { m_rx = channels; }
    /// The counts the device reports, in place of the scripted channels'.
    void setReportedCounts(int tx, int rx) { m_reportedCounts = {tx, rx}; }
    /// The sample rate in every transmit page's format block.
    void setSampleRate(qint64 hz) { m_sampleRate = hz; }

    /// The first `n` count requests get no answer.
    void dropCountRequests(int n) { m_dropCounts = n; }
    /// The first count answer goes only when the next request arrives.
    void setLateCounts(bool late) { m_lateCounts = late; }
    /// Each answer is preceded by a copy with the previous message id.
    void setStaleIds(bool stale) { m_staleIds = stale; }
    /// Pages end one byte before the end of their last record.
    void setTruncatedPages(bool truncated) { m_truncated = truncated; }
    void setSilent(bool silent) { m_silent = silent; }

    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

private:
    void readPending();
    void answer(const QByteArray& request, const QHostAddress& from, quint16 fromPort);
    [[nodiscard]] QByteArray countsReply(quint16 id) const;
    [[nodiscard]] QByteArray namesReply(quint16 id, int start, int end) const;
    [[nodiscard]] QByteArray txPageReply(quint16 id, int start) const;
    [[nodiscard]] QByteArray rxPageReply(quint16 id, int start) const;
    void send(const QByteArray& reply, const QHostAddress& to, quint16 toPort);

    QUdpSocket m_socket{this};
    QStringList m_tx;
    QMap<int, QString> m_labels;
    QList<RxChannel> m_rx;
    std::optional<std::pair<int, int>> m_reportedCounts;
    qint64 m_sampleRate = 48000;
    int m_dropCounts = 0;
    bool m_lateCounts = false;
    bool m_staleIds = false;
    bool m_truncated = false;
    bool m_silent = false;
    QByteArray m_held;
    QList<Request> m_requests;
};
