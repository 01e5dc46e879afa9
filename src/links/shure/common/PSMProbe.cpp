#include "links/shure/common/PSMProbe.h"

#include "foundation/net/NetworkStats.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMOnceBox.h"
#include "links/shure/common/PSMParse.h"
#include "platform/Clock.h"

#include <QCoroSignal>
#include <QPointer>
#include <QStringDecoder>
#include <QTcpSocket>

namespace {

/// One running probe: its socket, timers and receive buffer.
class PSMProbeRun final : public QObject
{
public:
    PSMProbeRun(PSMProbe::Asker asker, QObject* context, std::function<void(std::optional<PSMFound>)> done)
        : QObject(context)
        , m_asker(std::move(asker))
        , m_box(std::move(done))
        , m_socket(new QTcpSocket(this))
    {
    }

    void begin(const QString& host, quint16 port)
    {
        m_host = host;
        QObject::connect(m_socket, &QTcpSocket::connected, this, [this] { onReady(); });
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { readAnswers(); });
        QObject::connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            // After the connection was made a failure only ends the reading;
            // the answer timer decides.
            if (!m_ready)
                finish(std::nullopt);
        });
        m_connectTimer = Clock::shared().createTimer(this);
        m_connectTimer->setSingleShot(true);
        QObject::connect(m_connectTimer, &ClockTimer::timeout, this, [this] { finish(std::nullopt); });
        m_connectTimer->start(PSMProbe::kConnectTimeoutMs);
        Clock::shared().singleShot(PSMProbe::kDeadlineMs, this, [this] { finish(std::nullopt); });
        m_socket->connectToHost(host, port);
    }

private:
    void onReady()
    {
        if (m_decided)
            return;
        m_ready = true;
        m_connectTimer->stop();
        Clock::shared().singleShot(PSMProbe::kAnswerMs, this, [this] {
            finish(m_reading.accepted ? std::optional(found(m_reading.name.value_or(QString())))
                                      : std::nullopt);
        });
        const QByteArray request = (PSMCommand::request(PSMCommand::get(QStringLiteral("DEVICE_NAME"))) +
                                    PSMCommand::request(PSMCommand::get(QStringLiteral("MODEL"))))
                                       .toUtf8();
        m_socket->write(request);
        NetworkStats::shared().add(m_asker.statsTarget, request.size(), 0);
        // Bytes that came with the handshake raise no readyRead of their own.
        readAnswers();
    }

    void readAnswers()
    {
        while (!m_decided && m_socket->bytesAvailable() > 0) {
            const QByteArray chunk = m_socket->read(4096);
            if (chunk.isEmpty())
                return;
            NetworkStats::shared().add(m_asker.statsTarget, 0, chunk.size());
            m_buffer += m_decoder.decode(chunk);
            switch (PSMProbe::readName(m_buffer, m_reading, m_asker.accepts)) {
            case PSMProbe::Verdict::open: break;
            case PSMProbe::Verdict::found: finish(found(m_reading.name.value_or(QString()))); return;
            case PSMProbe::Verdict::rejected: finish(std::nullopt); return;
            }
        }
    }

    [[nodiscard]] PSMFound found(const QString& name) const
    {
        return PSMFound{m_host, name, false, false, PSMFoundCheck::ok};
    }

    void finish(std::optional<PSMFound> result)
    {
        if (m_decided)
            return;
        m_decided = true;
        m_socket->disconnect(this);
        m_socket->abort();
        // Delivered from the event loop: the callback may delete the context,
        // and with it this probe, which may be inside one of its socket's signals.
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result)]() mutable {
                deleteLater();
                m_box.finish(std::move(result));
            },
            Qt::QueuedConnection);
    }

    PSMProbe::Asker m_asker;
    PSMOnceBox<std::optional<PSMFound>> m_box;
    QTcpSocket* m_socket;
    QPointer<ClockTimer> m_connectTimer;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    QString m_host;
    PSMProbe::Reading m_reading;
    bool m_ready = false;
    bool m_decided = false;
};

/// Wakes the coroutine form once the probe has decided.
class PSMProbeWaiter final : public QObject
{
    Q_OBJECT
public:
    void deliver(std::optional<PSMFound> result)
    {
        m_result = std::move(result);
        m_done = true;
        Q_EMIT finished();
    }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] const std::optional<PSMFound>& result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    std::optional<PSMFound> m_result;
    bool m_done = false;
};

} // namespace

namespace PSMProbe {

Verdict readName(QString& buffer, Reading& reading, const ModelCheck& accepts)
{
    const QStringList messages = PSMParse::extract(buffer);
    // Only an unfinished answer can be left; a host that never closes it
    // cannot grow the buffer for ever.
    if (buffer.size() > kBufferLimitChars)
        buffer.clear();
    for (const QString& text : messages) {
        const std::optional<PSMMessage> message = PSMParse::message(text);
        if (!message)
            continue;
        if (message->key == QLatin1String("MODEL")) {
            // A family's commands are unsafe on other devices: only its own models count.
            if (!accepts || !accepts(PSMParse::trimBlanks(message->value).toUpper()))
                return Verdict::rejected;
            reading.accepted = true;
        } else if (message->key == QLatin1String("DEVICE_NAME")) {
            reading.name = message->value;
        }
        if (reading.accepted && reading.name)
            return Verdict::found;
    }
    return Verdict::open;
}

void start(const QString& host, quint16 port, const Asker& asker, QObject* context,
           std::function<void(std::optional<PSMFound>)> done)
{
    auto* probe = new PSMProbeRun(asker, context, std::move(done));
    probe->begin(host, port);
}

QCoro::Task<std::optional<PSMFound>> run(QString host, quint16 port, Asker asker)
{
    auto* waiter = new PSMProbeWaiter;
    start(host, port, asker, waiter,
          [waiter](std::optional<PSMFound> result) { waiter->deliver(std::move(result)); });
    if (!waiter->isDone())
        co_await qCoro(waiter, &PSMProbeWaiter::finished);
    std::optional<PSMFound> result = waiter->result();
    waiter->deleteLater();
    co_return result;
}

} // namespace PSMProbe

#include "PSMProbe.moc"
