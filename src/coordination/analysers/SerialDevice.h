#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

/// One serial device as the analysers' ports use it: opened at a rate, raw
/// 8-bit, no flow control. The application uses QSerialPort; tests install
/// in-memory devices (SerialPorts::setShared).
///
/// Thread: the GUI thread.
class SerialDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// Opens the device at the rate; false, and left closed, when it cannot
    /// be opened or refuses the rate.
    virtual bool open(const QString& path, qint32 baudRate) = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
    /// True when every byte was taken.
    virtual bool write(const QByteArray& bytes) = 0;
    /// Everything received and not read yet.
    virtual QByteArray readAll() = 0;
    virtual void close() = 0;

Q_SIGNALS:
    /// New bytes can be read.
    void readyRead();
    /// The device went away (unplugged, read error); it is closed now.
    void lost();
};

/// Where serial devices come from: the names in "/dev" and new devices.
class SerialPorts
{
public:
    virtual ~SerialPorts();

    /// The entry names of "/dev" (empty when it cannot be listed).
    [[nodiscard]] virtual QStringList deviceNames() = 0;
    /// A new closed device.
    [[nodiscard]] virtual std::unique_ptr<SerialDevice> create() = 0;

    /// The installed source, else the system's serial ports.
    static SerialPorts& shared();
    /// Installs another source (not owned); nullptr restores the system's.
    static void setShared(SerialPorts* ports);

    /// "/dev/" + every device name starting with the prefix, in plain text
    /// order; only the override when it is set and not empty.
    [[nodiscard]] static QStringList candidates(const QString& overrideVariable, const QString& prefix);
};
