/*
 * Each operation here runs as one job on the shared serial link: it keeps the port alive with
 * shared_from_this(), awaits its turn, works on the device or the receive buffer, and hands the
 * turn on when Turn is destroyed. interrupt() and closePort() go straight to the link without
 * waiting for a turn.
 */
#include "coordination/analysers/RFExplorerPort.h"

#include "platform/Clock.h"

#include <cmath>

RFExplorerPort::RFExplorerPort(QString path)
    : m_link(std::move(path))
{
}

RFExplorerPort::~RFExplorerPort() = default;

QStringList RFExplorerPort::candidatePorts()
{
    return SerialPorts::candidates(QString::fromLatin1(kPortVariable), QStringLiteral("ttyUSB"));
}

QCoro::Task<bool> RFExplorerPort::open()
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    co_return m_link.openDevice(kBaudRate);
}

QCoro::Task<> RFExplorerPort::clear()
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    // Pulls first so that bytes still held by the device are dropped too; otherwise the next
    // read() would append them.
    m_link.pull();
    m_link.buffer().clear();
}

QCoro::Task<bool> RFExplorerPort::write(QByteArray bytes)
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    co_return m_link.write(bytes);
}

QCoro::Task<bool> RFExplorerPort::read(double timeoutSeconds, Parse parse)
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    // Taken after the turn is reached, so time spent queued behind other jobs does not shorten the
    // wait.
    const qint64 deadline = Clock::shared().monotonicMs() + qint64(std::llround(timeoutSeconds * 1000.0));
    QByteArray& buffer = m_link.buffer();
    while (true) {
        if (const std::optional<qsizetype> used = parse(buffer)) {
            buffer.remove(0, std::clamp<qsizetype>(*used, 0, buffer.size()));
            co_return true;
        }
        if (!co_await m_link.waitForInput(deadline))
            co_return false;
        // A flood nothing parses stays bounded.
        if (buffer.size() > 1000000)
            buffer.remove(0, buffer.size() - 100000);
    }
}

void RFExplorerPort::interrupt()
{
    m_link.interruptInput();
}

void RFExplorerPort::closePort()
{
    m_link.closeLater();
}
