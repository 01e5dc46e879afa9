#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// Measures how long the event loop of its thread was kept from turning: a
/// timer asks to run every millisecond, and the longest time between two of
/// its turns (or since the last one, while a turn is overdue) is the worst
/// stall. For benchmarks and self-checks; it wakes its thread a thousand
/// times a second while it lives.
///
///     GuiStallProbe probe;
///     openThePage();
///     QTest::qWait(500);
///     const qint64 worst = probe.longestGapMs();
class GuiStallProbe final : public QObject
{
public:
    explicit GuiStallProbe(QObject* parent = nullptr);

    /// The longest gap in milliseconds since the probe began or was restarted.
    [[nodiscard]] qint64 longestGapMs() const;
    /// Forgets the gaps so far.
    void restart();

private:
    void turn();

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
