/*
 * Connects serial devices with scripted analysers that are registered under "/dev/" paths. open
 * attaches a device to an analyser, write hands bytes to the analyser's received at once, and
 * answers come back later through send, which puts one chunk per event loop turn into the device's
 * inbox and signals readyRead. The ports object owns the analysers and is the shared SerialPorts
 * while it lives; the devices it creates point into it and must be destroyed first.
 */
#include "fakes/FakeSerialDevice.h"

#include <QRegularExpression>
#include <QTimer>
#include <cmath>

// ---- FakeAnalyser ----

void FakeAnalyser::attach(FakeSerialDevice* device)
{
    m_device = device;
    ++opens;
}

void FakeAnalyser::detach()
{
    // Counts only when a device is attached, so closing twice adds one to closes.
    if (m_device)
        ++closes;
    m_device = nullptr;
}

void FakeAnalyser::send(const QByteArrayList& chunks)
{
    // One chunk per turn, each after the one before.
    auto queue = std::make_shared<QByteArrayList>(chunks);
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, queue, step] {
        if (queue->isEmpty())
            return;
        const QByteArray chunk = queue->takeFirst();
        // The device is looked up when the chunk is due: chunks due while none is attached are
        // dropped, and after a reopening the rest go to the new device.
        if (m_device)
            m_device->deliver(chunk);
        if (!queue->isEmpty())
            QTimer::singleShot(0, this, *step);
        else
            *step = nullptr; // breaks the self-reference
    };
    // The timer keeps its own copy of the function, so clearing *step in the last turn does not
    // destroy the code that is running.
    QTimer::singleShot(0, this, *step);
}

// ---- FakeTinySA ----

void FakeTinySA::received(const QByteArray& bytes)
{
    for (const char c : bytes) {
        // A command ends at the carriage return; an unfinished one stays in m_line for the next
        // write.
        if (c != '\r') {
            m_line += c;
            continue;
        }
        const QString line = QString::fromUtf8(std::exchange(m_line, QByteArray()));
        commands << line;
        QByteArray body;
        if (line == QLatin1String("version")) {
            body = version.toUtf8() + "\r\n";
        } else if (line == QLatin1String("info")) {
            body = info.toUtf8() + "\r\n";
        } else if (line.startsWith(QLatin1String("scan "))) {
            const QStringList w = line.split(u' ');
            const int scan = m_scans++;
            // A negative scanReplies sets no limit. With 2, scans 0 and 1 are answered and later
            // ones get nothing, not even the prompt.
            if (scanReplies >= 0 && scan >= scanReplies)
                continue; // silent
            const qint64 f0 = w.value(1).toLongLong();
            const qint64 f1 = w.value(2).toLongLong();
            const qint64 n = w.value(3).toLongLong();
            for (qint64 i = 0; i < n; ++i) {
                // Spreads n points evenly with both ends included: 100 to 200 with n = 5 gives
                // 100, 125, 150, 175, 200. A single point would divide by zero, so it takes f0.
                const qint64 hz = n > 1 ? f0 + i * (f1 - f0) / (n - 1) : f0;
                body += QByteArray::number(hz) + ' ' + QByteArray::number(level(hz, scan), 'f', 2) + " \r\n";
            }
        } else if (replies.contains(line)) {
            body = replies.value(line).toUtf8();
        }
        if (highByte)
            body.prepend("\xB5\r\n");
        // An unknown command has an empty body and gets just the echo, if on, and the prompt.
        const QByteArray head = echo ? line.toUtf8() + "\r\n" : QByteArray();
        if (splitPrompt)
            send({head + body + "c", "h", "> "});
        else
            send({head + body + "ch> "});
    }
}

// ---- FakeRFExplorer ----

QByteArray FakeRFExplorer::configLine() const
{
    return "#C2-F:0470000,0002053,-010,-120," + QByteArray::number(points).rightJustified(4, '0') +
           ",0,000,0000240,0960000,0350000\r\n";
}

void FakeRFExplorer::received(const QByteArray& bytes)
{
    m_in += bytes;
    while (m_in.size() >= 2) {
        const int length = static_cast<unsigned char>(m_in[1]);
        // The second byte is the length of the whole frame, so "C0" travels in a frame of length
        // 4. A byte that cannot begin a frame is dropped alone, and the search goes on at the next
        // one.
        if (m_in[0] != '#' || length < 2) {
            m_in.remove(0, 1);
            continue;
        }
        if (m_in.size() < length)
            return;
        const QByteArray text = m_in.mid(2, length - 2);
        m_in.remove(0, length);
        if (text == "C0") {
            if (answerConfig)
                send({modelLine + configLine()});
            continue;
        }
        static const QRegularExpression range(QStringLiteral("^C2-F:(\\d{7}),(\\d{7}),-\\d{3},-\\d{3}$"));
        const auto m = range.match(QString::fromLatin1(text));
        if (!m.hasMatch())
            continue;
        const qint64 start = m.captured(1).toLongLong();
        const qint64 end = m.captured(2).toLongLong();
        // Recorded before the limit is checked, so ranges left unanswered are listed too.
        ranges.append({start, end});
        if (rangeReplies >= 0 && m_answered >= rangeReplies)
            continue;
        const int pass = m_answered++;
        // Each answer is preceded by a sweep with 240 at every point, which is a level of -120 in
        // the coding below.
        QByteArray stale = "$S" + QByteArray(1, char(points)) + QByteArray(points, char(240)) + "\r\n";
        QByteArray frame = "$S" + QByteArray(1, char(points));
        for (int i = 0; i < points; ++i) {
            const qint64 kHz = points > 1 ? start + i * (end - start) / (points - 1) : start;
            // One byte holds the negated level in half steps: -57.5 becomes 115. Levels above 0
            // end up as 0, those below -127.5 as 255.
            frame += char(std::clamp<long>(std::lround(-level(i, kHz, pass) * 2), 0, 255));
        }
        frame += "\r\n";
        send({stale, frame});
    }
}

// ---- FakeSerialDevice ----

FakeSerialDevice::FakeSerialDevice(FakeSerialPorts& ports)
    : m_ports(ports)
{
}

FakeSerialDevice::~FakeSerialDevice()
{
    close();
}

bool FakeSerialDevice::open(const QString& path, qint32 baudRate)
{
    FakeAnalyser* a = m_ports.analyser(path);
    if (!a || !a->openable || a->isOpen())
        return false;
    if (a->acceptedRate != baudRate) {
        // Opened, then refused the rate: closed again.
        a->attach(this);
        // m_analyser stays null, yet the attempt adds one to both opens and closes.
        a->detach();
        return false;
    }
    m_analyser = a;
    a->attach(this);
    return true;
}

bool FakeSerialDevice::write(const QByteArray& bytes)
{
    if (!m_analyser)
        return false;
    m_analyser->written += bytes;
    m_analyser->received(bytes);
    return true;
}

QByteArray FakeSerialDevice::readAll()
{
    return std::exchange(m_inbox, QByteArray());
}

void FakeSerialDevice::close()
{
    if (m_analyser)
        m_analyser->detach();
    m_analyser = nullptr;
    m_inbox.clear();
}

void FakeSerialDevice::deliver(const QByteArray& bytes)
{
    m_inbox += bytes;
    Q_EMIT readyRead();
}

void FakeSerialDevice::unplug()
{
    // Closed before the signal, so a slot on lost finds the analyser free to be opened again.
    close();
    Q_EMIT lost();
}

// ---- FakeSerialPorts ----

FakeSerialPorts::FakeSerialPorts()
{
    SerialPorts::setShared(this);
}

FakeSerialPorts::~FakeSerialPorts()
{
    SerialPorts::setShared(nullptr);
}

FakeTinySA& FakeSerialPorts::addTinySA(const QString& name)
{
    auto a = std::make_unique<FakeTinySA>();
    a->acceptedRate = 115200;
    // The analyser stays in place on the heap when its owner moves into m_owned, so this reference
    // and the pointer in the map remain valid.
    FakeTinySA& ref = *a;
    m_byPath.insert(QStringLiteral("/dev/") + name, a.get());
    m_owned.push_back(std::move(a));
    names << name;
    return ref;
}

FakeRFExplorer& FakeSerialPorts::addRFExplorer(const QString& name)
{
    auto a = std::make_unique<FakeRFExplorer>();
    a->acceptedRate = 500000;
    FakeRFExplorer& ref = *a;
    m_byPath.insert(QStringLiteral("/dev/") + name, a.get());
    m_owned.push_back(std::move(a));
    names << name;
    return ref;
}

FakeAnalyser* FakeSerialPorts::analyser(const QString& path) const
{
    return m_byPath.value(path, nullptr);
}

std::unique_ptr<SerialDevice> FakeSerialPorts::create()
{
    return std::make_unique<FakeSerialDevice>(*this);
}
