#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

/// One connection attempt to one device that moves bytes: a datagram
/// socket, a TCP stream, a session. It is started once and never
/// restarted; a new attempt is a new transport (DeviceLink makes them
/// through its factory). What the bytes mean is the family codec's
/// business.
///
///     transport->start();
///     // ready(): send() may be used; received(bytes) for each message that comes
///     // failed(text): the attempt is over; nothing more is emitted
///
/// A transport emits ready at most once and failed at most once, and
/// nothing after failed or cancel(). Owned by its link; GUI thread.
class DeviceTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DeviceTransport() override;

    /// Begins the attempt; later calls do nothing.
    virtual void start() = 0;
    /// Sends one message (one datagram, one line, as the transport frames
    /// it); false when it cannot go now. Before ready a transport may hold
    /// the bytes until it is connected or refuse them.
    virtual bool send(const QByteArray& bytes) = 0;
    /// Ends the attempt for good: nothing more is sent or emitted. Never
    /// emits anything itself.
    virtual void cancel() = 0;

Q_SIGNALS:
    /// The attempt is connected; bytes sent from now on reach the device.
    void ready();
    /// The attempt is over, with the system's or the protocol's reason.
    void failed(const QString& text);
    /// One message from the device (one datagram, one line, …).
    void received(const QByteArray& bytes);
};
