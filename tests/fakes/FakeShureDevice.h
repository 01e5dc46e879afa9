#pragma once

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <optional>

class ClockTimer;
class QTcpSocket;

/// A Shure device on loopback TCP that speaks the line protocol: it answers
/// GETs from a state table of (channel, key) values, applies SETs (and
/// answers them with the new value), streams meter samples on the shared
/// Clock, and can ignore keys, go silent, close connections or refuse new
/// ones on cue. One fake for every Shure family: a family brings its table
/// and reply forms (p10t() for the PSM 1000 transmitter).
///
///     FakeShureDevice tx;                       // a P10T on 127.0.0.1, ephemeral port
///     tx.setValue(1, "FREQUENCY", "518125");
///     // → "< GET 1 FREQUENCY >"   ← "< REP 1 FREQUENCY 518125 >"
///
/// Several fakes may share one port on different 127.0.0.x addresses.
class FakeShureDevice : public QObject
{
    Q_OBJECT
public:
    /// The channel of a device-wide value.
    static constexpr int kDevice = 0;

    /// What one kind of device knows and how it answers.
    struct Table
    {
        QList<int> channels;                       ///< channel numbers
        QMap<QPair<int, QString>, QString> values; ///< (channel or kDevice, KEY) → value text
        QSet<QString> bracedKeys;                  ///< values sent as "{…}"
        QString replyType = QStringLiteral("REP");
        QString sampleType = QStringLiteral("SAMPLE");
        QString meterRateKey;  ///< per channel: its value is the stream interval in ms, 0 = off
        QStringList meterKeys; ///< per channel, sent with every sample in this order
    };
    /// A PSM 1000 P10T transmitter: name, model and band, two channels with
    /// the polled keys, meters off.
    [[nodiscard]] static Table p10t();

    enum class KeyMode : quint8 {
        answer,   ///< GET answered, SET applied and answered
        ignore,   ///< no answer at all
        readOnly, ///< SET answered with the unchanged value
    };

    /// Listens on an ephemeral port of the address (or the given port).
    explicit FakeShureDevice(Table table = p10t(), const QHostAddress& address = QHostAddress::LocalHost,
                             quint16 port = 0, QObject* parent = nullptr);
    ~FakeShureDevice() override;

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString host() const { return m_address.toString(); }

    void setValue(int channel, const QString& key, const QString& value);
    [[nodiscard]] std::optional<QString> value(int channel, const QString& key) const;
    void setKeyMode(const QString& key, KeyMode mode) { m_keyModes.insert(key, mode); }
    /// Commands are still recorded, nothing is answered or streamed.
    void setSilent(bool silent) { m_silent = silent; }

    /// Sends bytes as they are to every client (framing and fault tests).
    void sendRaw(const QByteArray& bytes);
    /// Closes every client connection from this side.
    void closeConnections();
    /// Stops listening: the port then refuses connections.
    void stopListening();
    /// New connections hang in the handshake (never accepted, SYNs dropped),
    /// so a client's connect time-out is what ends them.
    void stallHandshakes();

    [[nodiscard]] int connectionCount() const;
    /// The inner text of every message received, in order.
    [[nodiscard]] const QStringList& commands() const { return m_commands; }
    /// The settings commands received ("SET 1 FREQUENCY 606000"), trimmed,
    /// in order, without meter rates.
    [[nodiscard]] QStringList settings() const
    {
        QStringList out;
        for (const QString& c : m_commands) {
            if (c.trimmed().startsWith(QLatin1String("SET")) && !c.contains(QLatin1String("METER_RATE")))
                out.append(c.trimmed());
        }
        return out;
    }

Q_SIGNALS:
    void clientConnected();
    void commandReceived(const QString& command);

private:
    void acceptPending();
    void readFrom(QTcpSocket* client);
    void handle(QTcpSocket* client, const QString& command);
    void reply(QTcpSocket* client, int channel, const QString& key);
    void updateMeterTimers();
    void sendMeters(int channel);
    [[nodiscard]] QString replyText(int channel, const QString& key) const;

    Table m_table;
    QHostAddress m_address;
    quint16 m_port = 0;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
    QMap<QTcpSocket*, QString> m_buffers;
    QMap<QString, KeyMode> m_keyModes;
    QMap<int, ClockTimer*> m_meterTimers;
    QStringList m_commands;
    QList<int> m_stallFds;
    int m_stallFd = -1;
    bool m_silent = false;
};
