#pragma once

#include <QObject>
#include <QPointer>

class ClockTimer;

/// The beat a pairing screen shows its countdown on: ticked() at once on
/// start() and every interval after, on the shared clock, until stop(). The
/// station ends the pairing period itself; the beat only redraws. GUI thread.
class PairingTicker final : public QObject
{
    Q_OBJECT
public:
    explicit PairingTicker(qint64 intervalMs, QObject* parent = nullptr);

    /// Starts afresh (a running beat restarts from now).
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const;

Q_SIGNALS:
    void ticked();

private:
    qint64 m_intervalMs;
    QPointer<ClockTimer> m_timer;
};

/// How long a pairing screen has waited for a device: elapsed() turns true
/// `afterMs` after start() on the shared clock (elapsedChanged() then), and
/// false again on stop() or a new start(). GUI thread.
class PairingWait final : public QObject
{
    Q_OBJECT
public:
    explicit PairingWait(qint64 afterMs, QObject* parent = nullptr);

    void start();
    void stop();
    [[nodiscard]] bool elapsed() const { return m_elapsed; }

Q_SIGNALS:
    void elapsedChanged();

private:
    qint64 m_afterMs;
    bool m_elapsed = false;
    QPointer<ClockTimer> m_timer;
};
