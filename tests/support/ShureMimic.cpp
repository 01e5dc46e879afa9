#include "support/ShureMimic.h"

#include "links/shure/common/PSMLink.h"
#include "support/ShureLineClient.h"

#include <QRegularExpression>
#include <QTest>

ShureMimic::ShureMimic(quint16 simPort, const QStringList& requests)
{
    m_device.setSilent(true);
    ShureLineClient client(simPort);
    if (!client.waitConnected())
        return;
    for (const QString& request : requests)
        client.send(request);
    client.flush();
    // Done once nothing more came for a quarter second.
    qsizetype seen = -1;
    while (seen != client.messages().size()) {
        seen = client.messages().size();
        QTest::qWait(250);
    }
    m_messages = client.messages();
    QObject::connect(&m_device, &FakeShureDevice::clientConnected, &m_device, [this] {
        QByteArray bytes;
        for (const QString& message : std::as_const(m_messages))
            bytes += "< " + message.toUtf8() + " >";
        m_device.sendRaw(bytes);
        m_sentBytes += bytes.size();
    });
}

void ShureMimic::rename(const QStringList& keys, const QString& value)
{
    // "REP 1 CHAN_NAME {Vocal}" or "REP DEVICE_ID {Rack}": type, channel, key, value.
    static const QRegularExpression form(QStringLiteral(R"(^(\S+ (?:\d+ )?)(\S+) (.*)$)"));
    for (QString& message : m_messages) {
        const QRegularExpressionMatch match = form.match(message);
        if (!match.hasMatch() || !keys.contains(match.captured(2)))
            continue;
        const bool braced = match.captured(3).startsWith(u'{');
        message = match.captured(1) + match.captured(2) + u' ' + (braced ? u'{' + value + u'}' : value);
    }
}

ShureLineEngine::TransportFactory ShureMimic::transports() const
{
    return [port = port()](const QString& host, quint16) {
        return std::make_unique<PSMLink>(host, port, statsTarget());
    };
}
