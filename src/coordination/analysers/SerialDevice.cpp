/*
 * Puts QSerialPort behind the SerialDevice interface and lists the entries of "/dev" as possible
 * ports. Callers reach both through SerialPorts::shared(), which hands out the installed source
 * or, without one, the system's. candidates() takes its names from that same source, so a
 * replacement changes the listing as well as the devices created.
 */
#include "coordination/analysers/SerialDevice.h"

#include "platform/Environment.h"

#include <QDir>
#include <QSerialPort>
#include <algorithm>

namespace {

class QtSerialDevice final : public SerialDevice
{
public:
    QtSerialDevice()
    {
        QObject::connect(&m_port, &QSerialPort::readyRead, this, &SerialDevice::readyRead);
        QObject::connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            // The port is closed before lost() goes out, so a listener woken by it already sees
            // isOpen() as false. The isOpen() test ignores errors reported while the port is
            // closed.
            if (e != QSerialPort::ResourceError || !m_port.isOpen())
                return;
            m_port.close();
            Q_EMIT lost();
        });
    }
    ~QtSerialDevice() override { m_port.close(); }

    bool open(const QString& path, qint32 baudRate) override
    {
        m_port.setPortName(path);
        if (!m_port.open(QIODevice::ReadWrite))
            return false;
        if (!m_port.setBaudRate(baudRate) || !m_port.setDataBits(QSerialPort::Data8) ||
            !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop) ||
            !m_port.setFlowControl(QSerialPort::NoFlowControl)) {
            m_port.close();
            return false;
        }
        return true;
    }
    [[nodiscard]] bool isOpen() const override { return m_port.isOpen(); }
    // True means QSerialPort accepted all the bytes into its buffer, not that they have left the
    // computer.
    bool write(const QByteArray& bytes) override { return m_port.write(bytes) == bytes.size(); }
    QByteArray readAll() override { return m_port.isOpen() ? m_port.readAll() : QByteArray(); }
    void close() override { m_port.close(); }

private:
    QSerialPort m_port;
};

class SystemSerialPorts final : public SerialPorts
{
public:
    QStringList deviceNames() override
    {
        // QDir::System is needed because device nodes are neither regular files nor directories.
        return QDir(QStringLiteral("/dev")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    std::unique_ptr<SerialDevice> create() override { return std::make_unique<QtSerialDevice>(); }
};

SerialPorts*& serialPortsSlot()
{
    static SerialPorts* ports = nullptr;
    return ports;
}

} // namespace

SerialPorts::~SerialPorts() = default;

SerialPorts& SerialPorts::shared()
{
    static SystemSerialPorts system;
    SerialPorts* p = serialPortsSlot();
    return p ? *p : system;
}

void SerialPorts::setShared(SerialPorts* ports)
{
    serialPortsSlot() = ports;
}

QStringList SerialPorts::candidates(const QString& overrideVariable, const QString& prefix)
{
    // The override is returned as given, without checking the prefix or whether the device exists.
    if (const std::optional<QString> path = Environment::value(overrideVariable); path && !path->isEmpty())
        return {*path};
    QStringList names = shared().deviceNames();
    names.removeIf([&prefix](const QString& n) { return !n.startsWith(prefix); });
    std::sort(names.begin(), names.end());
    for (QString& n : names)
        n.prepend(QStringLiteral("/dev/"));
    return names;
}
