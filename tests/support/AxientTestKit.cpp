#include "support/AxientTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMParse.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>

AxientTestKit::AxientTestKit()
{
    SharedInstance<AXSimulator>::reset();
    AXSimulator::shared().setPortBase(0);
}

AxientTestKit::~AxientTestKit()
{
    SharedInstance<AxientManager>::reset();
    SharedInstance<AXSimulator>::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AxientManager& AxientTestKit::start(const QStringList& hosts, SystemAccess access,
                                    ShureLineEngine::TransportFactory transports)
{
    UserDefaults::standard().set(AxientManager::kHostsKey, QVariantList(hosts.cbegin(), hosts.cend()));
    OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
    OtherSystems::shared().setAccess(access, OtherSystemKind::axient);
    AxientManager& manager = AxientManager::shared();
    if (transports)
        manager.setTransportFactory(std::move(transports));
    // The access check the manager queued for itself starts the engine.
    QCoreApplication::sendPostedEvents();
    return manager;
}

bool AxientTestKit::settled(const AxientManager& manager, const QString& host)
{
    const std::optional<AXDevice> device = manager.state(host);
    return device && device->connected && !device->deviceName.isEmpty() && !device->channels.isEmpty() &&
           !device->channels.last().antennas.isEmpty();
}

AxientManager& AxientTestKit::connect(const QStringList& hosts, SystemAccess access)
{
    AxientManager& manager = start(hosts, access);
    for (const QString& host : hosts)
        [&] { QTRY_VERIFY(settled(manager, host)); }();
    clock().advance(AxientManager::kFlushMs);
    return manager;
}

QStringList AxientTestKit::logWith(const AxientManager& manager, const QString& text)
{
    return manager.log().filter(text);
}

// ---- line client ---------------------------------------------------------------------------

ShureLineClient::ShureLineClient(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        m_buffer += QString::fromUtf8(m_socket.readAll());
        for (const QString& message : PSMParse::extract(m_buffer))
            m_messages.append(message.trimmed());
    });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

bool ShureLineClient::waitConnected()
{
    return m_socket.waitForConnected(5000);
}

void ShureLineClient::send(const QString& command)
{
    m_socket.write(PSMCommand::request(command).toUtf8());
}

void ShureLineClient::sendRaw(const QByteArray& bytes)
{
    m_socket.write(bytes);
}

bool ShureLineClient::waitFor(qsizetype count)
{
    return QTest::qWaitFor([&] { return m_messages.size() >= count; }, 5000);
}
