#include "links/shure/common/PSMProbe.h"

#include "foundation/data/PeerText.h"
#include "foundation/data/TextBlanks.h"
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
    PSMProbeRun(PSMProbe::Asker asker, QObject* context,
                std::function<void(std::optional<PSMProbe::Answer>)> done)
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
        // A family that needs the name waits for it until the deadline.
        if (!m_asker.nameRequired) {
            Clock::shared().singleShot(PSMProbe::kAnswerMs, this, [this] {
                finish(m_reading.accepted ? std::optional(answer()) : std::nullopt);
            });
        }
        const QByteArray request = (PSMCommand::request(PSMCommand::get(m_asker.nameKey)) +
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
            m_buffer += PeerText::clean(m_decoder.decode(chunk));
            switch (PSMProbe::readName(m_buffer, m_reading, m_asker.accepts, m_asker.nameKey)) {
            case PSMProbe::Verdict::open: break;
            case PSMProbe::Verdict::found: finish(answer()); return;
            case PSMProbe::Verdict::rejected: finish(std::nullopt); return;
            }
        }
    }

    [[nodiscard]] PSMProbe::Answer answer() const
    {
        return {m_reading.model, m_reading.name.value_or(QString())};
    }

    void finish(std::optional<PSMProbe::Answer> result)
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
    PSMOnceBox<std::optional<PSMProbe::Answer>> m_box;
    QTcpSocket* m_socket;
    QPointer<ClockTimer> m_connectTimer;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    QString m_host;
    PSMProbe::Reading m_reading;
    bool m_ready = false;
    bool m_decided = false;
};

/// Wakes the coroutine forms once the probe has decided.
class PSMProbeWaiter final : public QObject
{
    Q_OBJECT
public:
    void deliver(std::optional<PSMProbe::Answer> result)
    {
        m_result = std::move(result);
        m_done = true;
        Q_EMIT finished();
    }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] const std::optional<PSMProbe::Answer>& result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    std::optional<PSMProbe::Answer> m_result;
    bool m_done = false;
};

} // namespace

namespace PSMProbe {

Verdict readName(QString& buffer, Reading& reading, const ModelCheck& accepts, const QString& nameKey)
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
            if (!accepts || !accepts(TextBlanks::blanksTrimmed(message->value).toUpper()))
                return Verdict::rejected;
            reading.accepted = true;
            reading.model = message->value;
        } else if (message->key == nameKey) {
            reading.name = message->value;
        }
        if (reading.accepted && reading.name)
            return Verdict::found;
    }
    return Verdict::open;
}

void ask(const QString& host, quint16 port, const Asker& asker, QObject* context,
         std::function<void(std::optional<Answer>)> done)
{
    auto* probe = new PSMProbeRun(asker, context, std::move(done));
    probe->begin(host, port);
}

void start(const QString& host, quint16 port, const Asker& asker, QObject* context,
           std::function<void(std::optional<PSMFound>)> done)
{
    ask(host, port, asker, context, [host, done = std::move(done)](std::optional<Answer> answer) {
        done(answer ? std::optional(PSMFound{host, answer->name, false, false, PSMFoundCheck::ok})
                    : std::nullopt);
    });
}

QCoro::Task<std::optional<Answer>> askModel(QString host, quint16 port, Asker asker)
{
    auto* waiter = new PSMProbeWaiter;
    ask(host, port, asker, waiter,
        [waiter](std::optional<Answer> result) { waiter->deliver(std::move(result)); });
    if (!waiter->isDone())
        co_await qCoro(waiter, &PSMProbeWaiter::finished);
    std::optional<Answer> result = waiter->result();
    waiter->deleteLater();
    co_return result;
}

QCoro::Task<std::optional<PSMFound>> run(QString host, quint16 port, Asker asker)
{
    const std::optional<Answer> answer = co_await askModel(host, port, std::move(asker));
    co_return answer ? std::optional(PSMFound{host, answer->name, false, false, PSMFoundCheck::ok})
                     : std::nullopt;
}

} // namespace PSMProbe

#include "PSMProbe.moc"
