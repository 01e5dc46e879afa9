/*
 * Runs one shell exchange at a time over the serial link. open() and command() each keep the port
 * alive through a shared pointer, wait to enter the link and hold the turn until they return.
 * command() writes its line, then gives the growing buffer to reply() until that yields a text or
 * the wait ends.
 */
#include "coordination/analysers/TinySAPort.h"

#include "foundation/data/PeerText.h"
#include "platform/Clock.h"

#include <cmath>

TinySAPort::TinySAPort(QString path)
    : m_link(std::move(path))
{
}

TinySAPort::~TinySAPort() = default;

QStringList TinySAPort::candidatePorts()
{
    return SerialPorts::candidates(QString::fromLatin1(kPortVariable), QStringLiteral("ttyACM"));
}

QCoro::Task<bool> TinySAPort::open()
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    co_return m_link.openDevice(kBaudRate);
}

std::optional<QString> TinySAPort::reply(const QByteArray& received, const QString& command)
{
    for (const char c : received) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return std::nullopt;
    }
    const QString text = QString::fromLatin1(received);
    if (!text.endsWith(QLatin1String("ch> ")))
        return std::nullopt;
    if (command.isEmpty())
        return QString();
    const QString echo = command + QStringLiteral("\r\n");
    const qsizetype at = text.lastIndexOf(echo);
    if (at < 0)
        return std::nullopt;
    // For "version", the bytes "version\r\ntinySA4\r\nch> " leave "tinySA4\r" and "ch> " here;
    // trimming makes them "tinySA4" and "ch>", which is why the prompt is matched below without
    // its space.
    QStringList pieces = text.mid(at + echo.size()).split(u'\n');
    for (QString& p : pieces)
        p = p.trimmed();
    if (!pieces.isEmpty() && pieces.last().startsWith(QLatin1String("ch>")))
        pieces.removeLast();
    return PeerText::clean(pieces.join(u'\n'), PeerText::Layout::keep);
}

QCoro::Task<std::optional<QString>> TinySAPort::command(QString text, double timeoutSeconds)
{
    const auto self = shared_from_this();
    co_await m_link.enter();
    const SerialLink::Turn turn(m_link);
    if (!m_link.isOpen())
        co_return std::nullopt;
    // Whatever arrived late for an earlier command is not this reply.
    m_link.pull();
    m_link.buffer().clear();
    // Taken once the turn is held, so time spent queued does not count; every wait below shares
    // this one deadline, however many pieces the reply arrives in.
    const qint64 deadline = Clock::shared().monotonicMs() + qint64(std::llround(timeoutSeconds * 1000.0));
    if (!m_link.write(text.toUtf8() + '\r'))
        co_return std::nullopt;
    while (true) {
        if (std::optional<QString> r = reply(m_link.buffer(), text))
            co_return r;
        if (!co_await m_link.waitForInput(deadline))
            co_return std::nullopt;
    }
}

void TinySAPort::interrupt()
{
    m_link.interruptInput();
}

void TinySAPort::closePort()
{
    m_link.closeLater();
}
