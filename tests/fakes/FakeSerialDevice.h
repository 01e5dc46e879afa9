#pragma once

#include "coordination/analysers/SerialDevice.h"

#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class FakeSerialDevice;
class FakeSerialPorts;

/// One scripted analyser at a device path. Replies are delivered on later
/// turns of the event loop, one chunk per turn, like bytes off a wire.
class FakeAnalyser : public QObject
{
    Q_OBJECT
public:
    bool openable = true;    ///< false: opening the path fails
    qint32 acceptedRate = 0; ///< the only rate the device takes
    QByteArray written;      ///< every byte the program wrote
    int opens = 0;
    int closes = 0;
    [[nodiscard]] bool isOpen() const { return !m_device.isNull(); }

    void attach(FakeSerialDevice* device);
    void detach();
    virtual void received(const QByteArray& bytes) = 0;
    /// Delivers the chunks to the open device, one per event-loop turn.
    void send(const QByteArrayList& chunks);

private:
    QPointer<FakeSerialDevice> m_device;
};

/// The tinySA shell: echo of the command line, reply lines, "ch> " prompt.
class FakeTinySA : public FakeAnalyser
{
    Q_OBJECT
public:
    QString version = QStringLiteral("tinySA_v1.4-143-g864bb27\r\nHW Version:V0.4.5.1");
    QString info = QStringLiteral("tinySA\r\n2019-2024 Copyright @Erik Kaashoek\r\nKernel: 4.0.0");
    bool echo = true;
    bool highByte = false;    ///< a byte above 0x7F inside every reply
    bool splitPrompt = false; ///< the prompt arrives in two reads
    int scanReplies = -1;     ///< scan commands answered before it falls silent; -1 for all
    /// The level at a frequency (Hz) in the nth scan command (0-based).
    std::function<double(qint64 hz, int scan)> level = [](qint64, int) { return -90.0; };
    /// Replies of other commands, by command line.
    QHash<QString, QString> replies;

    QStringList commands; ///< the command lines received, in order

    void received(const QByteArray& bytes) override;

private:
    QByteArray m_line;
    int m_scans = 0;
};

/// The RF Explorer: configuration lines after "#\x04C0", two sweep frames
/// (a stale one, then the sweep) after every range command.
class FakeRFExplorer : public FakeAnalyser
{
    Q_OBJECT
public:
    QByteArray modelLine = "#C2-M:003,255,01.12\r\n";
    int points = 112;
    bool answerConfig = true;
    int rangeReplies = -1; ///< range commands answered with frames; -1 for all
    /// The level (dBm) of a frame's level i at a frequency (kHz) in the nth answered range command.
    std::function<double(int i, qint64 kHz, int range)> level = [](int, qint64, int) { return -90.0; };

    QList<std::pair<qint64, qint64>> ranges; ///< the ranges asked for, kHz

    [[nodiscard]] QByteArray configLine() const;
    void received(const QByteArray& bytes) override;

private:
    QByteArray m_in;
    int m_answered = 0;
};

/// An in-memory serial device; opens the analyser registered at its path.
class FakeSerialDevice final : public SerialDevice
{
    Q_OBJECT
public:
    explicit FakeSerialDevice(FakeSerialPorts& ports);
    ~FakeSerialDevice() override;
    bool open(const QString& path, qint32 baudRate) override;
    [[nodiscard]] bool isOpen() const override { return !m_analyser.isNull(); }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void close() override;

    void deliver(const QByteArray& bytes);
    /// Unplugged: the device closes and tells it.
    void unplug();

private:
    FakeSerialPorts& m_ports;
    QPointer<FakeAnalyser> m_analyser;
    QByteArray m_inbox;
};

/// Installs itself as the serial ports for its lifetime: "/dev" lists
/// `names`, and a path opens the analyser added for it.
class FakeSerialPorts final : public SerialPorts
{
public:
    FakeSerialPorts();
    ~FakeSerialPorts() override;
    FakeSerialPorts(const FakeSerialPorts&) = delete;
    FakeSerialPorts& operator=(const FakeSerialPorts&) = delete;

    QStringList names;

    /// An analyser at "/dev/<name>", listed in `names`.
    FakeTinySA& addTinySA(const QString& name = QStringLiteral("ttyACM0"));
    FakeRFExplorer& addRFExplorer(const QString& name = QStringLiteral("ttyUSB0"));
    [[nodiscard]] FakeAnalyser* analyser(const QString& path) const;

    QStringList deviceNames() override { return names; }
    std::unique_ptr<SerialDevice> create() override;

private:
    std::vector<std::unique_ptr<FakeAnalyser>> m_owned;
    QHash<QString, FakeAnalyser*> m_byPath;
};
